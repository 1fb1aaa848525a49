/*
 * Turns a paper into an XML text, either as a whole score or as just its accidentals and tunings.
 * Everything goes through one stream into one string, so the order of the calls is the order of
 * the document. Writing the bars does double duty: it numbers the bars and chords, and it gathers
 * the beams, slurs, dynamics and tuplets met on the way. These and the floating texts follow,
 * since they point back by number and are left out where their target has none. The set of tunings
 * in use is built before anything is written, because each tuning states whether it is used.
 */
#include "fileformat/nscorexmlwriter.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QPixmap>

#include "fileformat/scorexml.h"
#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nslur.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntempo.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace SC = SharedConstants;
using ScoreXml::realText;

// The stream writes straight into the output member. Neither that string nor the numbers handed
// out are reset anywhere here, so one writer object makes one document.
NScoreXmlWriter::NScoreXmlWriter(NPaper *paper) : paper(paper), xml(&output) {}

// Writes the complete score. The steps from the beams to the floating texts depend on the numbers
// given out by writeBars and must stay behind it. Without a scene the document simply has no
// preview.
QString NScoreXmlWriter::toXml(QGraphicsScene *scene)
{
    // Has to come before the tuning list, which asks this set for each tuning.
    tuningsInUse = usedTuningIds();
    ScoreXml::writeHeader(xml, true, paper->flow);
    writeLayout();
    writeTitleTexts();
    writeMetadata();
    writeForeign();
    writeTuningList();
    writeStaves();
    writeBars();
    writeBeams();
    writeSlurs();
    writeDynamics();
    writeTuplets();
    writeFloatingTexts();
    if (scene)
        writePreview(scene);
    // Closes the root element that writeHeader opened; the steps in between close whatever they
    // open themselves.
    xml.writeEndElement();
    xml.writeEndDocument();
    return output;
}

// Writes the short form, with the accidentals directly under the root instead of inside an element
// of their own. Tunings that no bar uses are written too, marked as such.
QString NScoreXmlWriter::accidentalsAndTuningsXml()
{
    tuningsInUse = usedTuningIds();
    ScoreXml::writeHeader(xml, false, 0);
    for (const AccidentalSymbol &symbol : qAsConst(paper->accidentals))
        ScoreXml::writeForeignSymbol(symbol, xml, false);
    for (const TuningRecord &tuning : qAsConst(paper->tunings))
        writeTuning(tuning, xml, true);
    xml.writeEndElement();
    xml.writeEndDocument();
    return output;
}

// ---- helpers -------------------------------------------------------------------

void NScoreXmlWriter::writeYesNo(const QString &name, bool value)
{
    xml.writeAttribute(name, value ? SC::wordYes : SC::wordNo);
}

// The font passes through the paper's conversion first, so the text describes the document's font
// and not the one the item holds on screen.
QString NScoreXmlWriter::fontText(const QFont &font) const
{
    return paper->fontToDocument(font).toString();
}

// Gives an item its number on first request and the same one afterwards: the first item gets 1,
// the next 2. Bars and chords share this sequence, so a number names one item only. Asking also
// registers, so code that must not refer to an unwritten item has to test refs.contains() first.
QString NScoreXmlWriter::refText(const QGraphicsItem *item)
{
    auto found = refs.constFind(item);
    if (found == refs.constEnd())
        found = refs.insert(item, quint64(refs.size()) + 1);
    return QString::number(found.value());
}

QSet<QUuid> NScoreXmlWriter::usedTuningIds() const
{
    // Collects the tuning of each bar in the paper; as a set, it holds a tuning shared by many
    // bars once.
    QSet<QUuid> used;
    for (NLine *line : qAsConst(paper->lines))
        for (NLineSlot *column : qAsConst(line->lineSlots))
            for (NBar *bar : qAsConst(column->bars))
                used.insert(bar->tuningId);
    return used;
}

// ---- document-level elements ----------------------------------------------------

void NScoreXmlWriter::writeLayout()
{
    // Lengths and the staff scale go through realText, the page count through a plain integer, and
    // the two switches as yes or no.
    xml.writeStartElement(SC::xmlLayout);
    xml.writeAttribute(SC::xmlPageWidth, realText(paper->pageWidth));
    xml.writeAttribute(SC::xmlPageHeight, realText(paper->pageHeight));
    xml.writeAttribute(SC::xmlTop, realText(paper->topMargin));
    xml.writeAttribute(SC::xmlBottom, realText(paper->bottomMargin));
    xml.writeAttribute(SC::xmlLeft, realText(paper->leftMargin));
    xml.writeAttribute(SC::xmlRight, realText(paper->rightMargin));
    xml.writeAttribute(SC::xmlTitleHeight, realText(paper->titleHeight));
    xml.writeAttribute(SC::xmlExtraPages, QString::number(paper->extraPages));
    xml.writeAttribute(SC::xmlStaffScale, realText(paper->staffScale));
    writeYesNo(SC::xmlBarNumbers, paper->barNumbers);
    writeYesNo(SC::xmlPageNumbers, paper->pageNumbers);
    xml.writeEndElement();
}

void NScoreXmlWriter::writeTitleTexts()
{
    // The texts differ only in name, item and switch, so a table feeds one loop. A hidden text is
    // written as well, marked as not visible, so that hiding it does not lose its wording.
    const struct
    {
        const QString &name;
        NSyllable *item;
        bool visible;
    } titles[] = {{SC::xmlTitle, paper->titleItem, paper->titleVisible},
                  {SC::xmlSubtitle, paper->subtitleItem, paper->subtitleVisible},
                  {SC::xmlComposer, paper->composerItem, paper->composerVisible},
                  {SC::xmlLyricist, paper->lyricistItem, paper->lyricistVisible},
                  {SC::xmlMaqam, paper->maqamItem, paper->maqamVisible},
                  {SC::xmlUsul, paper->usulItem, paper->usulVisible}};
    for (const auto &title : titles) {
        xml.writeStartElement(title.name);
        xml.writeAttribute(SC::xmlFont, fontText(title.item->font()));
        writeYesNo(SC::xmlVisible, title.visible);
        // The placeholders of a new score are never written.
        xml.writeCharacters(textOrEmpty(title.item));
        xml.writeEndElement();
    }
}

void NScoreXmlWriter::writeMetadata()
{
    // These three are written even when empty, as elements with no text.
    xml.writeTextElement(SC::xmlAuthor, paper->author);
    xml.writeTextElement(SC::xmlDescription, paper->description);
    xml.writeTextElement(SC::xmlKeywords, paper->keywords);
}

void NScoreXmlWriter::writeForeign()
{
    // The enclosing element is worth writing only if there is a symbol of kind 1. The loop that
    // follows still hands over each symbol, whatever its kind.
    bool any = false;
    for (const AccidentalSymbol &symbol : qAsConst(paper->accidentals))
        any |= symbol.kind == 1;
    if (!any)
        return;
    xml.writeStartElement(SC::xmlForeign);
    for (const AccidentalSymbol &symbol : qAsConst(paper->accidentals))
        ScoreXml::writeForeignSymbol(symbol, xml, true);
    xml.writeEndElement();
}

void NScoreXmlWriter::writeTuningList()
{
    xml.writeStartElement(SC::xmlTuninglist);
    for (const TuningRecord &tuning : qAsConst(paper->tunings))
        writeTuning(tuning, xml, true);
    xml.writeEndElement();
}

// Writes one tuning to the stream it is given, which need not be the one of this object. The use
// mark comes from tuningsInUse, so that set must be filled first. Without withId the identifier is
// left out.
void NScoreXmlWriter::writeTuning(const TuningRecord &tuning, QXmlStreamWriter &writer, bool withId)
{
    writer.writeStartElement(SC::xmlTuning);
    if (withId)
        writer.writeAttribute(SC::xmlId, tuning.id.toString());
    writer.writeAttribute(SC::xmlName, tuning.name);
    writer.writeAttribute(SC::xmlDescription, tuning.description);
    writer.writeAttribute(SC::xmlAuthor, tuning.author);
    writer.writeAttribute(SC::xmlOctave, realText(tuning.octave));
    writer.writeAttribute(SC::xmlInUse, tuningsInUse.contains(tuning.id) ? SC::wordYes : SC::wordNo);
    for (auto it = tuning.levels.cbegin(); it != tuning.levels.cend(); ++it) {
        writer.writeStartElement(SC::xmlLevel);
        writer.writeAttribute(SC::xmlAt, QString::number(it.key()));
        writer.writeAttribute(SC::xmlValue, realText(it.value()));
        // Written only when the level has such a text; the reader looks at whether the attribute
        // is there, so an empty one would not mean the same as none.
        if (tuning.fractionTexts.contains(it.key()))
            writer.writeAttribute(SC::xmlFraction, tuning.fractionTexts.value(it.key()));
        if (tuning.centsTexts.contains(it.key()))
            writer.writeAttribute(SC::xmlCents, tuning.centsTexts.value(it.key()));
        writer.writeEndElement();
    }
    for (const LevelAccidental &entry : tuning.keySignature) {
        writer.writeStartElement(SC::xmlKeysignature);
        // This identifier is that of the accidental, not one of the entry itself.
        writer.writeAttribute(SC::xmlId, entry.accidental.toString());
        writer.writeAttribute(SC::xmlLevel, QString::number(entry.level));
        writer.writeEndElement();
    }
    for (auto it = tuning.keyMap.cbegin(); it != tuning.keyMap.cend(); ++it) {
        writer.writeStartElement(SC::xmlKeymap);
        // The key is held as a char, and the cast makes sure it is written as a number: 60 and not
        // the character with that code. The reader casts it back.
        writer.writeAttribute(SC::xmlMidikey, QString::number(int(it.key())));
        writer.writeAttribute(SC::xmlLevel, QString::number(it.value().level));
        writer.writeAttribute(SC::xmlAccidental, it.value().accidental.toString());
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void NScoreXmlWriter::writeStaves()
{
    xml.writeStartElement(SC::xmlStaves);
    // Groups and staves that are not in use are dropped from the file. A group in use whose staves
    // are all out of use still appears, with nothing inside.
    for (const StaffGroupRecord &group : qAsConst(paper->staffGroups)) {
        if (!group.inUse)
            continue;
        xml.writeStartElement(SC::xmlStaffgroup);
        xml.writeAttribute(SC::xmlId, group.id.toString());
        xml.writeAttribute(SC::xmlLongName, group.longName);
        xml.writeAttribute(SC::xmlShortName, group.shortName);
        xml.writeAttribute(SC::xmlGroupLine, ScoreXml::groupLineToString(group.groupLine));
        for (const StaffRecord &staff : group.staves) {
            if (!staff.inUse)
                continue;
            xml.writeStartElement(SC::xmlStaff);
            xml.writeAttribute(SC::xmlId, staff.id.toString());
            xml.writeAttribute(SC::xmlLongName, staff.longName);
            xml.writeAttribute(SC::xmlShortName, staff.shortName);
            writeYesNo(SC::xmlQuiet, staff.quiet);
            xml.writeAttribute(SC::xmlMax, QString::number(staff.max));
            xml.writeAttribute(SC::xmlMin, QString::number(staff.min));
            xml.writeAttribute(SC::xmlLines, QString::number(staff.lines));
            xml.writeAttribute(SC::xmlBlack, QString::number(staff.black));
            writeYesNo(SC::xmlDynamicHeight, staff.dynamicHeight);
            xml.writeAttribute(SC::xmlTimbre, ScoreXml::timbreToString(staff.timbre));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// ---- bars ----------------------------------------------------------------------------

void NScoreXmlWriter::writeBars()
{
    // Besides writing the music, this pass fills refs and the lists of beams and spanners that the
    // later steps work through.
    xml.writeStartElement(SC::xmlBars);
    for (NLine *line : qAsConst(paper->lines))
        writeLine(line);
    xml.writeEndElement();
}

void NScoreXmlWriter::writeLine(NLine *line)
{
    xml.writeStartElement(SC::xmlLine);
    for (NLineSlot *column : qAsConst(line->lineSlots))
        writeBarGroup(column);
    xml.writeEndElement();
}

void NScoreXmlWriter::writeBarGroup(NLineSlot *column)
{
    xml.writeStartElement(SC::xmlBargroup);
    // Beat number and beat value are texts already and go out unchanged, unlike the integers next
    // to them.
    xml.writeAttribute(SC::xmlBeatnumber, column->beatNumber);
    xml.writeAttribute(SC::xmlBeatvalue, column->beatValue);
    xml.writeAttribute(SC::xmlEnding, QString::number(column->endingNumber));
    xml.writeAttribute(SC::xmlStartLine, ScoreXml::barLineToString(column->openingBarLine));
    xml.writeAttribute(SC::xmlEndLine, ScoreXml::barLineToString(column->closingBarLine));
    writeYesNo(SC::xmlLineBreak, column->lineBreak);
    xml.writeAttribute(SC::xmlOptionalloopflag, QString::number(column->optionalLoopFlag));
    // The tempo is optional and stands inside the group ahead of the bars. The reader attaches it
    // to the column that is open at that moment.
    if (column->tempoMark)
        writeTempo(column->tempoMark);
    for (NBar *bar : qAsConst(column->bars))
        writeBar(bar);
    xml.writeEndElement();
}

void NScoreXmlWriter::writeTempo(NTempo *mark)
{
    xml.writeStartElement(SC::xmlTempo);
    xml.writeAttribute(SC::xmlBeat, QString::number(mark->noteValue));
    xml.writeAttribute(SC::xmlDot, QString::number(mark->dots));
    // A mark without a number item still gets the attribute, with an empty value.
    xml.writeAttribute(SC::xmlValue, mark->numberText ? mark->numberText->toPlainText() : QString());
    xml.writeEndElement();
}

void NScoreXmlWriter::writeBar(NBar *bar)
{
    xml.writeStartElement(SC::xmlBar);
    // The bar takes its number before its chords do. In a new document a first bar with two chords
    // gets 1 and the chords 2 and 3, so the next bar gets 4.
    xml.writeAttribute(SC::xmlRef, refText(bar));
    xml.writeAttribute(SC::xmlClefType, ScoreXml::clefTypeToString(bar->clefType));
    xml.writeAttribute(SC::xmlClefLevel, QString::number(bar->clefLine));
    xml.writeAttribute(SC::xmlTuning, bar->tuningId.toString());
    xml.writeAttribute(SC::xmlBarRepeats, QString::number(bar->repeats));
    // The two sides are separate lists, so the side is passed along as a flag. The symbols of the
    // left side come first, each side in the order of its list.
    for (NSymbol *symbol : qAsConst(bar->leftSymbols))
        writeBarSymbol(symbol, true);
    for (NSymbol *symbol : qAsConst(bar->rightSymbols))
        writeBarSymbol(symbol, false);
    for (int voice = 0; voice < bar->voices.size(); ++voice) {
        const QList<NBarSlot *> &chords = bar->voices.at(voice);
        if (chords.isEmpty())
            continue;
        xml.writeStartElement(SC::xmlVoice);
        // Empty voices are skipped, so the index is written out instead of being implied by
        // position: with chords only in voices 0 and 2, the file holds two voice elements, with
        // the ids 0 and 2.
        xml.writeAttribute(SC::xmlId, QString::number(voice));
        for (NBarSlot *chord : chords)
            writeChord(chord);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void NScoreXmlWriter::writeBarSymbol(NSymbol *symbol, bool left)
{
    xml.writeStartElement(SC::xmlSymbol);
    xml.writeAttribute(SC::xmlType, ScoreXml::symbolTypeToString(symbol->symbolType));
    // The side is written with the words for bar sides, not with the location names that
    // articulations use for the same attribute.
    xml.writeAttribute(SC::xmlLocation, left ? SC::barSideLeft : SC::barSideRight);
    xml.writeEndElement();
}

// ---- chords ---------------------------------------------------------------------------

void NScoreXmlWriter::writeChord(NBarSlot *chord)
{
    xml.writeStartElement(SC::xmlChord);
    // This gives the chord its number, and having one is what later marks it as present in the
    // file for beams, spanners and linked texts.
    xml.writeAttribute(SC::xmlRef, refText(chord));
    xml.writeAttribute(SC::xmlStem, ScoreXml::stemDirectionToString(chord->stemType));
    xml.writeAttribute(SC::xmlValue, QString::number(chord->slotValue));
    xml.writeAttribute(SC::xmlDot, QString::number(chord->dotCount));
    writeYesNo(SC::xmlGrace, chord->grace);
    writeYesNo(SC::xmlGraceBefore, chord->graceBeforeNote);
    writeYesNo(SC::xmlGraceSlash, chord->graceSlash);
    xml.writeAttribute(SC::xmlTremolo, QString::number(chord->tremoloCount));
    writeYesNo(SC::xmlBreaksBeam, chord->breaksBeam);
    xml.writeAttribute(SC::xmlBeamDir, ScoreXml::beamDirectionToString(chord->beamDir));
    xml.writeAttribute(SC::xmlGlobalXOffset, realText(chord->globalHorizontalOffset));
    xml.writeAttribute(SC::xmlLocalXOffset, realText(chord->localHorizontalOffset));
    // Only a rest, that is a chord without notes, carries this attribute, as the switch concerns
    // rests alone.
    if (chord->notes.isEmpty())
        writeYesNo(SC::xmlVisible, chord->restVisible);
    for (NNote *note : qAsConst(chord->notes))
        writeNote(note);
    // The articulations lie in one list per location. Going through the locations in a fixed order
    // keeps the file the same from save to save, and the order within each list is kept as well.
    for (int location : {LocationAbove, LocationAboveInner, LocationBelow, LocationBelowInner})
        for (NSymbol *symbol : qAsConst(chord->articulations[location]))
            writeArticulation(symbol, location);
    for (NSyllable *syllable : qAsConst(chord->syllables))
        writeLyrics(syllable);
    xml.writeEndElement();

    // Beams and spanners are only noted here. They name chords by number, and a slur that starts
    // on this chord may end on one that has not been written and has no number yet.
    beams.add(chord->beam);
    for (NSlur *slur : qAsConst(chord->slurs))
        slurs.add(slur);
    for (NDynamic *dynamic : qAsConst(chord->dynamics))
        dynamics.add(dynamic);
    for (NTuplet *tuplet : qAsConst(chord->tuplets))
        tuplets.add(tuplet);
}

void NScoreXmlWriter::writeNote(NNote *note)
{
    xml.writeStartElement(SC::xmlNote);
    xml.writeAttribute(SC::xmlLevel, QString::number(note->level));
    // The accidental goes out as its identifier, the form the reader expects for generations other
    // than 1.
    xml.writeAttribute(SC::xmlAccidental, note->accidental.toString());
    writeYesNo(SC::xmlTied, note->tied);
    xml.writeEndElement();
}

void NScoreXmlWriter::writeArticulation(NSymbol *symbol, int location)
{
    xml.writeStartElement(SC::xmlSymbol);
    xml.writeAttribute(SC::xmlType, ScoreXml::symbolTypeToString(symbol->symbolType));
    xml.writeAttribute(SC::xmlLocation, ScoreXml::symbolLocationToString(location));
    xml.writeEndElement();
}

void NScoreXmlWriter::writeLyrics(NSyllable *syllable)
{
    xml.writeStartElement(SC::xmlLyrics);
    xml.writeAttribute(SC::xmlFont, fontText(syllable->font()));
    // A line break would come back as a verse of its own.
    QString text = syllable->toPlainText();
    // Each break is replaced by one space: two words on separate lines become one verse with a
    // space between them, and a carriage return with a line feed becomes two spaces.
    for (QChar &c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    xml.writeCharacters(text);
    xml.writeEndElement();
}

// ---- beams ------------------------------------------------------------------------------

void NScoreXmlWriter::writeBeams()
{
    // With nothing gathered, the enclosing element is left out altogether; slurs, dynamics and
    // tuplets do the same.
    if (beams.items.isEmpty())
        return;
    xml.writeStartElement(SC::xmlBeams);
    for (NBeam *beam : qAsConst(beams.items))
        writeBeam(beam);
    xml.writeEndElement();
}

void NScoreXmlWriter::writeBeam(NBeam *beam)
{
    // Only members that the file holds: a reference to anything else could
    // not be read back.
    QList<NBarSlot *> members;
    for (NBarSlot *chord : qAsConst(beam->slotList))
        if (refs.contains(chord))
            members.append(chord);
    // A beam that has lost all its members to the test above is not written at all. This also
    // guarantees that first() below has something to return.
    if (members.isEmpty())
        return;
    xml.writeStartElement(SC::xmlBeam);
    xml.writeAttribute(SC::xmlStem, ScoreXml::stemDirectionToString(beam->stemType));
    // The beam is placed in the bar of its first written member, which the reader then uses as the
    // parent of the new beam.
    xml.writeAttribute(SC::xmlBarref, refText(members.first()->bar()));
    // The members keep the order of the beam's own list. The order matters on reading, where the
    // first accepted chord fixes the voice for the rest.
    for (NBarSlot *chord : qAsConst(members))
        xml.writeTextElement(SC::xmlBeamslotref, refText(chord));
    xml.writeEndElement();
}

// ---- slurs, dynamics, tuplets ------------------------------------------------------------

bool NScoreXmlWriter::startSpanner(const QString &name, NSpanner *spanner)
{
    // Both ends must have been written. The test uses contains() because refText would give a
    // missing chord a number that appears nowhere else in the file. On false nothing has been
    // opened, so the caller must neither add attributes nor call endSpanner.
    if (!refs.contains(spanner->startSlot) || !refs.contains(spanner->endSlot))
        return false;
    // The element is left open on purpose: the caller adds the attributes of its own kind, and
    // endSpanner then closes it.
    xml.writeStartElement(name);
    xml.writeAttribute(SC::xmlStaffPos, ScoreXml::stemDirectionToString(spanner->staffPos));
    return true;
}

// Completes what startSpanner began and must be called only if that returned true. Both chords are
// then known to have numbers, so refText only looks them up here.
void NScoreXmlWriter::endSpanner(NSpanner *spanner)
{
    xml.writeAttribute(SC::xmlStartref, refText(spanner->startSlot));
    xml.writeAttribute(SC::xmlEndref, refText(spanner->endSlot));
    xml.writeEndElement();
}

void NScoreXmlWriter::writeSlurs()
{
    if (slurs.items.isEmpty())
        return;
    xml.writeStartElement(SC::xmlSlurs);
    for (NSlur *slur : qAsConst(slurs.items))
        writeSlur(slur);
    xml.writeEndElement();
}

void NScoreXmlWriter::writeSlur(NSlur *slur)
{
    // A slur has no attributes beyond the common ones, so the two halves follow each other
    // directly.
    if (startSpanner(SC::xmlSlur, slur))
        endSpanner(slur);
}

void NScoreXmlWriter::writeDynamics()
{
    if (dynamics.items.isEmpty())
        return;
    xml.writeStartElement(SC::xmlDynamics);
    for (NDynamic *dynamic : qAsConst(dynamics.items))
        writeDynamic(dynamic);
    xml.writeEndElement();
}

void NScoreXmlWriter::writeDynamic(NDynamic *dynamic)
{
    if (!startSpanner(SC::xmlDynamic, dynamic))
        return;
    // Attributes can be added only while the start tag is open, so these have to stand between
    // startSpanner and endSpanner.
    writeYesNo(SC::xmlAffectsBothStaves, dynamic->affectsBothStaves);
    writeYesNo(SC::xmlExtendsToStart, dynamic->extendToBarStart);
    writeYesNo(SC::xmlExtendsToEnd, dynamic->extendToBarEnd);
    xml.writeAttribute(SC::xmlType, ScoreXml::dynamicTypeToString(dynamic->dynamicType));
    endSpanner(dynamic);
}

void NScoreXmlWriter::writeTuplets()
{
    if (tuplets.items.isEmpty())
        return;
    xml.writeStartElement(SC::xmlTuplets);
    for (NTuplet *tuplet : qAsConst(tuplets.items))
        writeTuplet(tuplet);
    xml.writeEndElement();
}

void NScoreXmlWriter::writeTuplet(NTuplet *tuplet)
{
    // As with the other spanners, a tuplet with an unwritten end is dropped without a trace in the
    // file.
    if (!startSpanner(SC::xmlTuplet, tuplet))
        return;
    xml.writeAttribute(SC::xmlDividend, QString::number(tuplet->dividend));
    xml.writeAttribute(SC::xmlDivisor, QString::number(tuplet->divisor));
    endSpanner(tuplet);
}

// ---- floating texts -----------------------------------------------------------------------

bool NScoreXmlWriter::writesFloatingText(const NSyllable *text) const
{
    // The title texts have elements of their own, written by writeTitleTexts, and would otherwise
    // appear twice.
    if (paper->isTitleItem(text))
        return false;
    const QGraphicsItem *parent = text->parentItem();
    // Looks at the whole chain above the text: if an ancestor is hidden or is the holder of
    // removed items, the text does not belong to the visible score and is skipped. The walk begins
    // at the parent, so the visibility of the text itself is not asked.
    for (const QGraphicsItem *ancestor = parent; ancestor; ancestor = ancestor->parentItem())
        if (ancestor == &paper->removedItemsHolder || !ancestor->isVisible())
            return false;
    // A bar or chord must be in the file for the text to point at it.
    const ItemKind kind = itemKind(parent);
    if (kind == KindBar || kind == KindBarSlot)
        return refs.contains(parent);
    // Texts on any other item are written, but without a link; a text that hangs on nothing is
    // not.
    return parent != nullptr;
}

void NScoreXmlWriter::writeFloatingTexts()
{
    // Unlike the beams and spanners, this element is written even if no text qualifies.
    xml.writeStartElement(SC::xmlText);
    for (NSyllable *text : qAsConst(paper->freeTexts))
        if (writesFloatingText(text))
            writeFloatingText(text);
    xml.writeEndElement();
}

void NScoreXmlWriter::writeFloatingText(NSyllable *text)
{
    xml.writeStartElement(SC::xmlFloat);
    // The position is relative to the parent, which is why the link below matters: the reader sets
    // the same coordinates under the parent it finds.
    xml.writeAttribute(SC::xmlX, realText(text->pos().x()));
    xml.writeAttribute(SC::xmlY, realText(text->pos().y()));
    xml.writeAttribute(SC::xmlFont, fontText(text->font()));
    const QGraphicsItem *parent = text->parentItem();
    const ItemKind kind = itemKind(parent);
    // writesFloatingText has made sure that the bar or chord has a number, so refText hands out no
    // new one here. Without the attribute the reader puts the text on the paper.
    if (kind == KindBar || kind == KindBarSlot)
        xml.writeAttribute(SC::xmlLinkedTo, refText(parent));
    // Characters close the start tag, so the link has to be written before this line. Line breaks
    // stay as they are, since the reader takes the whole text as one item and does not split it as
    // it does with lyrics.
    xml.writeCharacters(text->toPlainText());
    xml.writeEndElement();
}

// ---- preview --------------------------------------------------------------------------------

void NScoreXmlWriter::writePreview(QGraphicsScene *scene)
{
    const QPixmap picture = paper->renderPreview(0, scene);
    QByteArray png;
    // The picture is encoded into memory, with no temporary file; the buffer writes directly into
    // the byte array.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG loses no picture data, so the 50 influences how hard the data is compressed, not how the
    // preview looks.
    picture.save(&buffer, "PNG", 50);
    // Raw PNG bytes cannot stand in XML text, so each is written as two hex digits. That doubles
    // the size: 1000 bytes become 2000 characters.
    xml.writeTextElement(SC::xmlPreview, QString::fromLatin1(png.toHex()));
}

} // namespace NObjects
