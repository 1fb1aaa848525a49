/*
 * Reads the descriptive parts of a SoundFont bank as soon as the object is built and leaves them
 * in its public fields. The constructor checks the signature, walks the top-level chunks and
 * passes each known list to its reader, which steps through the sub-chunks with readHeader. They
 * all share one file position, so the order of reads and seeks matters. The first failed check
 * clears `valid` and ends the walk, though fields filled before it keep their values.
 */
#include "playback/soundfontinfo.h"

#include <QtEndian>

namespace {

const int headerSize = 8; // a chunk's id and size

} // namespace

SoundFontInfo::SoundFontInfo(const QString &path) : fileName(path), file(path)
{
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray riff = file.read(headerSize);
    if (riff.size() < headerSize || !riff.startsWith("RIFF") || file.read(4) != "sfbk")
        return;
    // Set by the signature alone; later chunks can only clear it. Running out of chunk headers is
    // the normal end and leaves it true.
    valid = true;
    const qint64 end = file.size();
    for (;;) {
        const QByteArray header = file.read(headerSize);
        if (header.size() < headerSize)
            return;
        const quint32 size = qFromLittleEndian<quint32>(header.constData() + 4);
        const qint64 start = file.pos();
        // A chunk longer than the rest of the file is a damaged bank.
        if (start + qint64(size) > end) {
            valid = false;
            return;
        }
        if (header.startsWith("LIST")) {
            // The size must at least cover the four-byte list type read next.
            if (size < 4) {
                valid = false;
                return;
            }
            const QByteArray type = file.read(4);
            bool read = true;
            if (type == "INFO")
                read = readInfoList(size);
            else if (type == "sdta")
                read = readSampleDataList(size);
            else if (type == "pdta")
                read = skipList(size);
            if (!read) {
                valid = false;
                return;
            }
        }
        // Counted from the chunk's start, so it does not matter how much a reader consumed, and
        // lists of other types are passed over.
        file.seek(start + qint64(size));
    }
}

// On success the file stands at the first byte of the sub-chunk's data, which the callers rely on
// to find the next one.
bool SoundFontInfo::readHeader(qint64 end, QByteArray &id, quint32 &size)
{
    if (file.pos() + headerSize > end)
        return false;
    const QByteArray header = file.read(headerSize);
    if (header.size() < headerSize)
        return false;
    id = header.left(4);
    size = qFromLittleEndian<quint32>(header.constData() + 4);
    return file.pos() + qint64(size) <= end;
}

bool SoundFontInfo::readInfoList(quint32 size)
{
    // The size includes the four type bytes already read: at position 24 with size 50, the list
    // ends at 70.
    const qint64 end = file.pos() - 4 + qint64(size);
    int major = 0;
    while (file.pos() < end) {
        QByteArray id;
        quint32 length = 0;
        if (!readHeader(end, id, length))
            return false;
        const qint64 next = file.pos() + qint64(length);
        if (id == "ifil") {
            const QByteArray version = file.read(4);
            if (length != 4 || version.size() != 4)
                return false;
            // The major version is the first of two little-endian words: bytes 2, 0, 1, 0 give 2.
            major = qFromLittleEndian<quint16>(version.constData());
        } else if (id == "INAM") {
            readText(length, name);
        } else if (id == "IENG") {
            readText(length, engineer);
        } else if (id == "ICRD") {
            readText(length, creationDate);
        } else if (id == "ICOP") {
            readText(length, copyright);
        }
        file.seek(next);
    }
    // Without an "ifil" sub-chunk major stays 0, so the list is refused.
    return major == 2;
}

bool SoundFontInfo::readSampleDataList(quint32 size)
{
    const qint64 end = file.pos() - 4 + qint64(size);
    while (file.pos() < end) {
        QByteArray id;
        quint32 length = 0;
        if (!readHeader(end, id, length))
            return false;
        if (id == "smpl") {
            // A second "smpl" in the bank makes it invalid. Only the position is kept; the samples
            // are not read.
            if (sampleDataPosition != -1)
                return false;
            sampleDataPosition = file.pos();
        }
        file.seek(file.pos() + qint64(length));
    }
    return true;
}

bool SoundFontInfo::skipList(quint32 size)
{
    file.seek(file.pos() - 4 + qint64(size));
    return true;
}

// The text ends at the first zero byte, or at the last byte read if there is none. Longer data is
// left unread, and the caller seeks past it.
qint64 SoundFontInfo::readText(quint32 size, QString &text)
{
    // The format allows 256 bytes of a name, 64 KiB of a comment.
    const QByteArray bytes = file.read(qMin(qint64(size), qint64(65536)));
    const int zero = bytes.indexOf('\0');
    text = QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero));
    return bytes.size();
}
