/*
 * Writes the score XML for the preview of one usul by copying a template and filling it in.
 * Elements of the template pass straight from reader to writer, with the timbre, title and
 * subtitle replaced on the way. Once the staves element has been closed, the generated bars
 * follow, and after them the texts that name the components. Bars and chords draw their reference
 * numbers from one running counter, and labels are collected while chords are written, so the
 * texts can only come after the bars. The methods that open an element often leave it open for
 * their caller to fill and close.
 */
#include "archive/usulpreviewwriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QXmlStreamReader>

#include "kit/messagereporter.h"

namespace {

const char *const cMajorTuning = "{7da650d3-4cd2-4a48-ae71-f380792fd918}";
const char *const noAccidental = "{00000000-0000-0000-0000-000000000000}";
const char *const labelFont = "Georgia,8,-1,5,50,0,0,0,0,0,Normal";

QString decimalText(qint64 value)
{
    return QString::number(value);
}

} // namespace

// A level index that is not in the map yields an empty entry and so no strokes, which build turns
// into one empty bar.
QMap<int, UsulStroke> UsulPreviewWriter::strokesFor(const Options &options)
{
    const UsulLevelPatterns entry = options.usul.levelPatterns.value(options.levelIndex);
    return options.embellished ? entry.embellishedStrokes : entry.basicStrokes;
}

// The result is the whole document as text, or a null string after an error message when the
// template is not well-formed XML.
QString UsulPreviewWriter::build(const QByteArray &templateBytes, bool treble, const Options &options)
{
    m_options = options;
    QString source = QString::fromUtf8(templateBytes);
    // Anything from the first null character on is cut off, because XML does not allow that
    // character and the reader would stop with an error.
    const int nul = source.indexOf(QChar(0));
    if (nul >= 0)
        source.truncate(nul);
    QXmlStreamReader reader(source);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    m_writer.setDevice(&buffer);
    m_writer.setAutoFormatting(false);
    // The counters and labels start afresh, so each build numbers its elements alike and no label
    // points to a chord of an earlier score.
    m_reference = 100000001;
    m_labelCounter = 0;
    m_labels.clear();

    const QMap<int, UsulStroke> strokes = strokesFor(options);
    bool inTitle = false;
    bool inSubtitle = false;
    bool stavesSeen = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString name = reader.name().toString();
            m_writer.writeStartElement(name);
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                QString value = attribute.value().toString();
                if (name == QLatin1String("staff") && attribute.name() == QLatin1String("timbre"))
                    value = options.kudum ? QStringLiteral("kudum") : QStringLiteral("bendir");
                m_writer.writeAttribute(attribute.name().toString(), value);
            }
            inTitle = inTitle || name == QLatin1String("title");
            inSubtitle = inSubtitle || name == QLatin1String("subtitle");
            stavesSeen = stavesSeen || name == QLatin1String("staves");
            break;
        }
        case QXmlStreamReader::EndElement: {
            // The staves element is closed before the bars are written, which makes the bars its
            // sibling and not its child.
            m_writer.writeEndElement();
            const QStringRef name = reader.name();
            if (name == QLatin1String("title"))
                inTitle = false;
            else if (name == QLatin1String("subtitle"))
                inSubtitle = false;
            else if (name == QLatin1String("staves") && stavesSeen) {
                openElement(QStringLiteral("bars"));
                // An empty pattern takes the whole-cycle path even when component bars are asked
                // for, since only that path writes a bar without strokes.
                if (options.wholeCycle || strokes.isEmpty())
                    writeWholeCycleBar(treble, strokes);
                else
                    writeComponentBars(treble, strokes);
                closeElement(QStringLiteral("bars"));
                writeFloatingTexts();
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // Blank text is dropped, and the title and subtitle are written only in place of text
            // found in the template. A template with an empty title element would therefore get no
            // usul name.
            if (reader.isWhitespace())
                break;
            if (inTitle)
                m_writer.writeCharacters(
                    options.usul.name +
                    QStringLiteral(" (%1/%2)").arg(options.usul.beats).arg(options.levelValue));
            else if (inSubtitle)
                m_writer.writeCharacters(options.levelName.isEmpty() ? QStringLiteral(" ")
                                                                     : options.levelName);
            else
                m_writer.writeCharacters(reader.text().toString());
            break;
        default:
            break;
        }
    }
    // The buffer and its bytes are local to this call, so the writer, which outlives them, must
    // let go of the device before returning.
    buffer.close();
    m_writer.setDevice(nullptr);
    if (reader.hasError()) {
        MessageReporter::critical(nullptr,
                                  QCoreApplication::translate("UsulDialog", "empty_score.xml can not read!"));
        return QString();
    }
    return QString::fromUtf8(bytes);
}

// The map serves as a stack of the generated elements, with the highest key on top. Template
// elements are not entered in it, because build writes them directly.
void UsulPreviewWriter::openElement(const QString &name)
{
    m_openElements.insert(m_openCounter++, name);
    m_writer.writeStartElement(name);
}

// The name is a check on the nesting: it must be the element opened last. The freed key becomes
// the counter again, so keys stay dense. On a mismatch a warning is shown and the stack is kept,
// yet the writer still closes its innermost element.
void UsulPreviewWriter::closeElement(const QString &name)
{
    if (!m_openElements.isEmpty() && m_openElements.last() == name) {
        m_openCounter = m_openElements.lastKey();
        m_openElements.remove(m_openCounter);
    } else {
        MessageReporter::warning(
            nullptr,
            QCoreApplication::translate("UsulDialog", "No last node found to close! (Elements update)"));
    }
    m_writer.writeEndElement();
}

// Leaves the bar open, so voices can be written into it; the caller closes it.
void UsulPreviewWriter::writeBarHeader(const QString &clefType, const QString &clefLevel)
{
    openElement(QStringLiteral("bar"));
    m_writer.writeAttribute(QStringLiteral("ref"), decimalText(m_reference++));
    m_writer.writeAttribute(QStringLiteral("clef-type"), clefType);
    m_writer.writeAttribute(QStringLiteral("clef-level"), clefLevel);
    m_writer.writeAttribute(QStringLiteral("tuning"), QLatin1String(cMajorTuning));
    m_writer.writeAttribute(QStringLiteral("bar-repeats"), QStringLiteral("0"));
}

// Decides the repeat lines from the group's place. With a count of 3, index 0 starts with a repeat
// line, index 1 has single lines and index 2 ends with a repeat line. Passing -1 for both gives a
// lone group with repeat lines on both sides. The group is left open.
void UsulPreviewWriter::openBarGroup(int beatNumber, int beatValue, int count, int index)
{
    openElement(QStringLiteral("bargroup"));
    m_writer.writeAttribute(QStringLiteral("beatnumber"), decimalText(beatNumber));
    m_writer.writeAttribute(QStringLiteral("beatvalue"), decimalText(beatValue));
    m_writer.writeAttribute(QStringLiteral("ending"), QStringLiteral("0"));
    m_writer.writeAttribute(QStringLiteral("start-line"),
                            index == 0 || index == -1 ? QStringLiteral("repeat") : QStringLiteral("single"));
    m_writer.writeAttribute(QStringLiteral("end-line"), count == index + 1 || count == -1
                                                            ? QStringLiteral("repeat")
                                                            : QStringLiteral("single"));
    m_writer.writeAttribute(QStringLiteral("line-break"), QStringLiteral("no"));
    m_writer.writeAttribute(QStringLiteral("optionalloopflag"), QStringLiteral("1"));
}

void UsulPreviewWriter::openVoice(int id)
{
    openElement(QStringLiteral("voice"));
    m_writer.writeAttribute(QStringLiteral("id"), decimalText(id));
}

void UsulPreviewWriter::writeChord(int value, bool visible, int dots, bool firstVoice,
                                   const UsulStroke &stroke, bool withLabel)
{
    // The label has to take m_reference before the chord uses it and moves it on; that way the
    // text is linked to this very chord. Only the first voice adds labels, or each name would
    // appear twice.
    if (!stroke.componentName.isEmpty() && firstVoice && withLabel)
        m_labels.insert(m_labelCounter++, PendingFloatText{m_reference, stroke.componentName});
    openElement(QStringLiteral("chord"));
    const QString no = QStringLiteral("no");
    const QString yes = QStringLiteral("yes");
    const QString zero = QStringLiteral("0");
    const QString autoWord = QStringLiteral("auto");
    // Attributes have to be written before any child or text, as the stream writer accepts them
    // only right after the start of the element. The chord stays open for its note and lyrics.
    m_writer.writeAttribute(QStringLiteral("ref"), decimalText(m_reference++));
    m_writer.writeAttribute(QStringLiteral("stem"), autoWord);
    m_writer.writeAttribute(QStringLiteral("value"), decimalText(value));
    m_writer.writeAttribute(QStringLiteral("dot"), decimalText(dots));
    m_writer.writeAttribute(QStringLiteral("grace"), no);
    m_writer.writeAttribute(QStringLiteral("grace-before"), yes);
    m_writer.writeAttribute(QStringLiteral("grace-slash"), yes);
    m_writer.writeAttribute(QStringLiteral("tremolo"), zero);
    m_writer.writeAttribute(QStringLiteral("breaks-beam"), no);
    m_writer.writeAttribute(QStringLiteral("beam-dir"), autoWord);
    m_writer.writeAttribute(QStringLiteral("global-x-offset"), zero);
    m_writer.writeAttribute(QStringLiteral("local-x-offset"), zero);
    m_writer.writeAttribute(QStringLiteral("visible"), visible ? yes : no);
}

void UsulPreviewWriter::writeNote(int level, bool tied)
{
    openElement(QStringLiteral("note"));
    m_writer.writeAttribute(QStringLiteral("level"), decimalText(level));
    m_writer.writeAttribute(QStringLiteral("accidental"), QLatin1String(noAccidental));
    m_writer.writeAttribute(QStringLiteral("tied"), tied ? QStringLiteral("yes") : QStringLiteral("no"));
    closeElement(QStringLiteral("note"));
}

void UsulPreviewWriter::writeLyrics(const QString &text)
{
    openElement(QStringLiteral("lyrics"));
    m_writer.writeAttribute(QStringLiteral("font"), QLatin1String(labelFont));
    m_writer.writeCharacters(text);
    closeElement(QStringLiteral("lyrics"));
}

void UsulPreviewWriter::writeTempo(int beat, int dot, int value)
{
    openElement(QStringLiteral("tempo"));
    m_writer.writeAttribute(QStringLiteral("beat"), decimalText(beat));
    m_writer.writeAttribute(QStringLiteral("dot"), decimalText(dot));
    m_writer.writeAttribute(QStringLiteral("value"), decimalText(value));
    closeElement(QStringLiteral("tempo"));
}

// Every stroke sounds in the voice of its hand (both for "X") and is a
// hidden rest of the same length in the other; a count-5 stroke is a note
// tied to a dotted one.
void UsulPreviewWriter::writeVoiceStroke(const UsulStroke &stroke, int voice, bool withLabels)
{
    // Voice 0 belongs to hand R and is drawn at level 2, voice 1 to hand L at level 0. Hand X is
    // visible in both.
    const bool upper = voice == 0;
    const bool visible = stroke.hand == QLatin1String("X") || stroke.hand == QLatin1String(upper ? "R" : "L");
    const int level = upper ? 2 : 0;
    openVoice(voice);
    // A tied stroke puts its dot on the second chord. With denominator 8 that makes 1/8 tied to
    // 3/16, together the 5/16 that UsulStroke::length reports.
    writeChord(stroke.denominator, visible, stroke.tiedExtension ? 0 : stroke.dots, upper, stroke,
               withLabels && stroke.startsComponent);
    if (visible) {
        writeNote(level, stroke.tiedExtension);
        writeLyrics(stroke.syllable);
    }
    closeElement(QStringLiteral("chord"));
    if (stroke.tiedExtension) {
        // The second half of the tie carries neither label nor syllable, so both appear once per
        // stroke. In the silent voice it is written too, hidden, to keep the two voices equally
        // long.
        writeChord(stroke.denominator, visible, stroke.dots, false, stroke, false);
        if (visible)
            writeNote(level, false);
        closeElement(QStringLiteral("chord"));
    }
    closeElement(QStringLiteral("voice"));
}

// With treble set, a treble bar is opened and closed at once ahead of the neutral bar. Only the
// neutral bar stays open and receives the strokes.
void UsulPreviewWriter::writeBarHeaders(bool treble)
{
    if (treble) {
        writeBarHeader(QStringLiteral("treble"), QStringLiteral("2"));
        closeElement(QStringLiteral("bar"));
    }
    writeBarHeader(QStringLiteral("neutral"), QStringLiteral("1"));
}

// The whole usul goes into a single group with repeat lines on both sides, and without component
// labels.
void UsulPreviewWriter::writeWholeCycleBar(bool treble, const QMap<int, UsulStroke> &strokes)
{
    openElement(QStringLiteral("line"));
    openBarGroup(m_options.usul.beats, m_options.levelValue, -1, -1);
    // Without strokes the cycle is one empty bar, so that the score stays whole.
    if (strokes.isEmpty()) {
        writeTempo(m_options.levelValue, 0, m_options.tempo);
        writeBarHeaders(treble);
    }
    for (auto stroke = strokes.cbegin(); stroke != strokes.cend(); ++stroke) {
        // The tempo belongs to the group and must be written before the bar is opened, so both
        // wait for the first stroke, whose note value is the tempo's beat.
        if (stroke.key() == 0) {
            writeTempo(stroke->denominator, 0, m_options.tempo);
            writeBarHeaders(treble);
        }
        writeVoiceStroke(*stroke, 0, false);
        writeVoiceStroke(*stroke, 1, false);
    }
    closeElement(QStringLiteral("bar"));
    closeElement(QStringLiteral("bargroup"));
    closeElement(QStringLiteral("line"));
}

// Gives each component its own bar group, steered by the start and end flags that
// UsulLibrary::validate put on the strokes. A stroke may carry both flags and then fills a bar
// alone.
void UsulPreviewWriter::writeComponentBars(bool treble, const QMap<int, UsulStroke> &strokes)
{
    const int count = m_options.usul.basicComponentsFilled;
    openElement(QStringLiteral("line"));
    bool barOpen = false;
    for (auto stroke = strokes.cbegin(); stroke != strokes.cend(); ++stroke) {
        if (stroke->startsComponent) {
            barOpen = true;
            openBarGroup(stroke->componentBeats, m_options.levelValue, count, stroke->componentIndex);
            // Only the first group carries a tempo, and it has to come between the opening of the
            // group and that of its bar.
            if (stroke.key() == 0)
                writeTempo(stroke->denominator, 0, m_options.tempo);
            writeBarHeaders(treble);
        }
        writeVoiceStroke(*stroke, 0, true);
        writeVoiceStroke(*stroke, 1, true);
        if (stroke->endsComponent) {
            barOpen = false;
            closeElement(QStringLiteral("bar"));
            closeElement(QStringLiteral("bargroup"));
        }
    }
    // A stroke that runs over its component's end leaves the last bar open
    // (the usuls the library flags): it ends with the cycle.
    if (barOpen) {
        closeElement(QStringLiteral("bar"));
        closeElement(QStringLiteral("bargroup"));
    }
    closeElement(QStringLiteral("line"));
}

// Writes the collected component names, each tied by its reference number to the chord that starts
// the component. The surrounding text element is written even when there are no labels, as for a
// whole cycle.
void UsulPreviewWriter::writeFloatingTexts()
{
    openElement(QStringLiteral("text"));
    for (const PendingFloatText &label : qAsConst(m_labels)) {
        openElement(QStringLiteral("float"));
        m_writer.writeAttribute(QStringLiteral("x"), QStringLiteral("-10"));
        m_writer.writeAttribute(QStringLiteral("y"), QStringLiteral("-10"));
        m_writer.writeAttribute(QStringLiteral("font"), QLatin1String(labelFont));
        m_writer.writeAttribute(QStringLiteral("linked-to"), decimalText(label.ref));
        m_writer.writeCharacters(label.text);
        closeElement(QStringLiteral("float"));
    }
    closeElement(QStringLiteral("text"));
}
