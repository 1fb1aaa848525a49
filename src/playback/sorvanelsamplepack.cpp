/*
 * Turns a compressed sample pack document into a pack in memory and back. Reading goes from load,
 * which inflates the bytes, to fromXml, which walks the elements once, reads each named sound file
 * and gives up the whole pack at the first refusal; writing goes from toXml to save. Instruments
 * carry no number in the document: their order is their index, so reading and writing must count
 * them alike. Records sit in the pack's map as raw pointers, so whoever receives a pack calls
 * deleteSamples before dropping it.
 */
#include "playback/sorvanelsamplepack.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtEndian>
#include <cstring>
#include <memory>

#include "score/sharedconstants.h"

namespace NSampler {

namespace {

// Larger sample files are no recording of the user's.
const qint64 largestSampleFile = qint64(512) * 1024 * 1024;

// Compares the local name, without any namespace prefix and in any case, so "Sample" and "sample"
// are the same element.
bool isNamed(const QXmlStreamReader &reader, const char *name)
{
    return reader.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A missing attribute or one that is no number gives 0. The generation and version checks in
// fromXml rely on this: 0 is below their minimum of 1.
int integer(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toInt();
}

// A missing attribute or any word other than "yes" counts as no.
bool isYes(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// A name that reaches outside the pack's folder: absolute, or through "..".
bool leavesTheFolder(const QString &fileName)
{
    // The backslash and the drive colon are tested by hand because Qt takes "\x" and "C:x" for
    // absolute only on some platforms or not at all, while a pack may be opened on any of them.
    if (QDir::isAbsolutePath(fileName) || fileName.startsWith(QLatin1Char('\\')) ||
        (fileName.size() > 1 && fileName.at(1) == QLatin1Char(':')))
        return true;
    // Splits at both kinds of slash and looks for a part that is exactly "..": "sub/../a.raw" is
    // caught, while "a..b.raw" is an ordinary name and passes.
    const QStringList parts = fileName.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    return parts.contains(QStringLiteral(".."));
}

// Raw little-endian floats; a last group of fewer than four bytes is padded
// with zero bytes.
QVector<float> floatsOf(const QByteArray &bytes)
{
    // Rounds up to whole floats: 10 bytes give (10 + 3) / 4 = 3 values, and the third group copies
    // only the 10 - 8 = 2 bytes that are left.
    QVector<float> values((bytes.size() + 3) / 4);
    for (int i = 0; i < values.size(); ++i) {
        char group[4] = {0, 0, 0, 0};
        memcpy(group, bytes.constData() + 4 * i, size_t(qMin(4, bytes.size() - 4 * i)));
        // The bytes go through an integer so that their order is right on a big-endian machine
        // too; the bits are then copied, not converted, into the float.
        const quint32 word = qFromLittleEndian<quint32>(group);
        memcpy(&values[i], &word, 4);
    }
    return values;
}

} // namespace

// These words are part of the document format: toXml writes them and loopModeFromString compares
// against them, so changing one makes existing packs lose their loops.
QString loopModeToString(int mode)
{
    switch (mode) {
    case 0:
        return QStringLiteral("none");
    case 1:
        return QStringLiteral("forward");
    case 2:
        return QStringLiteral("forward-backward");
    default:
        return QString();
    }
}

// Tries the three modes against loopModeToString, so the words stand in one place only. A caller
// that passes null for ok can't tell an unknown word from "none".
int loopModeFromString(const QString &text, bool *ok)
{
    for (int mode = 0; mode < 3; ++mode) {
        if (text.compare(loopModeToString(mode), Qt::CaseInsensitive) == 0) {
            if (ok)
                *ok = true;
            return mode;
        }
    }
    if (ok)
        *ok = false;
    return 0;
}

SorvanelSamplePack::SorvanelSamplePack(QObject *parent) : QObject(parent) {}

SorvanelSamplePack::~SorvanelSamplePack() = default;

// Inserts beside the existing records of the index instead of replacing them, as a multimap does.
// The pointer must stay valid as long as the pack is used.
void SorvanelSamplePack::addSample(int instrument, SampleRecord *record)
{
    samples.insert(instrument, record);
}

void SorvanelSamplePack::setInstrumentName(int instrument, const QString &text)
{
    instrumentNames.insert(instrument, text);
}

// The map keeps its entries, so this belongs at the very end of the pack's use: afterwards its
// pointers must not be followed, nor this called again.
void SorvanelSamplePack::deleteSamples()
{
    for (SampleRecord *record : qAsConst(samples))
        delete record;
}

// The first refusal ends the loop and becomes the error text. Until the last line the pack belongs
// to a unique_ptr, and each record to its own until it is accepted, so leaving early frees
// whatever was being built.
SorvanelSamplePack *SorvanelSamplePack::fromXml(const QString &text, const QString &folder, QString *error)
{
    auto pack = std::make_unique<SorvanelSamplePack>();
    QXmlStreamReader reader(text);
    int instrument = 0;
    QString refusal;
    while (!reader.atEnd() && refusal.isEmpty()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && isNamed(reader, "instrument")) {
            // Counted at the closing tag, so that the samples inside the element still see their
            // own instrument's index: the first instrument's samples get 0, the next one's 1.
            ++instrument;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (isNamed(reader, "samplepack")) {
            const int generation = integer(attributes, "generation");
            const int version = integer(attributes, "version");
            const bool known = attributes.value(QLatin1String("format"))
                                   .compare(SharedConstants::samplePackFormatName, Qt::CaseInsensitive) == 0;
            // Three outcomes: a wrong format name or a number below 1 is no pack at all,
            // generation 1 is read whatever its version, and generation 2 or more asks for a newer
            // program.
            if (generation < 1 || version < 1 || !known) {
                refusal = tr("Invalid sample pack format");
            } else if (generation == 1) {
                pack->author = attributes.value(QLatin1String("author")).toString();
                pack->description = attributes.value(QLatin1String("description")).toString();
                pack->name = attributes.value(QLatin1String("name")).toString();
            } else {
                refusal = tr("This sample pack requires a newer version of Kuvo.");
            }
        } else if (isNamed(reader, "instrument")) {
            // These entries must be in place before the samples of the element are read, since
            // each record takes its monophonic flag from them.
            pack->setInstrumentName(instrument, attributes.value(QLatin1String("name")).toString());
            pack->pitched.insert(instrument, isYes(attributes, "pitched"));
            pack->monophonic.insert(instrument, isYes(attributes, "monophonic"));
        } else if (isNamed(reader, "sample")) {
            auto record = std::make_unique<SampleRecord>();
            record->attack = integer(attributes, "attack");
            record->frequency = attributes.value(QLatin1String("frequency")).toFloat();
            record->level = integer(attributes, "level");
            record->loopEnd = integer(attributes, "loop-end");
            // With null for ok, an unknown loop word isn't refused: the sample is simply read as
            // one without a loop.
            record->loopMode =
                loopModeFromString(attributes.value(QLatin1String("loop-mode")).toString(), nullptr);
            record->loopStart = integer(attributes, "loop-start");
            record->release = integer(attributes, "release");
            record->monophonic = pack->monophonic.value(instrument, false);
            // Moves the reader on to the closing tag of the sample, so the attributes had to be
            // taken before. An element nested in the text is an error, which the check after the
            // loop turns into the refusal.
            record->fileName = reader.readElementText();
            if (reader.hasError())
                break;
            // Tested before the name is joined to the folder, so that no file outside it is even
            // opened.
            if (leavesTheFolder(record->fileName)) {
                refusal =
                    tr("The sound file \"%1\" named by this sample pack lies outside the pack's folder.")
                        .arg(record->fileName);
                break;
            }
            QFile file(folder + record->fileName);
            // The size is asked before readAll, so a file above the limit is turned down without
            // being brought into memory.
            if (!file.open(QIODevice::ReadOnly) || file.size() > largestSampleFile) {
                refusal = tr("The sound file \"%1\" referenced by this sample pack could not be accessed.")
                              .arg(record->fileName);
                break;
            }
            record->data = floatsOf(file.readAll());
            const int frames = record->frameCount();
            // Only looping samples have their loop points checked; with mode 0 the numbers are
            // kept as they came.
            const bool loops = record->loopMode == 1 || record->loopMode == 2;
            if (frames == 0) {
                refusal =
                    tr("The sound file \"%1\" of this sample pack holds no sound.").arg(record->fileName);
            } else if (loops && !(record->loopStart >= 0 && record->loopStart < record->loopEnd &&
                                  record->loopEnd < frames)) {
                refusal =
                    tr("The loop of the sound file \"%1\" lies outside its sound.").arg(record->fileName);
            } else {
                // Ownership passes to the pack only here, once the sound and its loop have been
                // accepted. A loop end is a frame index: with 1000 frames, 0 to 999 is accepted
                // and 0 to 1000 refused.
                pack->addSample(instrument, record.release());
            }
        }
    }
    // A refusal of our own says more than the parser's message and is kept; the parser's is used
    // for broken XML, including an empty text.
    if (refusal.isEmpty() && reader.hasError())
        refusal = reader.errorString();
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        // Must run before the unique_ptr frees the pack, since the pack's destructor leaves the
        // records alone.
        pack->deleteSamples();
        return nullptr;
    }
    return pack.release();
}

SorvanelSamplePack *SorvanelSamplePack::load(const QByteArray &content, const QString &folder, QString *error)
{
    // The inflater sets aside the length the first four bytes state, up to
    // 2 GB, before it reads a byte of the stream: a pack document is a few
    // kilobytes, and a length beyond any is no pack.
    constexpr quint32 longestDocument = 16 * 1024 * 1024;
    const auto *head = reinterpret_cast<const uchar *>(content.constData());
    // The length is stored big-endian: the bytes 0, 1, 0, 0 state 65536. Content too short to hold
    // it counts as 0 and fails later, as an empty document.
    const quint32 stated = content.size() < 4 ? 0
                                              : (quint32(head[0]) << 24) | (quint32(head[1]) << 16) |
                                                    (quint32(head[2]) << 8) | quint32(head[3]);
    // Goes through fromXml with no text, so that this case yields null and an error message like
    // every other refusal.
    if (stated > longestDocument)
        return fromXml(QString(), folder, error);
    return fromXml(QString::fromUtf8(qUncompress(content)), folder, error);
}

QString SorvanelSamplePack::toXml(const SorvanelSamplePack *pack)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writer.writeStartElement(QStringLiteral("samplepack"));
    writer.writeAttribute(QStringLiteral("format"), SharedConstants::samplePackFormatName);
    writer.writeAttribute(QStringLiteral("creator"), SharedConstants::productName + QLatin1Char(' ') +
                                                         SharedConstants::version +
                                                         QStringLiteral(" (Windows)"));
    writer.writeAttribute(QStringLiteral("generation"), QStringLiteral("1"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    writer.writeAttribute(QStringLiteral("name"), pack->name);
    writer.writeAttribute(QStringLiteral("author"), pack->author);
    writer.writeAttribute(QStringLiteral("description"), pack->description);
    // Every index up to the last one that has samples or a name, so that an
    // instrument without samples keeps the later ones at their indexes.
    int count = 0;
    // lastKey needs a map that isn't empty, and gives the highest index because the map is sorted.
    // Samples at 0 and 3 with names up to 1 give a count of 4, and 2 is written as an empty
    // instrument.
    if (!pack->samples.isEmpty())
        count = pack->samples.lastKey() + 1;
    if (!pack->instrumentNames.isEmpty())
        count = qMax(count, pack->instrumentNames.lastKey() + 1);
    auto yesNo = [](bool flag) { return flag ? QStringLiteral("yes") : QStringLiteral("no"); };
    for (int i = 0; i < count; ++i) {
        writer.writeStartElement(QStringLiteral("instrument"));
        writer.writeAttribute(QStringLiteral("name"), pack->instrumentNames.value(i));
        writer.writeAttribute(QStringLiteral("pitched"), yesNo(pack->pitched.value(i, false)));
        writer.writeAttribute(QStringLiteral("monophonic"), yesNo(pack->monophonic.value(i, false)));
        // The record added last comes first, so a pack read with samples A, B is written with B,
        // A.
        const QList<SampleRecord *> records = pack->samples.values(i);
        for (const SampleRecord *record : records) {
            writer.writeStartElement(QStringLiteral("sample"));
            // Six significant digits: 440.1234 is written as 440.123.
            writer.writeAttribute(QStringLiteral("frequency"),
                                  QString::number(double(record->frequency), 'g', 6));
            writer.writeAttribute(QStringLiteral("level"), QString::number(record->level));
            writer.writeAttribute(QStringLiteral("loop-mode"), loopModeToString(record->loopMode));
            // Loop points are left out when there is no loop; fromXml then reads them as 0 and
            // doesn't check them.
            if (record->loopMode == 1 || record->loopMode == 2) {
                writer.writeAttribute(QStringLiteral("loop-start"), QString::number(record->loopStart));
                writer.writeAttribute(QStringLiteral("loop-end"), QString::number(record->loopEnd));
            }
            writer.writeAttribute(QStringLiteral("attack"), QString::number(record->attack));
            writer.writeAttribute(QStringLiteral("release"), QString::number(record->release));
            // Escapes characters such as "&" in the name, which the reader turns back. Only the
            // name is stored; the sound itself stays in its file.
            writer.writeCharacters(record->fileName);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return text;
}

QByteArray SorvanelSamplePack::save(const SorvanelSamplePack *pack)
{
    // qCompress puts the uncompressed length in the first four bytes, the ones load examines, and
    // 9 is its strongest level.
    return qCompress(toXml(pack).toUtf8(), 9);
}

} // namespace NSampler
