/*
 * Writes a score document as indented text and compares such texts, also across an undo and a
 * redo. A writer first walks the whole score to give each chord and bar a name made of its
 * position, then walks it again to print the page data, the music and last the items that refer to
 * chords by those names. Both walks must visit lines, columns, staves and voices in the same
 * order, or headings and references would not agree. The writer holds a read-only view of the
 * score, so the score must not change between its construction and the end of the printing.
 */
#include "common/modeldump.h"

#include <QCryptographicHash>
#include <QHash>
#include <QStringList>
#include <algorithm>

#include "common/textdiff.h"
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

using namespace NObjects;

namespace ModelDump {

namespace {

// Writes one document. References to records and chords are resolved by
// position, so they survive the new identifiers a read gives.
class Writer
{
public:
    // The index has to be complete before anything is printed, because a beam or spanner may name
    // chords anywhere in the score.
    explicit Writer(const NPaper *paper) : paper(paper) { indexChords(); }

    QString text() const { return out.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

    // Call it once per writer: the output and the column counter carry on from where they stand,
    // so a second call would append a copy with higher column numbers.
    void document()
    {
        pageSetup();
        titles();
        metadata();
        staffGroups();
        tunings();
        accidentals();
        // A line without columns is no part of the score: the next layout
        // drops it.
        int index = 0;
        for (const NLine *l : paper->lines)
            if (!l->lineSlots.isEmpty())
                line(l, index++);
        beams();
        spanners();
        floatingTexts();
    }

private:
    const NPaper *paper;
    QStringList out;
    int depth = 0;
    // Printable name of each chord in the score, such as "7/0/1/2" for column 7, staff 0, voice 1,
    // third chord.
    QHash<const NBarSlot *, QString> chordRefs;
    // Rank of each chord in the order of the index walk. Spanners are sorted by it, since the text
    // names would sort "10/..." before "2/...".
    QHash<const NBarSlot *, int> chordOrder;
    QHash<const NBar *, QString> barRefs;
    // Number of the next column heading, counted through the whole score and not restarted at a
    // new line.
    int columnCounter = 0;

    // ---- output ---------------------------------------------------------------

    void put(const QString &text) { out.append(QString(depth * 2, QLatin1Char(' ')) + text); }

    // Indents what is written while it lives. It must be a named local variable: an unnamed
    // temporary would end at once and leave the following lines at the outer depth.
    struct Nested
    {
        Writer &w;
        Nested(Writer &writer, const QString &heading) : w(writer)
        {
            // The heading goes out before the depth grows, so it stands one step left of its
            // contents.
            w.put(heading);
            ++w.depth;
        }
        ~Nested() { --w.depth; }
    };

    // For example 0.1 + 0.2 prints as 0.3, and 1234567 as 1.23457e+06, so changes past the sixth
    // digit do not show.
    static QString number(double value)
    {
        // Six significant digits hide the last bits of float arithmetic.
        QString text = QString::number(value, 'g', 6);
        return text == QLatin1String("-0") ? QStringLiteral("0") : text;
    }
    static QString flag(bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); }
    // An enum value for which the converter gives an empty string is printed as its number, so it
    // still shows in a diff.
    static QString word(const QString &word, int value)
    {
        return word.isEmpty() ? QString::number(value) : word;
    }
    // Keeps a text on a single line of the dump, so that a line break inside a title or lyric
    // cannot pass for a new entry.
    static QString quoted(const QString &text)
    {
        QString escaped = text;
        // Backslashes come first. Done last, this step would double the ones added for line breaks
        // and quotes, and a line break would read like a typed backslash followed by n.
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
        return QLatin1Char('"') + escaped + QLatin1Char('"');
    }

    // ---- references -------------------------------------------------------------

    QString tuningRef(const QUuid &id) const
    {
        // No tuning and an identifier that is not in the list are told apart, so a dangling
        // reference shows up as "unknown-tuning".
        if (id.isNull())
            return QStringLiteral("none");
        const int index = paper->tuningIndex(id);
        return index >= 0 ? QStringLiteral("tuning%1").arg(index) : QStringLiteral("unknown-tuning");
    }
    QString accidentalRef(const QUuid &id) const
    {
        if (id.isNull())
            return QStringLiteral("none");
        const int index = paper->accidentalIndex(id);
        return index >= 0 ? QStringLiteral("accidental%1").arg(index) : QStringLiteral("unknown-accidental");
    }
    QString staffRef(const QUuid &groupId, const QUuid &staffId) const
    {
        // The staff is looked up only inside a group that was found; a miss at either stage gives
        // the same "unknown-staff".
        const int group = paper->staffGroupIndex(groupId);
        const int staff = group >= 0 ? paper->staffIndexInGroup(group, staffId) : -1;
        return group >= 0 && staff >= 0 ? QStringLiteral("staff%1.%2").arg(group).arg(staff)
                                        : QStringLiteral("unknown-staff");
    }
    QString chordRef(const NBarSlot *chord) const
    {
        // The pointer serves only as a hash key and is not followed, so null or a chord that is no
        // longer in the score gives "outside-score".
        return chordRefs.value(chord, QStringLiteral("outside-score"));
    }
    QString accidentalLevels(const QList<LevelAccidental> &list) const
    {
        QStringList parts;
        // Entries keep the order of the list, so the same accidentals in another order count as a
        // difference. An entry reads like "4:accidental2".
        for (const LevelAccidental &entry : list)
            parts << QStringLiteral("%1:%2").arg(entry.level).arg(accidentalRef(entry.accidental));
        return parts.join(QLatin1Char(' '));
    }

    // Chords as column/staff/voice/index, columns counted through the score.
    void indexChords()
    {
        // Counts on across lines: if the first line has three columns, the second line starts at
        // column 3. References therefore stay the same when a column only moves to another line.
        int column = 0;
        for (const NLine *l : paper->lines) {
            for (const NLineSlot *c : l->lineSlots) {
                for (int staff = 0; staff < c->bars.size(); ++staff) {
                    const NBar *b = c->bars.at(staff);
                    barRefs.insert(b, QStringLiteral("bar %1/%2").arg(column).arg(staff));
                    for (int v = 0; v < b->voices.size(); ++v)
                        for (int k = 0; k < b->voices.at(v).size(); ++k) {
                            chordRefs.insert(
                                b->voices.at(v).at(k),
                                QStringLiteral("%1/%2/%3/%4").arg(column).arg(staff).arg(v).arg(k));
                            // The size is read before the insertion, so the first chord gets 0 and
                            // each new one the next rank.
                            chordOrder.insert(b->voices.at(v).at(k), chordOrder.size());
                        }
                }
                ++column;
            }
        }
    }

    // ---- the document ---------------------------------------------------------------

    void pageSetup()
    {
        // The call with several strings fills %1 to %8 in one go, and the count of extra pages
        // then takes %9, the lowest number left. The order of the arguments must follow the
        // template.
        put(QStringLiteral("page width %1 height %2 margins %3 %4 %5 %6 title-height %7 staff-scale %8 "
                           "extra-pages %9")
                .arg(number(paper->pageWidth), number(paper->pageHeight), number(paper->leftMargin),
                     number(paper->rightMargin), number(paper->topMargin), number(paper->bottomMargin),
                     number(paper->titleHeight), number(paper->staffScale))
                .arg(paper->extraPages));
        put(QStringLiteral("numbers bars %1 pages %2 flow %3")
                .arg(flag(paper->barNumbers), flag(paper->pageNumbers),
                     word(ScoreXml::scoreFlowToString(paper->flow), paper->flow)));
    }

    void titles()
    {
        // Pairs each word of the dump with its item and its visible flag, which lives on the paper
        // and not on the item. A further title needs a row here.
        const struct
        {
            const char *name;
            const NSyllable *item;
            bool visible;
        } entries[] = {{"title", paper->titleItem, paper->titleVisible},
                       {"subtitle", paper->subtitleItem, paper->subtitleVisible},
                       {"composer", paper->composerItem, paper->composerVisible},
                       {"lyricist", paper->lyricistItem, paper->lyricistVisible},
                       {"maqam", paper->maqamItem, paper->maqamVisible},
                       {"usul", paper->usulItem, paper->usulVisible}};
        for (const auto &entry : entries) {
            // A placeholder is no text of the score: only an edited title counts.
            const bool edited = entry.item && entry.item->edited;
            // The font is printed for a placeholder too. A missing item gives an empty text and an
            // empty font, but its visible flag is still shown.
            put(QStringLiteral("%1 visible %2 text %3 font %4")
                    .arg(QLatin1String(entry.name), flag(entry.visible),
                         quoted(edited ? entry.item->toPlainText() : QString()),
                         entry.item ? entry.item->font().toString() : QString()));
        }
    }

    void metadata()
    {
        put(QStringLiteral("author %1").arg(quoted(paper->author)));
        put(QStringLiteral("description %1").arg(quoted(paper->description)));
        put(QStringLiteral("keywords %1").arg(quoted(paper->keywords)));
    }

    void staffGroups()
    {
        // The printed index is the same one staffRef uses, so "staff1.0" in a bar heading means
        // the first staff under group 1. Unused groups are printed as well, because leaving them
        // out would break that match.
        for (int g = 0; g < paper->staffGroups.size(); ++g) {
            const StaffGroupRecord &group = paper->staffGroups.at(g);
            Nested nested(*this, QStringLiteral("group %1 names %2 %3 line %4%5")
                                     .arg(g)
                                     .arg(quoted(group.longName), quoted(group.shortName),
                                          word(ScoreXml::groupLineToString(group.groupLine), group.groupLine),
                                          group.inUse ? QString() : QStringLiteral(" unused")));
            for (int s = 0; s < group.staves.size(); ++s) {
                const StaffRecord &staff = group.staves.at(s);
                // The last two places are filled only in special cases: " foreign-group" when the
                // staff names another group than the one that holds it, and " unused" when it is
                // not in use.
                put(QStringLiteral(
                        "staff %1 names %2 %3 quiet %4 levels %5 %6 lines %7 black %8 dynamic-height "
                        "%9 timbre %10%11%12")
                        .arg(s)
                        .arg(quoted(staff.longName), quoted(staff.shortName), flag(staff.quiet))
                        .arg(staff.min)
                        .arg(staff.max)
                        .arg(staff.lines)
                        .arg(staff.black)
                        .arg(flag(staff.dynamicHeight),
                             word(ScoreXml::timbreToString(staff.timbre), staff.timbre),
                             staff.groupId == group.id ? QString() : QStringLiteral(" foreign-group"),
                             staff.inUse ? QString() : QStringLiteral(" unused")));
            }
        }
    }

    void tunings()
    {
        for (int t = 0; t < paper->tunings.size(); ++t) {
            const TuningRecord &tuning = paper->tunings.at(t);
            // The position in the list stands for the tuning in bar headings, as "tuning0" and so
            // on, so reordering the tunings changes those references too.
            Nested nested(*this,
                          QStringLiteral("tuning %1 name %2 octave %3 sort-key %4")
                              .arg(t)
                              .arg(quoted(tuning.name), number(tuning.octave), quoted(tuning.sortKey)));
            put(QStringLiteral("description %1 author %2")
                    .arg(quoted(tuning.description), quoted(tuning.author)));
            put(QStringLiteral("key %1").arg(accidentalLevels(tuning.keySignature)));
            // A level without a fraction or cents text prints an empty pair of quotes, since
            // value() gives an empty string for a missing key.
            for (auto it = tuning.levels.cbegin(); it != tuning.levels.cend(); ++it)
                put(QStringLiteral("level %1 %2 Hz fraction %3 cents %4")
                        .arg(it.key())
                        .arg(number(it.value()), quoted(tuning.fractionTexts.value(it.key())),
                             quoted(tuning.centsTexts.value(it.key()))));
            // Texts of levels without a frequency would otherwise go unseen.
            for (auto it = tuning.fractionTexts.cbegin(); it != tuning.fractionTexts.cend(); ++it)
                if (!tuning.levels.contains(it.key()))
                    put(QStringLiteral("fraction of no level %1 %2").arg(it.key()).arg(quoted(it.value())));
            for (auto it = tuning.centsTexts.cbegin(); it != tuning.centsTexts.cend(); ++it)
                if (!tuning.levels.contains(it.key()))
                    put(QStringLiteral("cents of no level %1 %2").arg(it.key()).arg(quoted(it.value())));
            QStringList keys;
            // Each mapping reads key>level:accidental, for example "60>5:none" for key 60 on level
            // 5 without an accidental. The cast makes sure the key is written as a number, as
            // arg() would write a char as a letter.
            for (auto it = tuning.keyMap.cbegin(); it != tuning.keyMap.cend(); ++it)
                keys << QStringLiteral("%1>%2:%3")
                            .arg(int(it.key()))
                            .arg(it.value().level)
                            .arg(accidentalRef(it.value().accidental));
            put(QStringLiteral("midi keys %1").arg(keys.join(QLatin1Char(' '))));
        }
    }

    void accidentals()
    {
        for (int a = 0; a < paper->accidentals.size(); ++a) {
            const AccidentalSymbol &symbol = paper->accidentals.at(a);
            // The drawing is represented by the first 12 hex digits of its MD5 sum. That reveals a
            // change of a single byte without putting the whole SVG into the dump, but a diff will
            // not tell what changed in it.
            put(QStringLiteral("accidental %1 name %2 kind %3 cents %4 scale %5 offset %6 %7 svg %8")
                    .arg(a)
                    .arg(quoted(symbol.name))
                    .arg(symbol.kind)
                    .arg(
                        number(symbol.value), number(symbol.scale), number(symbol.xOffset),
                        number(symbol.yOffset),
                        QString::fromLatin1(
                            QCryptographicHash::hash(symbol.svg, QCryptographicHash::Md5).toHex().left(12))));
        }
    }

    // ---- the music --------------------------------------------------------------------

    void line(const NLine *item, int index)
    {
        Nested nested(*this, QStringLiteral("line %1").arg(index));
        for (const NLineSlot *c : item->lineSlots)
            column(c);
    }

    void column(const NLineSlot *item)
    {
        // The glyph list is printed only when it has entries, so a column without one has no
        // "glyphs" part at all.
        QStringList glyphs;
        for (float value : item->baseTimeSigList)
            glyphs << number(value);
        // The counter advances as the heading is built, once per column and in the order of
        // indexChords, so the chords under "column 7" are named "7/...". The lines document()
        // skips have no columns and cannot shift it.
        Nested nested(*this,
                      QStringLiteral("column %1 time %2/%3%4 bar-lines %5 %6 ending %7 line-break %8 loop %9")
                          .arg(columnCounter++)
                          .arg(item->beatNumber, item->beatValue,
                               glyphs.isEmpty() ? QString()
                                                : QStringLiteral(" glyphs ") + glyphs.join(QLatin1Char(',')),
                               word(ScoreXml::barLineToString(item->openingBarLine), item->openingBarLine),
                               word(ScoreXml::barLineToString(item->closingBarLine), item->closingBarLine))
                          .arg(item->endingNumber)
                          .arg(flag(item->lineBreak))
                          .arg(item->optionalLoopFlag));
        if (item->tempoMark)
            tempo(item->tempoMark);
        for (const NBar *b : item->bars)
            bar(b);
    }

    void tempo(const NTempo *item)
    {
        // A tempo mark without a number text prints empty quotes, the same as one whose text is
        // empty.
        put(QStringLiteral("tempo value %1 dots %2 text %3")
                .arg(item->noteValue)
                .arg(item->dots)
                .arg(quoted(item->numberText ? item->numberText->toPlainText() : QString())));
    }

    void bar(const NBar *item)
    {
        // The bar's name comes from the index and already starts with the word "bar", followed by
        // column and staff position. The staff it belongs to is looked up separately by
        // identifier, so a bar placed at the wrong position can be seen from the two together.
        Nested nested(*this, QStringLiteral("%1 %2 clef %3 line %4 key %5 repeats %6")
                                 .arg(barRefs.value(item), staffRef(item->staffGroupId, item->staffId),
                                      word(ScoreXml::clefTypeToString(item->clefType), item->clefType))
                                 .arg(item->clefLine)
                                 .arg(tuningRef(item->tuningId))
                                 .arg(item->repeats));
        for (const NSymbol *symbol : item->leftSymbols)
            put(QStringLiteral("symbol left ") + symbolType(symbol));
        for (const NSymbol *symbol : item->rightSymbols)
            put(QStringLiteral("symbol right ") + symbolType(symbol));
        // The voices follow each other without a heading of their own. The third part of a chord's
        // name tells which voice it is in, so an empty voice leaves no trace here.
        for (const QList<NBarSlot *> &voice : item->voices)
            for (const NBarSlot *slot : voice)
                chord(slot);
    }

    static QString symbolType(const NSymbol *symbol)
    {
        return word(ScoreXml::symbolTypeToString(symbol->symbolType), symbol->symbolType);
    }

    void chord(const NBarSlot *item)
    {
        // Places %10 to %13 are filled by the last call with four strings, after the tremolo count
        // has taken %9. A new field needs its place in the template and its argument at the
        // matching position.
        Nested nested(
            *this,
            QStringLiteral("chord %1 value %2 dots %3 stem %4 rest-visible %5 grace %6 before %7 slash %8 "
                           "tremolo %9 breaks-beam %10 beam-dir %11 offsets %12 %13")
                .arg(chordRef(item))
                .arg(item->slotValue)
                .arg(item->dotCount)
                .arg(word(ScoreXml::stemDirectionToString(item->stemType), item->stemType),
                     flag(item->restVisible), flag(item->grace), flag(item->graceBeforeNote),
                     flag(item->graceSlash))
                .arg(item->tremoloCount)
                .arg(flag(item->breaksBeam),
                     word(ScoreXml::beamDirectionToString(item->beamDir), item->beamDir),
                     number(item->globalHorizontalOffset), number(item->localHorizontalOffset)));
        // The key of an entry is the level of the note. An entry may hold a null pointer, which is
        // passed over.
        for (auto it = item->notes.cbegin(); it != item->notes.cend(); ++it)
            if (it.value())
                note(it.key(), it.value());
        // The loop index is both the place in the articulations array and the value turned into a
        // location word, so the array must stay in the order of those values.
        for (int location = 0; location < 4; ++location)
            for (const NSymbol *symbol : item->articulations[location])
                put(QStringLiteral("articulation %1 %2")
                        .arg(word(ScoreXml::symbolLocationToString(location), location), symbolType(symbol)));
        for (const NSyllable *syllable : item->syllables)
            put(QStringLiteral("lyric %1 font %2")
                    .arg(quoted(syllable->toPlainText()), syllable->font().toString()));
    }

    void note(int level, const NNote *item)
    {
        // The note's own level appears only when it differs from the key it is stored under: key 5
        // holding a note of level 6 prints "note 5 (own level 6)".
        put(QStringLiteral("note %1%2 accidental %3 tied %4")
                .arg(level)
                .arg(item->level == level ? QString() : QStringLiteral(" (own level %1)").arg(item->level),
                     accidentalRef(item->accidental), flag(item->tied)));
    }

    // Beams and the other items that join chords, each once, in the order
    // their first chord comes.
    void beams()
    {
        // A list keeps the order in which the beams are met; a hash set of pointers could change
        // it from run to run. Beams are reached through their chords, so one that no chord points
        // to is not printed.
        QList<const NBeam *> seen;
        for (const NLine *l : paper->lines)
            for (const NLineSlot *c : l->lineSlots)
                for (const NBar *b : c->bars)
                    for (const QList<NBarSlot *> &voice : b->voices)
                        for (const NBarSlot *slot : voice)
                            if (slot->beam && !seen.contains(slot->beam))
                                seen.append(slot->beam);
        for (const NBeam *item : qAsConst(seen))
            beam(item);
    }

    void beam(const NBeam *item)
    {
        QStringList members;
        // The members come from the beam's own list, not from the chords' pointers to it. A chord
        // that is still listed but has left the score therefore shows as "outside-score".
        for (const NBarSlot *slot : item->slotList)
            members << chordRef(slot);
        put(QStringLiteral("beam stem %1 voice %2 chords %3")
                .arg(word(ScoreXml::stemDirectionToString(item->stemType), item->stemType))
                .arg(item->voice)
                .arg(members.join(QLatin1Char(' '))));
    }

    // Slurs, dynamics and tuplets whose ends are chords of the score (an
    // undone creation leaves one without ends), kind by kind in the order
    // of their ends.
    template <typename T> QList<const T *> spannersOfKind() const
    {
        QList<const T *> found;
        for (const QObject *object : paper->spanners) {
            const T *item = qobject_cast<const T *>(object);
            // The cast gives null for spanners of another kind. Both ends must be in the index, so
            // a spanner with a null end or an end outside the score is dropped here.
            if (item && chordOrder.contains(item->startSlot) && chordOrder.contains(item->endSlot))
                found.append(item);
        }
        // Sorts by start chord, then by end chord: ranks (3, 9) come before (4, 5). The stable
        // sort leaves spanners with the same two ends in the order of paper->spanners, so only for
        // these does the position in that list show in the dump.
        std::stable_sort(found.begin(), found.end(), [this](const T *a, const T *b) {
            return qMakePair(chordOrder.value(a->startSlot), chordOrder.value(a->endSlot)) <
                   qMakePair(chordOrder.value(b->startSlot), chordOrder.value(b->endSlot));
        });
        return found;
    }

    // Callers pass spanners from spannersOfKind, whose two ends are known to the index, so both
    // names are real positions.
    QString ends(const NSpanner *item) const
    {
        return QStringLiteral("from %1 to %2 side %3")
            .arg(chordRef(item->startSlot), chordRef(item->endSlot),
                 word(ScoreXml::stemDirectionToString(item->staffPos), item->staffPos));
    }

    void spanners()
    {
        for (const NSlur *item : spannersOfKind<NSlur>())
            put(QStringLiteral("slur ") + ends(item));
        for (const NDynamic *item : spannersOfKind<NDynamic>())
            put(QStringLiteral("dynamic %1 %2 both-staves %3 to-bar-start %4 to-bar-end %5")
                    .arg(word(ScoreXml::dynamicTypeToString(item->dynamicType), item->dynamicType),
                         ends(item), flag(item->affectsBothStaves), flag(item->extendToBarStart),
                         flag(item->extendToBarEnd)));
        for (const NTuplet *item : spannersOfKind<NTuplet>())
            put(QStringLiteral("tuplet %1:%2 %3").arg(item->dividend).arg(item->divisor).arg(ends(item)));
    }

    // The texts that float on the page or hang on a bar or chord; the six
    // title texts are dumped with the titles.
    void floatingTexts()
    {
        for (const NSyllable *text : paper->freeTexts) {
            if (paper->isTitleItem(text))
                continue;
            QString anchor = QStringLiteral("page");
            bool parked = false;
            // Climbs through all ancestors, not just the parent, because a text may hang on a
            // chord or bar that was itself moved under the holder of removed items. Such a text is
            // no longer part of the score and is skipped.
            for (const QGraphicsItem *up = text->parentItem(); up; up = up->parentItem())
                parked |= up == &paper->removedItemsHolder;
            if (parked)
                continue;
            // Only the direct parent decides the anchor; with a parent of another kind, or none,
            // the text counts as lying on the page.
            if (const auto *chord = qgraphicsitem_cast<const NBarSlot *>(text->parentItem()))
                anchor = QStringLiteral("chord ") + chordRef(chord);
            else if (const auto *bar = qgraphicsitem_cast<const NBar *>(text->parentItem()))
                anchor = barRefs.value(bar, QStringLiteral("outside-score"));
            // pos() is relative to the parent item, so a text that hangs on a chord keeps its
            // numbers when the layout moves that chord.
            put(QStringLiteral("text %1 on %2 at %3 %4 font %5")
                    .arg(quoted(text->toPlainText()), anchor, number(text->pos().x()),
                         number(text->pos().y()), text->font().toString()));
        }
    }
};

} // namespace

QString dump(const NPaper *paper)
{
    // Each dump needs a writer of its own, as the names and counters hold for one state of the
    // score.
    Writer writer(paper);
    writer.document();
    return writer.text();
}

QString compare(const QString &expected, const QString &actual)
{
    if (expected == actual)
        return QString();
    return TextDiff::unified(expected, actual, QStringLiteral("expected"), QStringLiteral("actual"));
}

// `before` must have been dumped before the edit was pushed, and the edit must be the latest step
// on the stack, since a single undo has to bring that state back.
QString undoRedoMismatch(NPaper *paper, const QString &before)
{
    // Taken before the undo, as this is the state the redo is measured against.
    const QString after = dump(paper);
    paper->undoStack.undo();
    QString problem = compare(before, dump(paper));
    // Returns without a redo, so after this failure the document is left with the edit undone. On
    // the other two ways out the redo has been called.
    if (!problem.isEmpty())
        return QStringLiteral("after undo, the model is not what it was before the edit:\n") + problem;
    paper->undoStack.redo();
    problem = compare(after, dump(paper));
    if (!problem.isEmpty())
        return QStringLiteral("after redo, the model is not what the edit made:\n") + problem;
    return QString();
}

} // namespace ModelDump
