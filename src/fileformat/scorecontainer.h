#pragma once

#include <QByteArray>
#include <QString>

#include "fileformat/readerlimits.h"

// The compressed form of score, tuning and accidental files: a 4-byte
// big-endian length of the text, then its zlib stream at level 9 (what
// qCompress writes). The length comes from the file, so it is never
// trusted for an allocation: the stream is inflated piece by piece under a
// cap and must give exactly the stated length.
class ScoreContainer
{
public:
    // Nothing a real score comes near; a header asking for more is refused
    // before anything is inflated.
    static constexpr qint64 maximumTextSize = ReaderLimits::maxContainerTextBytes;

    // The text length a container's header states; -1 when it has none.
    static qint64 statedLength(const QByteArray &container);
    // The container of a document's text.
    static QByteArray pack(const QString &text);
    // The bytes the container holds; empty when it does not inflate to its
    // stated length (damaged, truncated, or above the cap).
    static QByteArray inflate(const QByteArray &container);
    // The same into `out`, whose room is kept and reused: a caller reading
    // many containers allocates once. False, and `out` empty, on failure.
    static bool inflateInto(const QByteArray &container, QByteArray &out);
    // The text of a score file's bytes: plain XML (the templates, ".kvxml")
    // is taken as it is, anything else inflated. Empty when neither works.
    static QString unpack(const QByteArray &fileBytes);
    // True when the bytes open as plain XML text rather than a container.
    static bool isPlainXml(const QByteArray &fileBytes);
    // True when the bytes begin as a container does: a stated length and
    // the head of a compressed stream.
    static bool isContainer(const QByteArray &fileBytes);
};
