/*
 * Fills a list of accidentals from tables written in the code. append() keeps one scratch record
 * and passes it with each table entry to appendBuiltinAccidental(), which overwrites the fields
 * that vary, appends a copy and, for an entry with an older number, notes its identifier in the
 * legacy map. The natural comes first and the chosen groups follow in a fixed order, so the order
 * of the appended symbols depends on the flags alone. Names are translated during the call, so the
 * stored text keeps the language of that moment.
 */
#include "builtinaccidentals.h"

#include <QCoreApplication>
#include <QFile>

#include "score/sharedconstants.h"

namespace {

// The ":/" prefix reads from the Qt resources built into the program, so a glyph name in the
// tables must match a resource there.
QByteArray builtinAccidentalGlyph(const QString &file)
{
    // An unreadable glyph leaves the record with an empty picture.
    QFile f(QStringLiteral(":/accidentals/svg/") + file);
    // A failed open is not reported: the symbol is still appended with its name, identifier and
    // value.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// The context must equal the one in the QT_TRANSLATE_NOOP marks below. Those only mark the text
// for extraction; the lookup happens here, and a text without a translation comes back as it is.
QString builtinAccidentalText(const char *text)
{
    return QCoreApplication::translate("NObjects::NPaper", text);
}

// One row of the tables below. It has no horizontal offset, so xOffset keeps its default of 0 for
// each built-in symbol.
struct BuiltinAccidentalEntry
{
    // Points to the identifier in text form; it is parsed when the row is appended.
    const QString *id;
    QString name;
    const char *glyph;
    // Pitch change in cents, negative for flats.
    float value;
    float scale;
    float yOffset;
    // The key under which the identifier goes into the legacy map.
    int legacyNumber; // 0: none
};

// Overwrites the shared record, so a field added to the table row must also be assigned here, or a
// symbol would carry the value of the one before it.
void appendBuiltinAccidental(QVector<AccidentalSymbol> &symbols, QMap<int, QUuid> &legacyMap,
                             AccidentalSymbol &record, const BuiltinAccidentalEntry &entry)
{
    record.name = entry.name;
    record.svg = builtinAccidentalGlyph(QString::fromLatin1(entry.glyph));
    // A fixed identifier replaces the random one from the constructor, so the same accidental has
    // the same identity in each score. Text that is not a valid UUID would give a null identifier.
    record.id = QUuid(*entry.id);
    record.scale = entry.scale;
    record.yOffset = entry.yOffset;
    record.value = entry.value;
    symbols.append(record);
    // Zero must not reach the map: insert() replaces the value of an existing key, so unnumbered
    // entries would overwrite one another under 0.
    if (entry.legacyNumber)
        legacyMap.insert(entry.legacyNumber, record.id);
}

} // namespace

// The flags are independent and their groups add up; the plain pair at the end appears only when
// all three are off. Calling this twice on one list would append the symbols twice with the same
// identifiers.
void BuiltinAccidentals::append(QVector<AccidentalSymbol> &symbols, QMap<int, QUuid> &legacyMap, bool quarter,
                                bool aeu, bool comma)
{
    using namespace SharedConstants;
    AccidentalSymbol record;
    record.kind = 1;

    // The natural is added whatever the flags say, so older number 1 is mapped in each case.
    appendBuiltinAccidental(symbols, legacyMap, record,
                            {&accidentalNatural,
                             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "Natural")),
                             "natural.svg", 0.0f, 0.08f, -10.5f, 1});

    if (quarter) {
        // A local, non-static table, so the names are translated anew on each call. Some glyphs
        // serve several symbols, such as fazla_d.svg here at 50 cents and in the next group at
        // 23.5, so a picture does not identify a symbol; the identifier does.
        const BuiltinAccidentalEntry group[] = {
            {&accidentalQuarterSharp,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "Quarter Sharp")), "fazla_d.svg",
             50.0f, 0.08f, -11.0f, 0},
            {&accidentalQuarterFlat,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "Quarter Flat")), "fazla_b.svg",
             -50.0f, 0.08f, -15.0f, 0},
            {&accidentalSemitoneSharp,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "Semitone Sharp")), "bakiyye_d.svg",
             100.0f, 0.08f, -11.0f, 0},
            {&accidentalSemitoneFlat,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "Semitone Flat")), "kmuc_b.svg",
             -100.0f, 0.08f, -15.0f, 0},
            {&accidentalThreeQuarterSharp,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "Three-quarter Sharp")),
             "quarter3_d.svg", 150.0f, 0.08f, -11.0f, 0},
            {&accidentalThreeQuarterFlat,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "Three-quarter Flat")),
             "quarter3_b.svg", -150.0f, 0.08f, -15.0f, 0},
            {&accidentalDoubleSharp,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "Double Sharp")), "tanini_d.svg",
             200.0f, 0.08f, -3.5f, 0},
            {&accidentalDoubleFlat,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "Double Flat")), "tanini_b.svg",
             -200.0f, 0.08f, -15.0f, 0},
        };
        for (const BuiltinAccidentalEntry &entry : group)
            appendBuiltinAccidental(symbols, legacyMap, record, entry);
    }

    if (aeu) {
        // The makam names stay untranslated; only "Sharp" and "Flat" follow the language.
        const QString sharp = builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "Sharp"));
        const QString flat = builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "Flat"));
        // Older numbers 2 to 6 are the flats and 7 to 11 the sharps, each from the smallest step
        // to the largest; they are mapped only when this group is chosen. The sizes build on one
        // another: 90.2 + 23.5 = 113.7, 2 x 90.2 = 180.4 and 180.4 + 23.5 = 203.9 cents.
        const BuiltinAccidentalEntry group[] = {
            {&accidentalFazlaSharp, QStringLiteral("Fazla ") + sharp, "fazla_d.svg", 23.5f, 0.08f, -11.0f, 7},
            {&accidentalFazlaFlat, QStringLiteral("Fazla ") + flat, "fazla_b.svg", -23.5f, 0.08f, -15.0f, 2},
            {&accidentalBakiyyeSharp, QStringLiteral("Bakıyye ") + sharp, "bakiyye_d.svg", 90.2f, 0.08f,
             -11.0f, 8},
            {&accidentalBakiyyeFlat, QStringLiteral("Bakıyye ") + flat, "bakiyye_b.svg", -90.2f, 0.08f,
             -15.0f, 3},
            {&accidentalKucukMucennepSharp, QStringLiteral("Küçük Mücennep ") + sharp, "kmuc_d.svg", 113.7f,
             0.08f, -10.5f, 9},
            {&accidentalKucukMucennepFlat, QStringLiteral("Küçük Mücennep ") + flat, "kmuc_b.svg", -113.7f,
             0.08f, -15.0f, 4},
            {&accidentalBuyukMucennepSharp, QStringLiteral("Büyük Mücennep ") + sharp, "bmuc_d.svg", 180.4f,
             0.085f, -11.5f, 10},
            {&accidentalBuyukMucennepFlat, QStringLiteral("Büyük Mücennep ") + flat, "bmuc_b.svg", -180.4f,
             0.08f, -15.0f, 5},
            {&accidentalTaniniSharp, QStringLiteral("Tanini ") + sharp, "tanini_d.svg", 203.9f, 0.08f, -3.5f,
             11},
            {&accidentalTaniniFlat, QStringLiteral("Tanini ") + flat, "tanini_b.svg", -203.9f, 0.08f, -15.0f,
             6},
        };
        for (const BuiltinAccidentalEntry &entry : group)
            appendBuiltinAccidental(symbols, legacyMap, record, entry);
    }

    if (comma) {
        // The values are multiples of 1200 / 53, about 22.64 cents: two commas give 45.28, four
        // 90.57 and five 113.2. The sharps have steps 1, 2, 3 and 5, the flats 1, 2, 3 and 4.
        const BuiltinAccidentalEntry group[] = {
            {&accidentalComma1Sharp,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "1-comma Sharp")), "sharp1.svg",
             22.64f, 0.08f, -17.0f, 0},
            {&accidentalComma1Flat,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "1-comma Flat")), "flat1.svg",
             -22.64f, 0.08f, -17.0f, 0},
            {&accidentalComma2Sharp,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "2-comma Sharp")), "sharp2.svg",
             45.28f, 0.08f, -17.0f, 0},
            {&accidentalComma2Flat,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "2-comma Flat")), "flat2.svg",
             -45.28f, 0.08f, -17.0f, 0},
            {&accidentalComma3Sharp,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "3-comma Sharp")), "sharp3.svg",
             67.92f, 0.08f, -17.0f, 0},
            {&accidentalComma3Flat,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "3-comma Flat")), "flat3.svg",
             -67.92f, 0.08f, -17.0f, 0},
            {&accidentalComma5Sharp,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "5-comma Sharp")), "sharp5.svg",
             113.2f, 0.08f, -18.0f, 0},
            {&accidentalComma4Flat,
             builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "4-comma Flat")), "flat4.svg",
             -90.57f, 0.08f, -17.0f, 0},
        };
        for (const BuiltinAccidentalEntry &entry : group)
            appendBuiltinAccidental(symbols, legacyMap, record, entry);
    }

    // These two share their identifiers with the semitone pair of the quarter-tone group but carry
    // shorter names. The condition keeps both pairs from entering the list in one call.
    if (!quarter && !aeu && !comma) {
        appendBuiltinAccidental(symbols, legacyMap, record,
                                {&accidentalSemitoneSharp,
                                 builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "Sharp")),
                                 "bakiyye_d.svg", 100.0f, 0.08f, -11.0f, 0});
        appendBuiltinAccidental(symbols, legacyMap, record,
                                {&accidentalSemitoneFlat,
                                 builtinAccidentalText(QT_TRANSLATE_NOOP("NObjects::NPaper", "Flat")),
                                 "kmuc_b.svg", -100.0f, 0.08f, -15.0f, 0});
    }
}
