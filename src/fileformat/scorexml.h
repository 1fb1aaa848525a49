#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QVector>

#include "score/scoreenums.h"

class QXmlStreamWriter;
struct AccidentalSymbol;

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
NObjects::BarLineType barLineFromString(const QString &text, bool &ok);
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

// ---- documents of the score-file vocabulary -------------------------------

// Opens every document: auto-formatting (indent 2), the XML declaration and
// the root `score` with format, creator, generation and version, and with
// the flow word when withFlow is set.
void writeHeader(QXmlStreamWriter &writer, bool withFlow, int flow);
// Closes the root and ends the document.
void writeFooter(QXmlStreamWriter &writer);
// One `fsymbol` for an accidental (other kinds are not written); the SVG
// picture as its text only with withPicture.
void writeForeignSymbol(const AccidentalSymbol &symbol, QXmlStreamWriter &writer, bool withPicture);
// A real as the files write it: at most six significant digits, shortest.
QString realText(double value);
// A text as a file can keep it: the characters that XML cannot carry (control
// characters other than tab and line ends, unpaired surrogates, U+FFFE and
// U+FFFF) are left out, as the writer would leave them out on saving.
QString writableText(const QString &text);

// The `id` texts of a file's tunings, staff groups or staves and the
// identifiers given to what was read under them.
class IdentifierMap
{
public:
    bool containsText(const QString &idText) const { return m_byText.contains(idText); }
    bool containsIdentifier(const QUuid &id) const { return m_identifiers.contains(id); }
    QUuid value(const QString &idText) const { return m_byText.value(idText); }
    void insert(const QString &idText, const QUuid &id);
    void clear();

private:
    QHash<QString, QUuid> m_byText;
    QSet<QUuid> m_identifiers;
};

// Whether `idText` may name a new element whose identifier is `newId`;
// otherwise false with the reader's message in errorText.
bool checkIdAndIdentifier(const IdentifierMap &map, const QString &idText, const QUuid &newId,
                          QString *errorText);
// The second half of the check: the text is new and not empty.
bool checkId(const IdentifierMap &map, const QString &idText, QString *errorText);

// One chord identifier of a file with the voice it was read in.
struct ChordVoiceRef
{
    int value;
    quint64 ref;
};
// The value of the first record for `ref`, -1 when there is none.
int lookupRef(const QVector<ChordVoiceRef> &records, quint64 ref);

} // namespace ScoreXml
