#include "fileformat/scorecontainer.h"

#include <zlib.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

// zlib's checksum of the inflated text, a quarter of the time of an
// inflation when zlib computes it a byte at a time. With SSSE3 it takes 32
// bytes a step.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("ssse3"))) uLong adler32Wide(uLong adler, const uchar *data, size_t length)
{
    constexpr uLong base = 65521;
    // The most 32-byte steps before the sums could overflow 32 bits.
    constexpr size_t mostSteps = 5552 / 32;
    uLong s1 = adler & 0xffff;
    uLong s2 = adler >> 16;
    size_t steps = length / 32;
    length -= steps * 32;
    const __m128i firstWeights =
        _mm_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17);
    const __m128i secondWeights = _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(1);
    while (steps) {
        size_t n = qMin(steps, mostSteps);
        steps -= n;
        // The sum of the bytes before each step, taken 32 times at the end.
        __m128i before = _mm_set_epi32(0, 0, 0, int(s1 * n));
        __m128i sum = zero;
        __m128i weighted = _mm_set_epi32(0, 0, 0, int(s2));
        do {
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data));
            const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + 16));
            before = _mm_add_epi32(before, sum);
            sum = _mm_add_epi32(sum, _mm_sad_epu8(first, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_maddubs_epi16(first, firstWeights), ones));
            sum = _mm_add_epi32(sum, _mm_sad_epu8(second, zero));
            weighted =
                _mm_add_epi32(weighted, _mm_madd_epi16(_mm_maddubs_epi16(second, secondWeights), ones));
            data += 32;
        } while (--n);
        weighted = _mm_add_epi32(weighted, _mm_slli_epi32(before, 5));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
        weighted = _mm_add_epi32(weighted, _mm_shuffle_epi32(weighted, _MM_SHUFFLE(2, 3, 0, 1)));
        weighted = _mm_add_epi32(weighted, _mm_shuffle_epi32(weighted, _MM_SHUFFLE(1, 0, 3, 2)));
        s1 = (s1 + uint(_mm_cvtsi128_si32(sum))) % base;
        s2 = uint(_mm_cvtsi128_si32(weighted)) % base;
    }
    return adler32_z((s2 << 16) | s1, data, length);
}
#endif

uLong checksum(const QByteArray &text)
{
    const auto *data = reinterpret_cast<const uchar *>(text.constData());
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool wide = __builtin_cpu_supports("ssse3");
    if (wide)
        return adler32Wide(1, data, size_t(text.size()));
#endif
    return adler32_z(1, data, size_t(text.size()));
}

// The two bytes before a zlib stream: deflate, a window of at most 32 kB,
// no preset dictionary, and their check.
bool isZlibHeader(const uchar *head)
{
    return (head[0] & 0x0f) == 8 && (head[0] >> 4) <= 7 && (head[1] & 0x20) == 0 &&
           ((uint(head[0]) << 8) | head[1]) % 31 == 0;
}

} // namespace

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

    // The stream is inflated raw and its checksum compared here, where it
    // is computed faster than zlib does.
    const auto *head = reinterpret_cast<const uchar *>(container.constData()) + 4;
    if (container.size() < 6 || !isZlibHeader(head))
        return false;
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef *>(head + 2);
    stream.avail_in = uInt(container.size() - 6);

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
    // The checksum ends the container: bytes after it are no part of a
    // score written here.
    const uchar *tail = stream.next_in;
    const bool checked = stream.avail_in == 4;
    inflateEnd(&stream);
    bool whole = status == Z_STREAM_END && produced == stated && checked;
    if (whole) {
        const uLong stored =
            (uLong(tail[0]) << 24) | (uLong(tail[1]) << 16) | (uLong(tail[2]) << 8) | tail[3];
        out.resize(int(produced));
        whole = checksum(out) == stored;
    }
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

bool ScoreContainer::isContainer(const QByteArray &fileBytes)
{
    return fileBytes.size() >= 6 && isZlibHeader(reinterpret_cast<const uchar *>(fileBytes.constData()) + 4);
}

QString ScoreContainer::unpack(const QByteArray &fileBytes)
{
    if (isPlainXml(fileBytes))
        return QString::fromUtf8(fileBytes);
    return QString::fromUtf8(inflate(fileBytes));
}
