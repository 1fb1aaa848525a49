#pragma once

#include <QString>
#include <QUuid>

#include "interchange/model3d.h"

namespace NObjects {

struct MxmlAccidentalRecord
{
    float size = 0; // alteration in semitones
    QString name;
};

struct MxmlWordsRecord
{
    MxmlValue defaultX;
    MxmlValue defaultY;
    MxmlValue valign;
    MxmlValue text;
};

struct MxmlSymbolRecord
{
    int group = 0; // 11 fermata, 12 arpeggiate, 13 ornament, 14 articulation, 15 navigation
    QString name;
    QString value;
    MxmlWordsRecord words;
};

// The export side of the vocabulary: the score's words and identifiers to
// MusicXML. Messages go into the model the export fills.
class kuvoTo3D_class
{
public:
    kuvoTo3D_class() = default;

    QString clefSignFromType(const QString &clefType);
    MxmlTripleRecord pitchFromLevel(int level, const QUuid &effectiveAccidental, const QString &clefType);
    MxmlAccidentalRecord accidentalFromId(const QUuid &id);
    QString typeFromValue(int value);
    QString stemFromWord(const QString &word);
    QString dynamicsFromWord(const QString &word);
    // kind 0: a words text, 1: a wedge type, anything else: nothing to write
    QPair<int, QString> wedgeFromWord(const QString &word);
    MxmlSymbolRecord notationFromSymbol(const QString &word);
    QString placementFromLocation(const QString &location);
    MxmlBarlineRecord barlineFromLine(const QString &barLine, const QString &side,
                                      const MxmlValue &endingNumber, const MxmlValue &endingType);
    QString tieType(bool tied);

    static MxmlWordsRecord mxmlWordsDefault(const QString &text);

    const MxmlMessageList &messages() const { return m_model.messages; }

private:
    void addError(const QString &text, const MxmlValue &value);
    void addWarning(const QString &text, const MxmlValue &value);
    QString locationKey() const;

    Model3D m_model;
    QString m_tieState;
};

} // namespace NObjects
