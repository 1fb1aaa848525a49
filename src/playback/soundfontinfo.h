#pragma once

#include <QFile>
#include <QString>

// What describes a SoundFont 2 bank, read without its samples: the version,
// the bank's texts and where its sample data begins. Every chunk size is
// checked against the file, so a damaged bank ends the reading.
class SoundFontInfo
{
public:
    explicit SoundFontInfo(const QString &fileName);

    bool valid = false;
    QString fileName;
    QFile file; // left open after reading
    QString name;
    QString creationDate;
    QString engineer;
    QString copyright;
    qint64 sampleDataPosition = -1; // first byte of the "smpl" data; -1: none

private:
    // Each reads the rest of a list of the given size (its type included).
    bool readInfoList(quint32 size);
    bool readSampleDataList(quint32 size);
    bool skipList(quint32 size);
    // One zero-terminated text of at most `size` bytes; the bytes consumed.
    qint64 readText(quint32 size, QString &text);
    // The next sub-chunk's id and size, when the whole sub-chunk lies before `end`.
    bool readHeader(qint64 end, QByteArray &id, quint32 &size);
};
