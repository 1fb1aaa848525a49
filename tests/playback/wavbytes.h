#pragma once

#include <QByteArray>
#include <QVector>
#include <QtEndian>

// Hand-made WAV files for the loader's tests: a canonical header whose
// fields can be set apart from the data they describe.
namespace WavBytes {

struct Layout
{
    quint16 formatTag = 1;
    quint16 channels = 1;
    quint16 bits = 16;
    qint64 declaredDataSize = -1; // -1: the size of the values
    bool withData = true;
    QByteArray before; // whole chunks between "fmt " and "data"
    QByteArray after;  // bytes after the data chunk
};

inline QByteArray word32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray word16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray chunk(const char *id, const QByteArray &body)
{
    QByteArray bytes = QByteArray(id, 4) + word32(quint32(body.size())) + body;
    if (body.size() % 2)
        bytes.append('\0');
    return bytes;
}

inline QByteArray file(const QVector<qint16> &values, const Layout &layout = Layout())
{
    QByteArray format = word16(layout.formatTag) + word16(layout.channels) + word32(44100) +
                        word32(44100u * layout.channels * layout.bits / 8) +
                        word16(quint16(layout.channels * layout.bits / 8)) + word16(layout.bits);
    QByteArray data;
    for (qint16 value : values)
        data += word16(quint16(value));
    QByteArray body = QByteArrayLiteral("WAVE") + chunk("fmt ", format) + layout.before;
    if (layout.withData) {
        const quint32 size =
            layout.declaredDataSize < 0 ? quint32(data.size()) : quint32(layout.declaredDataSize);
        body += QByteArrayLiteral("data") + word32(size) + data;
    }
    body += layout.after;
    return QByteArrayLiteral("RIFF") + word32(quint32(body.size())) + body;
}

} // namespace WavBytes
