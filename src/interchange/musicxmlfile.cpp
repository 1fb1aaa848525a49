/*
 * Turns the bytes of a MusicXML file, plain or packed in a zip archive, into decoded text. Reading
 * by path loads the whole file and hands it, with its suffix, to the overload that works on bytes;
 * that one sends archives through unpack and then passes the document to decode. To unpack, the
 * entries are listed, the score's path is chosen, and readEntry inflates that entry under the
 * reader's limits. Failures come back as false with a message in *error, and *text is then left as
 * it was.
 */
#include "interchange/musicxmlfile.h"

#include <KZip>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <memory>

#include "fileformat/readerlimits.h"
#include "fileformat/xmlshapescan.h"

namespace {

QString fileText(const char *text)
{
    return QCoreApplication::translate("MusicXmlFile", text);
}

enum class EntryRead { Whole, TooLarge, TooManyElements, Damaged };

// Reads at most the limit, piece by piece: the size an entry declares is
// not to be trusted, nor reserved at once. Tags are counted on the way: a
// small archive of millions of elements is refused before it is decoded.
// `reached` is what the entry was found to unpack to at least.
EntryRead readEntry(const KArchiveFile *file, QByteArray *data, qint64 *reached = nullptr)
{
    data->clear();
    if (reached)
        *reached = file->size();
    // The declared size only serves to refuse early, before anything is inflated; an entry that
    // declares too little is caught by the running total in the loop.
    if (file->size() > ReaderLimits::maxUnpackedBytes)
        return EntryRead::TooLarge;
    // createDevice hands over a new device, which the unique_ptr deletes on every return below.
    std::unique_ptr<QIODevice> device(file->createDevice());
    if (!device || !device->open(QIODevice::ReadOnly))
        return EntryRead::Damaged;
    constexpr qint64 piece = 1024 * 1024;
    qint64 tags = 0;
    while (!device->atEnd()) {
        const QByteArray next = device->read(piece);
        if (next.isEmpty())
            break;
        // Checked before the append, so *data never grows past the limit; at most one piece of 1
        // MiB is held beside it.
        if (data->size() + next.size() > ReaderLimits::maxUnpackedBytes) {
            if (reached)
                *reached = data->size() + next.size();
            data->clear();
            return EntryRead::TooLarge;
        }
        // Looking for a single byte means no tag is missed where two pieces meet. Comments and
        // declarations count as well, so the total can exceed the true number of tags.
        tags += next.count('<');
        // An element has a start and an end tag, or one empty-element tag.
        if (tags > 2 * ReaderLimits::maxElements) {
            data->clear();
            return EntryRead::TooManyElements;
        }
        data->append(next);
    }
    return EntryRead::Whole;
}

// Walks the archive depth first, with one count shared by all levels. Directories count too. Past
// the limit the count stays above maxEntryCount, which ends the outer loops as well and tells
// unpack that the list is incomplete.
void collectFiles(const KArchiveDirectory *directory, const QString &prefix, QStringList *paths, int *count)
{
    const QStringList names = directory->entries();
    for (const QString &name : names) {
        if (++*count > MusicXmlFile::maxEntryCount)
            return;
        const KArchiveEntry *entry = directory->entry(name);
        const QString path = prefix.isEmpty() ? name : prefix + QLatin1Char('/') + name;
        if (entry->isDirectory())
            collectFiles(static_cast<const KArchiveDirectory *>(entry), path, paths, count);
        else
            paths->append(path);
    }
}

} // namespace

bool MusicXmlFile::isArchive(const QByteArray &bytes)
{
    return bytes.startsWith("PK\x03\x04");
}

bool MusicXmlFile::read(const QString &path, QString *text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    return read(file.readAll(), QFileInfo(path).suffix(), text, error);
}

// Takes the bytes by value so that the unpacked document can replace them. *tooLarge is written
// only once an archive's score entry has been read; for plain files and earlier failures it keeps
// the caller's value, so set it beforehand.
bool MusicXmlFile::read(QByteArray bytes, const QString &suffix, QString *text, QString *error,
                        bool *tooLarge)
{
    // ".mxl" files are archives; so are files that claim to be XML but are not.
    if (isArchive(bytes) || suffix.compare(QLatin1String("mxl"), Qt::CaseInsensitive) == 0) {
        QByteArray document;
        if (!unpack(bytes, &document, error, tooLarge))
            return false;
        bytes = document;
    }
    *text = decode(bytes);
    return true;
}

bool MusicXmlFile::unpack(const QByteArray &archive, QByteArray *document, QString *error, bool *tooLarge)
{
    // Declared before the archive that reads from it, so it is destroyed after it.
    QBuffer buffer;
    buffer.setData(archive);
    KZip zip(&buffer);
    if (!zip.open(QIODevice::ReadOnly)) {
        *error = fileText("The file is not a compressed MusicXML file.");
        return false;
    }
    QStringList paths;
    int count = 0;
    collectFiles(zip.directory(), QString(), &paths, &count);
    if (count > maxEntryCount) {
        *error = fileText("The compressed file holds too many files.");
        return false;
    }

    QString rootPath;
    const KArchiveFile *container = zip.directory()->file(QStringLiteral("META-INF/container.xml"));
    QByteArray containerBytes;
    if (container && readEntry(container, &containerBytes) == EntryRead::Whole) {
        // A container that does not pass the shape scan is replaced by empty input: the reader
        // stops at once, rootPath stays empty and the search by file name takes over.
        QXmlStreamReader reader(
            XmlShapeScan::check(QString::fromUtf8(containerBytes)).isEmpty() ? containerBytes : QByteArray());
        while (!reader.atEnd() && rootPath.isEmpty())
            if (reader.readNext() == QXmlStreamReader::StartElement &&
                reader.name().compare(QLatin1String("rootfile"), Qt::CaseInsensitive) == 0)
                rootPath = reader.attributes().value(QLatin1String("full-path")).toString();
    }
    // Also reached when the container names a path the archive lacks. The first match in listing
    // order wins; META-INF is skipped because container.xml itself ends in ".xml".
    if (rootPath.isEmpty() || !zip.directory()->file(rootPath))
        for (const QString &path : qAsConst(paths))
            if (!path.startsWith(QLatin1String("META-INF/"), Qt::CaseInsensitive) &&
                (path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ||
                 path.endsWith(QLatin1String(".musicxml"), Qt::CaseInsensitive))) {
                rootPath = path;
                break;
            }
    const KArchiveFile *root = rootPath.isEmpty() ? nullptr : zip.directory()->file(rootPath);
    if (!root) {
        *error = fileText("The compressed file holds no MusicXML score.");
        return false;
    }
    qint64 reached = 0;
    const EntryRead outcome = readEntry(root, document, &reached);
    if (tooLarge)
        *tooLarge = outcome == EntryRead::TooLarge || outcome == EntryRead::TooManyElements;
    switch (outcome) {
    case EntryRead::Whole:
        break;
    case EntryRead::TooLarge:
        *error = ReaderLimits::unpacksTooLarge(reached);
        return false;
    case EntryRead::TooManyElements:
        *error = ReaderLimits::tooManyElements();
        return false;
    case EntryRead::Damaged:
        *error = fileText("The score inside the compressed file is damaged.");
        return false;
    }
    return true;
}

QString MusicXmlFile::decode(const QByteArray &bytes)
{
    // A byte-order mark decides; UTF-16 and UTF-32 without one show in the
    // zero bytes around the first "<".
    QTextCodec *codec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!codec && bytes.size() >= 4) {
        // "<?" is 3C 00 3F 00 in little-endian UTF-16 and 00 3C 00 3F in big-endian.
        if (bytes.at(0) == '<' && bytes.at(1) == 0 && bytes.at(2) != 0)
            codec = QTextCodec::codecForName("UTF-16LE");
        else if (bytes.at(0) == 0 && bytes.at(1) == '<')
            codec = QTextCodec::codecForName("UTF-16BE");
    }
    if (!codec) {
        // Consulted only when the bytes themselves gave no answer. Latin-1 maps each byte to one
        // character, so the declaration can be matched before the encoding is known. An encoding
        // name Qt has no codec for leaves codec null, and UTF-8 is used.
        static const QRegularExpression declaration(
            QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
        const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(256)));
        if (match.hasMatch())
            codec = QTextCodec::codecForName(match.captured(1).toLatin1());
    }
    if (!codec)
        codec = QTextCodec::codecForName("UTF-8");
    QString text = codec->toUnicode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1); // the mark is no part of the document
    return text;
}
