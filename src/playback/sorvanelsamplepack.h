#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

#include "playback/samplerecord.h"

namespace NSampler {

// The loop-mode words of a pack: "none", "forward", "forward-backward";
// another number gives an empty word.
QString loopModeToString(int mode);
// Any case; another word gives 0 with ok false.
int loopModeFromString(const QString &text, bool *ok);

// A sample pack: instruments of the user's own recordings, each sample a raw
// file of 32-bit little-endian float stereo frames beside the pack. The pack
// holds its records but does not own them (deleteSamples frees them).
class SorvanelSamplePack : public QObject
{
    Q_OBJECT

public:
    explicit SorvanelSamplePack(QObject *parent = nullptr);
    ~SorvanelSamplePack() override;

    // The pack of a document, its sample files read from `folder` (which ends
    // with a separator), or null when the document is refused; `error` then
    // says why.
    static SorvanelSamplePack *fromXml(const QString &text, const QString &folder, QString *error = nullptr);
    // The same from a pack file's compressed content.
    static SorvanelSamplePack *load(const QByteArray &content, const QString &folder,
                                    QString *error = nullptr);
    static QString toXml(const SorvanelSamplePack *pack);
    static QByteArray save(const SorvanelSamplePack *pack);

    // Ahead of the samples the instrument already has.
    void addSample(int instrument, SampleRecord *record);
    void setInstrumentName(int instrument, const QString &name);
    void deleteSamples();

    // The samples of each instrument index, the one added last first.
    QMultiMap<int, SampleRecord *> samples;
    QMap<int, QString> instrumentNames;
    QMap<int, bool> pitched;
    QMap<int, bool> monophonic;
    QString name;
    QString author;
    QString description;
};

} // namespace NSampler
