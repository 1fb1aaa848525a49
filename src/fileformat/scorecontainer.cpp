#include "fileformat/scorecontainer.h"

#include <zlib.h>

QByteArray ScoreContainer::pack(const QString &text)
{
    return qCompress(text.toUtf8(), 9);
}

qint64 ScoreContainer::statedLength(const QByteArray &container)
{
    if (container.size() < 4)
        return -1;
    const auto *head = reinterpret_cast<const uchar *>(container.constData());
    return (qint64(head[0]) << 24) | (qint64(head[1]) << 16) | (qint64(head[2]) << 8) | head[3];
}

QByteArray ScoreContainer::inflate(const QByteArray &container)
{
    QByteArray out;
    inflateInto(container, out);
    return out;
}

bool ScoreContainer::inflateInto(const QByteArray &container, QByteArray &out)
{
    // Room set aside is never given back by a smaller resize, so a buffer
    // used again needs no new allocation for a score of the same size.
    const int firstRoom = 64 * 1024;
    if (out.capacity() < firstRoom)
        out.reserve(firstRoom);
    out.resize(0);
    const qint64 stated = statedLength(container);
    if (stated <= 0 || stated > maximumTextSize)
        return false;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(container.constData() + 4));
    stream.avail_in = uInt(container.size() - 4);

    // The buffer grows with what the stream really gives, so a header that
    // overstates the length costs no more memory than the stream itself.
    out.resize(int(qMin<qint64>(stated + 1, out.capacity())));
    qint64 produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (produced == out.size()) {
            if (produced == stated + 1)
                break; // more than stated: damaged
            const qint64 grown = qMin(stated + 1, qMax<qint64>(firstRoom, produced * 2));
            out.resize(int(grown));
        }
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        stream.avail_out = uInt(out.size() - produced);
        status = ::inflate(&stream, Z_NO_FLUSH);
        produced = out.size() - stream.avail_out;
        if (status == Z_BUF_ERROR && stream.avail_out == 0)
            status = Z_OK; // only the output was full
    }
    // Bytes after the compressed data are no part of a score written here.
    const bool trailing = stream.avail_in != 0;
    inflateEnd(&stream);
    const bool whole = status == Z_STREAM_END && produced == stated && !trailing;
    out.resize(whole ? int(produced) : 0);
    return whole;
}

bool ScoreContainer::isPlainXml(const QByteArray &fileBytes)
{
    int i = 0;
    if (fileBytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < fileBytes.size() && (fileBytes.at(i) == ' ' || fileBytes.at(i) == '\t' ||
                                    fileBytes.at(i) == '\r' || fileBytes.at(i) == '\n'))
        ++i;
    // A container starting with one of these bytes would state a length far
    // above the cap, so the two forms cannot be mistaken for each other.
    return i < fileBytes.size() && fileBytes.at(i) == '<';
}

QString ScoreContainer::unpack(const QByteArray &fileBytes)
{
    if (isPlainXml(fileBytes))
        return QString::fromUtf8(fileBytes);
    return QString::fromUtf8(inflate(fileBytes));
}
