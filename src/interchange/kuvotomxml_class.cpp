/*
 * Turns a score model into a MusicXML partwise document and saves it to the output path. writeFile
 * has buildDocument compose the whole text in memory, going from header and part list down through
 * parts, measures and notes, and touches the disk only once that has succeeded. The write methods
 * share one stream writer, which exists only while buildDocument runs, so they can't be called on
 * their own. The part, measure and element keys follow the walk so that an error can tell where it
 * arose. A second group of members remembers the attributes last written, so that a measure states
 * only what has changed. The order of the write calls is the order of the elements in the output,
 * which the MusicXML schema prescribes.
 */
#include "interchange/kuvotomxml_class.h"

#include <QSaveFile>

namespace NObjects {

namespace {

// Runs parallel to the values array in writeHeader: entry i names the kind of credit whose text is
// values[i]. The position also decides placement and font size there, so reordering or inserting
// an entry means changing both arrays, the loop bound and the index tests together.
const QString creditTypes[] = {
    QStringLiteral("title"),    QStringLiteral("subtitle"),    QStringLiteral("composer"),
    QStringLiteral("lyricist"), QStringLiteral("maqam"),       QStringLiteral("usul"),
    QStringLiteral("author"),   QStringLiteral("description"), QStringLiteral("keywords")};

// The tuning comment's fragment: a comment may hold no "--" and may not end
// in "-", so every hyphen of the values travels as a character reference,
// which the reader of the fragment turns back into a hyphen.
QString tuningComment(const QString &id, const QString &fullName)
{
    QString fragment;
    // Going through a stream writer escapes quotes, ampersands and angle brackets in the values,
    // so the fragment stays parseable XML whatever the tuning is called.
    QXmlStreamWriter writer(&fragment);
    writer.writeStartElement(QStringLiteral("comment"));
    writer.writeEmptyElement(QStringLiteral("kuvo-tuning"));
    writer.writeAttribute(QStringLiteral("id"), id);
    writer.writeAttribute(QStringLiteral("full-name"), fullName);
    writer.writeEndElement();
    // The first replace hits the hyphens of the markup too, and a character reference is not
    // allowed inside a name, so the two names are restored afterwards. An id of "a--b" ends up as
    // "a&#45;&#45;b". A value that itself contains one of these names gets a plain hyphen back
    // there, but it stands between letters and so can't form "--".
    return fragment.replace(QLatin1Char('-'), QStringLiteral("&#45;"))
        .replace(QStringLiteral("kuvo&#45;tuning"), QStringLiteral("kuvo-tuning"))
        .replace(QStringLiteral("full&#45;name"), QStringLiteral("full-name"));
}

} // namespace

// The model is copied, because addError appends to its messages. The caller sees those messages
// only in the model that writeFile returns, not in the one passed in here.
kuvoToMxml_class::kuvoToMxml_class(const Model3D &model, mxmlCommon_class *common, const QString &outputPath)
    : m_model(model), m_outputPath(outputPath)
{
    Q_UNUSED(common)
}

// The location is the three keys as they stand at the time of the call. An error in the measure
// with key 3 of the part with key 0, raised between two elements, reads "0, 3, -1", where -1 means
// that no element is current.
void kuvoToMxml_class::addError(const QString &text)
{
    m_model.messages.append({QStringLiteral("kuvoToMxml"), QStringLiteral("Error"),
                             QStringLiteral("%1, %2, %3").arg(m_partKey).arg(m_measureKey).arg(m_elementKey),
                             text, -1, -1});
}

// Attributes for the element have to be written right after this call, since the first text or
// child closes the start tag. Pair it with a close of the same name.
void kuvoToMxml_class::open(const QString &name)
{
    m_writer->writeStartElement(name);
    m_open.append(name);
}

// The name serves only as a check on the nesting. On a mismatch the error is recorded and m_open
// keeps its entry, while the writer still ends its own innermost element, so the XML remains
// balanced even though the names did not agree.
void kuvoToMxml_class::close(const QString &name)
{
    if (m_open.isEmpty() || m_open.last() != name)
        addError(tr("No last node found to close! (Elements update)") + QStringLiteral(" : ") + name);
    else
        m_open.removeLast();
    m_writer->writeEndElement();
}

// Writes the element even when the text is empty; use optionalTextElement where an empty value
// should leave no trace.
void kuvoToMxml_class::textElement(const QString &name, const QString &text)
{
    m_writer->writeTextElement(name, text);
}

void kuvoToMxml_class::optionalTextElement(const QString &name, const QString &text)
{
    if (!text.isEmpty())
        m_writer->writeTextElement(name, text);
}

// The element is not put on m_open, so it must not be closed. Attributes written directly after
// this call still belong to it, which many callers below rely on; any other write in between would
// end the tag.
void kuvoToMxml_class::emptyElement(const QString &name)
{
    m_writer->writeEmptyElement(name);
}

// Returns the model with the messages gathered on the way, whether or not the file was saved;
// success is told only through written, which may be null.
Model3D kuvoToMxml_class::writeFile(bool *written)
{
    // Set to false up front so that the early returns below need not care about it.
    if (written)
        *written = false;
    // The keys are back at -1 when this returns, so the errors added below carry no position in
    // the score.
    const QString text = buildDocument();
    if (m_writerError) {
        addError(QStringLiteral("QXmlStreamWriter error!"));
        return m_model;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an existing
    // score survives a failed export.
    QSaveFile file(m_outputPath);
    if (!file.open(QIODevice::WriteOnly)) {
        addError(QStringLiteral("scorefile can not open!"));
        return m_model;
    }
    // UTF-8 is what an XML reader assumes when no encoding is declared. The conversion comes first
    // because the check below needs the length in bytes, which differs from the length of the text
    // once it holds non-ASCII letters.
    const QByteArray bytes = text.toUtf8();
    // A short write skips the commit altogether, as the condition stops at its first true half,
    // and the target keeps its old content.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        addError(QStringLiteral("scorefile Write error!"));
        return m_model;
    }
    if (written)
        *written = true;
    return m_model;
}

QString kuvoToMxml_class::buildDocument()
{
    // Start from nothing, so that a second call does not append to the text or the open names of
    // the first.
    m_buffer.clear();
    m_open.clear();
    // The writer lives on the stack and m_writer merely borrows it. The pointer is set to null
    // before the function ends, so that it never outlives its target.
    QXmlStreamWriter writer(&m_buffer);
    m_writer = &writer;
    m_writer->setAutoFormatting(true);
    m_writer->setAutoFormattingIndent(4);
    m_writer->writeStartDocument(QStringLiteral("1.0"));
    open(QStringLiteral("score-partwise"));
    m_writer->writeAttribute(QStringLiteral("version"), QStringLiteral("3.1"));
    writeHeader();
    writePartList();
    for (auto part = m_model.parts.cbegin(); part != m_model.parts.cend(); ++part) {
        m_partKey = part.key();
        writePart(part.value());
    }
    // Clears the position, or an error raised after the loop would be blamed on the last part.
    m_partKey = m_measureKey = m_elementKey = -1;
    close(QStringLiteral("score-partwise"));
    m_writer->writeEndDocument();
    // Must be read before the pointer is dropped; writeFile decides by this flag whether the text
    // may be saved.
    m_writerError = m_writer->hasError();
    m_writer = nullptr;
    return m_buffer;
}

void kuvoToMxml_class::writeHeader()
{
    textElement(QStringLiteral("movement-title"), m_model.movementTitle.text);

    open(QStringLiteral("defaults"));
    open(QStringLiteral("scaling"));
    // Six significant digits hide the rounding of the float: the text is "6.35" and not a long
    // tail of digits.
    textElement(QStringLiteral("millimeters"), QString::number(double(6.35f), 'g', 6));
    textElement(QStringLiteral("tenths"), QStringLiteral("40"));
    close(QStringLiteral("scaling"));
    open(QStringLiteral("page-layout"));
    textElement(QStringLiteral("page-height"), m_model.pageHeight.text);
    textElement(QStringLiteral("page-width"), m_model.pageWidth.text);
    open(QStringLiteral("page-margins"));
    // Has to come before the margins, because the writer accepts attributes only while the start
    // tag is open.
    m_writer->writeAttribute(QStringLiteral("type"), m_model.pageMarginsType.text);
    textElement(QStringLiteral("left-margin"), m_model.leftMargin.text);
    textElement(QStringLiteral("right-margin"), m_model.rightMargin.text);
    textElement(QStringLiteral("top-margin"), m_model.topMargin.text);
    textElement(QStringLiteral("bottom-margin"), m_model.bottomMargin.text);
    close(QStringLiteral("page-margins"));
    close(QStringLiteral("page-layout"));
    close(QStringLiteral("defaults"));

    // Credits stand on the first page: title and subtitle centred, the
    // composer on the right beside the line that follows it.
    const int creditX = 130;
    // Both positions are measured in tenths from the page size. A page 1200 wide and 1700 high
    // gives a right position of 1050 and a first line at 1650. A size that is no number counts as
    // 0.
    const int creditRight = int(m_model.pageWidth.text.toFloat() - 150);
    int creditY = int(m_model.pageHeight.text.toFloat() - 50);
    // Same order as creditTypes. Pointers avoid copying the values.
    const MxmlValue *values[] = {&m_model.movementTitle, &m_model.subtitle,    &m_model.composer,
                                 &m_model.lyricist,      &m_model.maqam,       &m_model.usul,
                                 &m_model.author,        &m_model.description, &m_model.keywords};
    for (int i = 0; i < 9; ++i) {
        // An absent credit takes no room: the step down comes at the end of the loop, so the next
        // credit moves up to its line.
        if (values[i]->isEmpty())
            continue;
        const QString &type = creditTypes[i];
        open(QStringLiteral("credit"));
        m_writer->writeAttribute(QStringLiteral("page"), QStringLiteral("1"));
        textElement(QStringLiteral("credit-type"), type);
        open(QStringLiteral("credit-words"));
        // With a right position of 1050, title and subtitle get 525, the composer 1050 and the
        // rest 130.
        const int x = i < 2 ? creditRight / 2 : (i == 2 ? creditRight : creditX);
        m_writer->writeAttribute(QStringLiteral("default-x"), QString::number(x));
        m_writer->writeAttribute(QStringLiteral("default-y"), QString::number(creditY));
        m_writer->writeAttribute(QStringLiteral("font-size"),
                                 i == 0 ? QStringLiteral("18") : QStringLiteral("10"));
        m_writer->writeCharacters(values[i]->text);
        close(QStringLiteral("credit-words"));
        close(QStringLiteral("credit"));
        // The composer does not move the position, so the next credit shares its line on the left.
        // From 1650 the title leads to 1617 (1617.6 cut off), the subtitle to 1599, and both
        // composer and lyricist stand at 1599.
        if (i != 2)
            creditY = int(creditY - (i == 0 ? 32.4 : 18.0));
    }
}

void kuvoToMxml_class::writePartList()
{
    open(QStringLiteral("part-list"));
    // qAsConst keeps the range loop from detaching a shared container of the non-const model.
    for (const MxmlScorePartRecord &part : qAsConst(m_model.partList)) {
        open(QStringLiteral("score-part"));
        m_writer->writeAttribute(QStringLiteral("id"), part.id.text);
        open(QStringLiteral("part-name"));
        if (!part.printObject.isEmpty())
            m_writer->writeAttribute(QStringLiteral("print-object"), part.printObject.text);
        m_writer->writeCharacters(part.partName.text);
        close(QStringLiteral("part-name"));
        optionalTextElement(QStringLiteral("part-abbreviation"), part.partAbbreviation.text);
        textElement(QStringLiteral("group"), part.group.text);
        // Name and sound are kept on the part, so several instruments of one part differ only in
        // their id.
        for (const MxmlScoreInstrumentRecord &instrument : part.instruments) {
            open(QStringLiteral("score-instrument"));
            m_writer->writeAttribute(QStringLiteral("id"), instrument.id.text);
            textElement(QStringLiteral("instrument-name"), part.instrumentName.text);
            optionalTextElement(QStringLiteral("instrument-sound"), part.instrumentSound.text);
            close(QStringLiteral("score-instrument"));
        }
        close(QStringLiteral("score-part"));
    }
    close(QStringLiteral("part-list"));
}

void kuvoToMxml_class::writePart(const MxmlPartRecord &part)
{
    // Nothing carries over from one part to the next. The comparison texts for key and time
    // contain separators even when their values are empty, so they differ from these cleared
    // strings and the first measure with elements writes both.
    m_lastKey.clear();
    m_lastTime.clear();
    m_lastClefs.clear();
    m_lastDivisions.clear();
    m_lastRepeat.clear();
    open(QStringLiteral("part"));
    m_writer->writeAttribute(QStringLiteral("id"), part.id.text);
    bool first = true;
    for (auto measure = part.measures.cbegin(); measure != part.measures.cend(); ++measure) {
        m_measureKey = measure.key();
        writeMeasure(measure.value(), first);
        first = false;
    }
    // The part key stays, since the close below still belongs to this part.
    m_measureKey = m_elementKey = -1;
    close(QStringLiteral("part"));
}

// first is true for the opening measure of a part only, the one place where the top system
// distance is written.
void kuvoToMxml_class::writeMeasure(const MxmlMeasureRecord &measure, bool first)
{
    open(QStringLiteral("measure"));
    m_writer->writeAttribute(QStringLiteral("number"), measure.number.text);
    if (first && m_model.topSystemDistance.text.toFloat() > 0) {
        open(QStringLiteral("print"));
        open(QStringLiteral("system-layout"));
        textElement(QStringLiteral("top-system-distance"), m_model.topSystemDistance.text);
        close(QStringLiteral("system-layout"));
        close(QStringLiteral("print"));
    }
    bool multiStaff = false;
    // The attributes of the first element speak for the whole measure. A measure without elements
    // writes none and leaves the remembered ones as they are, so the next measure is compared with
    // the last one that had elements.
    if (!measure.elements.isEmpty()) {
        const MxmlAttributesRecord &attributes = measure.elements.first().attributes;
        multiStaff = attributes.staves.text.toInt() > 1;
        writeAttributes(attributes);
    }
    // Side 1 goes before the notes and side 2 after them, whichever element of the measure holds
    // the barline.
    writeBarlines(measure, 1);
    for (auto element = measure.elements.cbegin(); element != measure.elements.cend(); ++element) {
        m_elementKey = element.key();
        writeDirections(element.value(), 1);
        writeNote(element.value(), multiStaff, measure.elements.size() == 1);
        // After the note and before the backup: a mark after the last note
        // of a voice belongs to the end of the measure.
        writeDirections(element.value(), 2);
        // A backup moves the reader's time position back by this duration, so that what follows
        // can start earlier in the measure, as a second voice does. A position of 0 or less would
        // move nothing and writes no element.
        if (element->backup && element->backupPosition > 0) {
            open(QStringLiteral("backup"));
            textElement(QStringLiteral("duration"), QString::number(element->backupPosition));
            close(QStringLiteral("backup"));
        }
    }
    m_elementKey = -1;
    writeBarlines(measure, 2);
    close(QStringLiteral("measure"));
}

void kuvoToMxml_class::writeAttributes(const MxmlAttributesRecord &attributes)
{
    const MxmlKeyRecord &key = attributes.key;
    // A text that stands for the whole key and makes the comparison one step: fifths "2", tuning 5
    // and mode "major" give "2|5|major". The full name of the tuning is not part of it, so a new
    // name under the same id does not cause the key to be written again. A value added to writeKey
    // belongs here too.
    QString keyText = key.fifths.text + QLatin1Char('|') + key.tuningId + QLatin1Char('|') + key.mode.text;
    for (const MxmlKeyStepRecord &step : key.steps)
        keyText += QLatin1Char('|') + step.step.text + step.alter.text + step.accidental.text;
    const QString timeText = attributes.beats.text + QLatin1Char('/') + attributes.beatType.text;
    // Clefs and staff lines share one text, as in "G2;F4;5;5;" for two staves. A change in either
    // therefore writes the whole clef block again.
    QString clefText;
    for (const MxmlTripleRecord &clef : attributes.clefs)
        clefText += clef.second.text + clef.third.text + QLatin1Char(';');
    for (const MxmlStaffDetailsRecord &details : attributes.staffDetails)
        clefText += details.lines.text + QLatin1Char(';');
    const bool keyChanged = keyText != m_lastKey;
    const bool timeChanged = timeText != m_lastTime;
    const bool clefsChanged = clefText != m_lastClefs;
    const bool divisionsChanged = attributes.divisions.text != m_lastDivisions;
    // A measure repeat lasts until a measure stops it.
    const QString repeat = attributes.measureRepeatText.text;
    const bool repeatChanged = repeat != m_lastRepeat;
    // Remembered before the early return and before any output, so that the next measure compares
    // with this one whatever is written here.
    m_lastKey = keyText;
    m_lastTime = timeText;
    m_lastClefs = clefText;
    m_lastDivisions = attributes.divisions.text;
    m_lastRepeat = repeat;
    if (!keyChanged && !timeChanged && !clefsChanged && !divisionsChanged && !repeatChanged)
        return;

    open(QStringLiteral("attributes"));
    if (divisionsChanged)
        textElement(QStringLiteral("divisions"), attributes.divisions.text);
    if (keyChanged)
        writeKey(key);
    if (timeChanged) {
        open(QStringLiteral("time"));
        textElement(QStringLiteral("beats"), attributes.beats.text);
        textElement(QStringLiteral("beat-type"), attributes.beatType.text);
        close(QStringLiteral("time"));
    }
    // The number of staves is not compared by itself; it goes along with new clefs or divisions,
    // and a single staff needs no element.
    if (attributes.staves.text.toInt() > 1 && (clefsChanged || divisionsChanged))
        textElement(QStringLiteral("staves"), attributes.staves.text);
    if (clefsChanged) {
        // The number tells which staff a clef belongs to, and with one clef there is nothing to
        // tell apart.
        const bool numbered = attributes.clefs.size() > 1;
        for (const MxmlTripleRecord &clef : attributes.clefs) {
            open(QStringLiteral("clef"));
            if (numbered)
                m_writer->writeAttribute(QStringLiteral("number"), clef.first.text);
            textElement(QStringLiteral("sign"), clef.second.text);
            // A percussion clef does not sit on a particular line, so none is given.
            if (clef.second.text != QLatin1String("percussion"))
                textElement(QStringLiteral("line"), clef.third.text);
            close(QStringLiteral("clef"));
        }
        const bool detailsNumbered = attributes.staffDetails.size() > 1;
        for (const MxmlStaffDetailsRecord &details : attributes.staffDetails) {
            if (details.lines.text == QLatin1String("5"))
                continue;
            open(QStringLiteral("staff-details"));
            if (detailsNumbered)
                m_writer->writeAttribute(QStringLiteral("number"), details.number.text);
            textElement(QStringLiteral("staff-lines"), details.lines.text);
            close(QStringLiteral("staff-details"));
        }
    }
    // Measures with the texts "", "2", "2" and "" write nothing, a start with 2, nothing, and a
    // stop without text.
    if (repeatChanged) {
        open(QStringLiteral("measure-style"));
        open(QStringLiteral("measure-repeat"));
        m_writer->writeAttribute(QStringLiteral("type"),
                                 repeat.isEmpty() ? QStringLiteral("stop") : QStringLiteral("start"));
        m_writer->writeCharacters(repeat);
        close(QStringLiteral("measure-repeat"));
        close(QStringLiteral("measure-style"));
    }
    close(QStringLiteral("attributes"));
}

void kuvoToMxml_class::writeKey(const MxmlKeyRecord &key)
{
    open(QStringLiteral("key"));
    // Listed steps and a count of fifths are alternatives in a key element; when there are steps,
    // fifths and mode are not written.
    if (!key.steps.isEmpty()) {
        for (const MxmlKeyStepRecord &step : key.steps) {
            textElement(QStringLiteral("key-step"), step.step.text);
            textElement(QStringLiteral("key-alter"), step.alter.text);
            optionalTextElement(QStringLiteral("key-accidental"), step.accidental.text);
        }
    } else {
        textElement(QStringLiteral("fifths"),
                    key.fifths.text.isEmpty() ? QStringLiteral("0") : key.fifths.text);
        optionalTextElement(QStringLiteral("mode"), key.mode.text);
    }
    // Other readers skip a comment, so the tuning can travel without disturbing them. It is
    // written before the key closes, which ties it to this key.
    m_writer->writeComment(tuningComment(key.tuningId, key.tuningFullName));
    close(QStringLiteral("key"));
}

// The children follow the sequence of the schema, from grace and chord through pitch, duration,
// voice and type to notations and lyrics. Moving a block would give a file that a validating
// reader rejects.
void kuvoToMxml_class::writeNote(const ExportElementRecord &element, bool multiStaff, bool alone)
{
    open(QStringLiteral("note"));
    if (!element.printObject.isEmpty())
        m_writer->writeAttribute(QStringLiteral("print-object"), element.printObject.text);
    if (element.grace) {
        open(QStringLiteral("grace"));
        if (!element.graceSlash.isEmpty())
            m_writer->writeAttribute(QStringLiteral("slash"), element.graceSlash.text);
        close(QStringLiteral("grace"));
    }
    if (element.isChord && !element.rest)
        emptyElement(QStringLiteral("chord"));
    if (element.measureRest) {
        emptyElement(QStringLiteral("rest"));
        // Works because the empty rest tag is still open for attributes; the same holds for the
        // "no" below.
        m_writer->writeAttribute(QStringLiteral("measure"), QStringLiteral("yes"));
    } else if (element.rest) {
        emptyElement(QStringLiteral("rest"));
        // A reader takes a plain rest alone in its measure for a measure
        // rest, which would lose its value and dots.
        if (alone)
            m_writer->writeAttribute(QStringLiteral("measure"), QStringLiteral("no"));
    } else {
        open(QStringLiteral("pitch"));
        textElement(QStringLiteral("step"), element.pitch.first.text);
        optionalTextElement(QStringLiteral("alter"), element.pitch.second.text);
        textElement(QStringLiteral("octave"), element.pitch.third.text);
        close(QStringLiteral("pitch"));
    }
    // A grace note takes no time of its own in the measure, and MusicXML gives it no duration.
    if (!element.grace)
        textElement(QStringLiteral("duration"), element.duration.text);
    // This is the tie as it sounds. writeNotations writes the same value again as "tied", which is
    // the curve on the page.
    writeTies(QStringLiteral("tie"), element.tie.text);
    textElement(QStringLiteral("voice"), element.voice.text);
    // A measure rest fills its measure whatever the time signature, so type, dots and time
    // modification are left out.
    if (!element.measureRest)
        optionalTextElement(QStringLiteral("type"), element.type.text);
    for (int i = 0; i < element.dots && !element.measureRest; ++i)
        emptyElement(QStringLiteral("dot"));
    optionalTextElement(QStringLiteral("accidental"), element.accidental.text);
    const MxmlTimeModificationRecord &modification = element.timeModification;
    // Written for every note of a tuplet, even one of as many notes as it
    // replaces, so that the tuplet reads back with its numbers.
    if (!modification.actualNotes.isEmpty() && !modification.normalNotes.isEmpty() && !element.measureRest) {
        open(QStringLiteral("time-modification"));
        textElement(QStringLiteral("actual-notes"), modification.actualNotes.text);
        textElement(QStringLiteral("normal-notes"), modification.normalNotes.text);
        close(QStringLiteral("time-modification"));
    }
    if (!element.rest && !element.measureRest)
        optionalTextElement(QStringLiteral("stem"), element.stem.text);
    // In a part with one staff the number would say nothing.
    if (multiStaff)
        optionalTextElement(QStringLiteral("staff"), element.staff.text);
    for (const MxmlBeamRecord &beam : element.beams) {
        if (beam.number.isEmpty())
            continue;
        open(QStringLiteral("beam"));
        m_writer->writeAttribute(QStringLiteral("number"), beam.number.text);
        m_writer->writeCharacters(beam.value.text);
        close(QStringLiteral("beam"));
    }
    writeNotations(element);
    for (const MxmlLyricRecord &lyric : element.lyrics) {
        open(QStringLiteral("lyric"));
        m_writer->writeAttribute(QStringLiteral("number"), lyric.number.text);
        // A lyric without a syllabic counts as a whole word.
        textElement(QStringLiteral("syllabic"),
                    lyric.syllabic.isEmpty() ? QStringLiteral("single") : lyric.syllabic.text);
        textElement(QStringLiteral("text"), lyric.text.text);
        close(QStringLiteral("lyric"));
    }
    close(QStringLiteral("note"));
}

// Serves both "tie" and "tied". The value is searched for each word, so "start" gives one element,
// "stopstart" two and an empty value none.
void kuvoToMxml_class::writeTies(const QString &name, const QString &tie)
{
    // "stopstart" ends the tie that came in before it starts the next.
    for (const char *type : {"stop", "start"})
        if (tie.contains(QLatin1String(type))) {
            emptyElement(name);
            m_writer->writeAttribute(QStringLiteral("type"), QString::fromLatin1(type));
        }
}

void kuvoToMxml_class::writeNotations(const ExportElementRecord &element)
{
    const MxmlNotationsRecord &notations = element.notations;
    // Keeps an empty notations element out of the file. A new kind of notation has to be added to
    // this test as well, or a note that carries nothing else would lose it.
    if (element.tie.isEmpty() && notations.slurs.isEmpty() && notations.tuplets.isEmpty() &&
        notations.ornaments.isEmpty() && notations.articulations.isEmpty() &&
        notations.fermata.fermata.isEmpty() && notations.arpeggiate.arpeggiate.isEmpty())
        return;
    open(QStringLiteral("notations"));
    for (const MxmlTupletRecord &tuplet : notations.tuplets) {
        emptyElement(QStringLiteral("tuplet"));
        m_writer->writeAttribute(QStringLiteral("number"), tuplet.number.text);
        m_writer->writeAttribute(QStringLiteral("type"), tuplet.type.text);
    }
    writeTies(QStringLiteral("tied"), element.tie.text);
    for (const MxmlSlurRecord &slur : notations.slurs) {
        emptyElement(QStringLiteral("slur"));
        m_writer->writeAttribute(QStringLiteral("type"), slur.type.text);
        m_writer->writeAttribute(QStringLiteral("number"), slur.number.text);
        m_writer->writeAttribute(QStringLiteral("placement"), slur.placement.text);
    }
    if (!notations.ornaments.isEmpty()) {
        open(QStringLiteral("ornaments"));
        for (const MxmlOrnamentRecord &ornament : notations.ornaments) {
            // A tremolo carries its number of strokes as text, while the other ornaments are empty
            // elements.
            if (ornament.name.text == QLatin1String("tremolo")) {
                open(QStringLiteral("tremolo"));
                m_writer->writeAttribute(QStringLiteral("type"), QStringLiteral("single"));
                m_writer->writeCharacters(ornament.value.text);
                close(QStringLiteral("tremolo"));
                continue;
            }
            // The name from the model becomes the tag itself, so it has to be a valid MusicXML
            // ornament name; the articulations below work the same way.
            emptyElement(ornament.name.text);
            if (!ornament.placement.isEmpty())
                m_writer->writeAttribute(QStringLiteral("placement"), ornament.placement.text);
        }
        close(QStringLiteral("ornaments"));
    }
    if (!notations.articulations.isEmpty()) {
        open(QStringLiteral("articulations"));
        for (const MxmlArticulationRecord &articulation : notations.articulations) {
            emptyElement(articulation.name.text);
            if (!articulation.placement.isEmpty())
                m_writer->writeAttribute(QStringLiteral("placement"), articulation.placement.text);
        }
        close(QStringLiteral("articulations"));
    }
    if (!notations.fermata.fermata.isEmpty()) {
        emptyElement(QStringLiteral("fermata"));
        if (!notations.fermata.type.isEmpty())
            m_writer->writeAttribute(QStringLiteral("type"), notations.fermata.type.text);
    }
    if (!notations.arpeggiate.arpeggiate.isEmpty()) {
        emptyElement(QStringLiteral("arpeggiate"));
        if (!notations.arpeggiate.direction.isEmpty())
            m_writer->writeAttribute(QStringLiteral("direction"), notations.arpeggiate.direction.text);
    }
    close(QStringLiteral("notations"));
}

// Called twice for each element, with 1 before its note and 2 after it; a direction with another
// position is not written.
void kuvoToMxml_class::writeDirections(const ExportElementRecord &element, int position)
{
    for (const MxmlDirectionRecord &direction : element.directions) {
        if (direction.position != position)
            continue;
        // Each set becomes a direction of its own, and placement, offset, staff and sounds are
        // repeated for it.
        for (const ExportDirectionSet &set : direction.directionTypes) {
            const bool metronome =
                !set.beatUnit.isEmpty() || !set.perMinute.isEmpty() || set.beatUnitDots > 0;
            // Must cover the same cases as the chain below, otherwise a set would open a
            // direction-type with nothing in it.
            const bool content = !set.wordsText.isEmpty() || !set.dynamics.value.isEmpty() ||
                                 !set.wedgeType.value.isEmpty() || !set.segno.isEmpty() ||
                                 !set.coda.isEmpty() || metronome;
            if (!content)
                continue;
            open(QStringLiteral("direction"));
            if (!direction.placement.isEmpty())
                m_writer->writeAttribute(QStringLiteral("placement"), direction.placement.text);
            open(QStringLiteral("direction-type"));
            // The first match wins, so a set yields one kind of mark: words come before segno,
            // coda, dynamics, wedge and metronome, in that order. Marks that should appear
            // together need separate sets.
            if (!set.wordsText.isEmpty()) {
                open(QStringLiteral("words"));
                if (!set.wordsDefaultX.isEmpty() && set.wordsDefaultX.text != QLatin1String("0"))
                    m_writer->writeAttribute(QStringLiteral("default-x"), set.wordsDefaultX.text);
                if (!set.wordsDefaultY.isEmpty() && set.wordsDefaultY.text != QLatin1String("0"))
                    m_writer->writeAttribute(QStringLiteral("default-y"), set.wordsDefaultY.text);
                m_writer->writeCharacters(set.wordsText.text);
                close(QStringLiteral("words"));
            } else if (!set.segno.isEmpty()) {
                emptyElement(QStringLiteral("segno"));
            } else if (!set.coda.isEmpty()) {
                emptyElement(QStringLiteral("coda"));
            } else if (!set.dynamics.value.isEmpty()) {
                open(QStringLiteral("dynamics"));
                // The dynamic is a tag and not text: "mf" becomes an empty mf element inside
                // dynamics.
                emptyElement(set.dynamics.value.text);
                close(QStringLiteral("dynamics"));
            } else if (!set.wedgeType.value.isEmpty()) {
                emptyElement(QStringLiteral("wedge"));
                m_writer->writeAttribute(QStringLiteral("type"), set.wedgeType.value.text);
                m_writer->writeAttribute(QStringLiteral("number"), set.wedgeNumber.text);
            } else if (metronome) {
                open(QStringLiteral("metronome"));
                textElement(QStringLiteral("beat-unit"), set.beatUnit.text);
                for (int i = 0; i < set.beatUnitDots; ++i)
                    emptyElement(QStringLiteral("beat-unit-dot"));
                textElement(QStringLiteral("per-minute"), set.perMinute.text);
                close(QStringLiteral("metronome"));
            }
            close(QStringLiteral("direction-type"));
            optionalTextElement(QStringLiteral("offset"), direction.offset.text);
            // A direction without a staff belongs to the first one, so only the others are named.
            if (!element.staff.isEmpty() && element.staff.text != QLatin1String("1"))
                textElement(QStringLiteral("staff"), element.staff.text);
            for (const MxmlSoundRecord &sound : direction.sounds) {
                if (sound.value.value.isEmpty())
                    continue;
                emptyElement(QStringLiteral("sound"));
                m_writer->writeAttribute(QStringLiteral("tempo"), sound.value.value.text);
            }
            close(QStringLiteral("direction"));
        }
    }
}

// The side is the key under which an element stores its barline. The whole measure is searched,
// and if several elements hold one for the same side, each is written.
void kuvoToMxml_class::writeBarlines(const MxmlMeasureRecord &measure, int side)
{
    for (const ExportElementRecord &element : measure.elements) {
        const auto barline = element.barlines.constFind(side);
        if (barline == element.barlines.constEnd())
            continue;
        open(QStringLiteral("barline"));
        if (!barline->location.isEmpty())
            m_writer->writeAttribute(QStringLiteral("location"), barline->location.text);
        optionalTextElement(QStringLiteral("bar-style"), barline->barStyle.value.text);
        // An ending needs both a type and a number above 0; text that is not a whole number
        // converts to 0 and writes no ending.
        if (!barline->endingType.isEmpty() && barline->endingNumber.text.toInt() > 0) {
            emptyElement(QStringLiteral("ending"));
            m_writer->writeAttribute(QStringLiteral("number"), barline->endingNumber.text);
            m_writer->writeAttribute(QStringLiteral("type"), barline->endingType.text);
        }
        if (!barline->repeatDirection.isEmpty()) {
            emptyElement(QStringLiteral("repeat"));
            m_writer->writeAttribute(QStringLiteral("direction"), barline->repeatDirection.text);
        }
        close(QStringLiteral("barline"));
    }
}

} // namespace NObjects
