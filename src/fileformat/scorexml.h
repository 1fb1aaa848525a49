#pragma once

#include <QString>

// The words that the score, tuning and accidental files write for enumerated
// values. Writers give the empty word for a value outside their table.
// Parsers compare without regard to case (no trimming, no aliases) and set
// ok; on failure they return the table's fallback value.
namespace ScoreXml {

QString keyStepToString(int step);
QString groupLineToString(int groupLine);
QString timbreToString(int instrument);
QString barLineToString(int barLine);
QString clefTypeToString(int clef);
QString stemDirectionToString(int stem);
QString beamDirectionToString(int beamDir);
QString symbolLocationToString(int location);
QString symbolTypeToString(int symbolType);
QString dynamicTypeToString(int dynamicType);
QString symbolForToString(int kind);
QString scoreFlowToString(int flow);

int keyStepFromString(const QString &text, bool &ok);
int groupLineFromString(const QString &text, bool &ok);
int timbreFromString(const QString &text, bool &ok);
int barLineFromString(const QString &text, bool &ok);
int clefTypeFromString(const QString &text, bool &ok);
int stemDirectionFromString(const QString &text, bool &ok);
int beamDirectionFromString(const QString &text, bool &ok);
int symbolLocationFromString(const QString &text, bool &ok);     // fallback: above
bool barSymbolLocationFromString(const QString &text, bool &ok); // true: left; fallback: left
int symbolTypeFromString(const QString &text, bool &ok);
int dynamicTypeFromString(const QString &text, bool &ok);
bool yesNoFromString(const QString &text, bool &ok);    // fallback: false
int symbolForFromString(const QString &text, bool &ok); // 1: accidental
int scoreFlowFromString(const QString &text, bool &ok); // fallback: turkish-traditional

} // namespace ScoreXml
