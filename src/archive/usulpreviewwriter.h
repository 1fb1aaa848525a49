#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QXmlStreamWriter>

#include "archive/usulrecord.h"

// The generator of the usul preview score: one cycle of an usul as
// percussion notation in the score XML format, made by copying an
// empty-score template with its title, subtitle and timbres replaced and
// the bars and component labels inserted after the staff list.
class UsulPreviewWriter
{
public:
    struct Options
    {
        UsulRecord usul;
        int levelIndex = 0;
        int levelValue = 4;
        QString levelName;
        bool embellished = false; // the velveleli pattern
        bool kudum = false;       // else bendir
        bool wholeCycle = false;  // one bar for the cycle, else one per component
        int tempo = 60;
    };

    // The score text from the template; empty when the template does not
    // read (the reporter has said so then).
    QString build(const QByteArray &templateBytes, bool treble, const Options &options);

    // The strokes the options choose (an empty map when the level has none).
    static QMap<int, UsulStroke> strokesFor(const Options &options);

private:
    struct PendingFloatText
    {
        qint64 ref = 0;
        QString text;
    };

    void openElement(const QString &name);
    void closeElement(const QString &name);
    void writeBarHeader(const QString &clefType, const QString &clefLevel);
    void openBarGroup(int beatNumber, int beatValue, int count, int index);
    void openVoice(int id);
    void writeChord(int value, bool visible, int dots, bool firstVoice, const UsulStroke &stroke,
                    bool withLabel);
    void writeNote(int level, bool tied);
    void writeLyrics(const QString &text);
    void writeTempo(int beat, int dot, int value);
    void writeVoiceStroke(const UsulStroke &stroke, int voice, bool withLabels);
    void writeBarHeaders(bool treble);
    void writeWholeCycleBar(bool treble, const QMap<int, UsulStroke> &strokes);
    void writeComponentBars(bool treble, const QMap<int, UsulStroke> &strokes);
    void writeFloatingTexts();

    Options m_options;
    QXmlStreamWriter m_writer;
    qint64 m_reference = 100000001;
    int m_labelCounter = 0;
    QMap<int, PendingFloatText> m_labels;
    QMap<int, QString> m_openElements;
    int m_openCounter = 0;
};
