/*
 * Turns a file into text in steps, each of which can end the read with its own outcome: the type's
 * refusal, opening, the size limit, the container check and at last the decoding. The type's
 * reading picks the open mode, the limit and the decoder.
 */
#include "interchange/filetypereader.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include "fileformat/filetypes.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorecontainer.h"
#include "interchange/musicxmlfile.h"

FileTypeReader::Outcome FileTypeReader::read(const FileType &type, const QString &path, QString *text,
                                             QString *error)
{
    using Reading = FileType::Reading;
    if (type.reading == Reading::Refused)
        return NotDecoded;
    // Text mode turns line ends of CR LF into LF; packed bytes must not go through it, as dropping
    // a byte would corrupt them.
    const bool plainText = type.reading == Reading::Utf8Text || type.reading == Reading::Latin5Text;
    QFile file(path);
    if (!file.open(plainText ? QIODevice::ReadOnly | QIODevice::Text : QIODevice::ReadOnly)) {
        *error = file.errorString();
        return NotOpened;
    }
    // What each reading may take in: a file beyond it is refused unread.
    qint64 cap = ReaderLimits::maxContainerTextBytes;
    if (plainText)
        cap = ReaderLimits::maxPlainTextBytes;
    else if (type.reading == Reading::MusicXml)
        cap = ReaderLimits::maxUnpackedBytes;
    // A file of exactly `cap` bytes is refused too, so the read below takes in whole files only.
    if (file.size() >= cap) {
        *error = ReaderLimits::fileTooLarge(file.size(), cap);
        return TooLarge;
    }
    const QByteArray bytes = file.read(cap);
    // Bytes that are no container are no score file; a container that
    // states a text beyond the cap is refused unread.
    if ((type.reading == Reading::Container || type.reading == Reading::ContainerOrPlain) &&
        !ScoreContainer::isPlainXml(bytes)) {
        // Only the reason is set here; the outcome follows from the test for an empty text at the
        // end.
        if (!ScoreContainer::isContainer(bytes)) {
            *error = ReaderLimits::notAScoreFile();
        } else if (ScoreContainer::statedLength(bytes) > ScoreContainer::maximumTextSize) {
            *error = ReaderLimits::unpacksTooLarge(ScoreContainer::statedLength(bytes),
                                                   ReaderLimits::maxContainerTextBytes);
            return TooLarge;
        }
    }
    switch (type.reading) {
    case Reading::Container:
        *text = QString::fromUtf8(ScoreContainer::inflate(bytes));
        break;
    case Reading::ContainerOrPlain:
        *text = ScoreContainer::unpack(bytes);
        break;
    case Reading::Utf8Text:
        *text = QString::fromUtf8(bytes);
        return Read;
    case Reading::Latin5Text:
        // Decoded with the codec itself: the application's locale codec is never touched.
        *text = QTextCodec::codecForName("ISO 8859-9")->toUnicode(bytes);
        return Read;
    case Reading::MusicXml: {
        // Keeps a MusicXML text that is too large apart from one that cannot be read, since the
        // call returns false for both.
        bool tooLarge = false;
        if (MusicXmlFile::read(bytes, QFileInfo(path).suffix(), text, error, &tooLarge))
            return Read;
        return tooLarge ? TooLarge : NotDecoded;
    }
    case Reading::Refused:
        break;
    }
    // Reached by the container readings, where an empty text means that decoding failed. The plain
    // readings return earlier, so an empty text file still counts as read.
    return text->isEmpty() ? NotDecoded : Read;
}
