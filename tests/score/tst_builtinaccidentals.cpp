/*
 * Checks what BuiltinAccidentals::append puts into a symbol list and into a map from old numbers
 * to identifiers, for different choices of the quarter, aeu and comma groups. The table in fullSet
 * is the reference, and the tests address its rows by index, so its order matters as much as its
 * content. compareRecords holds a produced list against such rows, reading the expected drawings
 * from the resources through glyph. The other tests cover rendering, translated names and
 * appending to a list already in use.
 */
#include "common/testmain.h"

#include <QSvgRenderer>
#include <QTranslator>

#include "score/builtinaccidentals.h"

class TestBuiltinAccidentals : public QObject
{
    Q_OBJECT

    struct Expected
    {
        // Braced and in lower case, the form QUuid::toString returns, because the two are compared
        // as text.
        const char *id;
        QString name;
        // A bare file name for glyph to look up. It does not identify an accidental: Quarter Sharp
        // and Fazla Sharp both use fazla_d.svg.
        const char *glyph;
        // Positive for sharps, negative for flats and 0 for the natural, with the semitone at 100.
        float value;
        float scale;
        float yOffset;
    };

    // The full set in its order; identifiers are written to score files.
    static QVector<Expected> fullSet()
    {
        // Row 0 is the natural, rows 1 to 8 the quarter group, 9 to 18 the aeu group and 19 to 26
        // the comma group. A row inserted or moved here shifts the indices used in
        // allGroupsInOrder, smallerSets_data and namesFollowTheLanguage. The last two rows are no
        // mirrored pair: a 5-comma sharp stands beside a 4-comma flat.
        return {
            {"{0579fb96-3b6b-4a00-aa87-136b46bae5c5}", "Natural", "natural.svg", 0, 0.08f, -10.5f},
            {"{adf3a68d-41fb-43d5-a46e-4130514e85ea}", "Quarter Sharp", "fazla_d.svg", 50, 0.08f, -11},
            {"{c847730b-8e67-478a-b34f-01887195e663}", "Quarter Flat", "fazla_b.svg", -50, 0.08f, -15},
            {"{9d95b6ec-c150-45ca-b2ec-d86bd17f4c73}", "Semitone Sharp", "bakiyye_d.svg", 100, 0.08f, -11},
            {"{ce58e92e-8a43-49c0-9afc-54e7b2bf1dc7}", "Semitone Flat", "kmuc_b.svg", -100, 0.08f, -15},
            {"{34f50c3e-8fba-4c2a-9ae8-07cf2978b889}", "Three-quarter Sharp", "quarter3_d.svg", 150, 0.08f,
             -11},
            {"{c01b01c2-ce82-4054-b542-f3938115d461}", "Three-quarter Flat", "quarter3_b.svg", -150, 0.08f,
             -15},
            {"{fe24a128-8d05-4dc3-8477-87b9b218102b}", "Double Sharp", "tanini_d.svg", 200, 0.08f, -3.5f},
            {"{f705b020-6097-4b3b-98ba-f85f1b4d2753}", "Double Flat", "tanini_b.svg", -200, 0.08f, -15},
            {"{579ddb1f-41c7-4f6b-9084-f6bbe6e1535e}", "Fazla Sharp", "fazla_d.svg", 23.5f, 0.08f, -11},
            {"{e579f834-e2c7-4b7e-aece-026f1b8a0943}", "Fazla Flat", "fazla_b.svg", -23.5f, 0.08f, -15},
            {"{ee279e49-9ddb-46f3-9cb6-9a1b1d46a416}", QString::fromUtf8("Bakıyye Sharp"), "bakiyye_d.svg",
             90.2f, 0.08f, -11},
            {"{1289d5a3-3476-41ee-b7cd-7fd13c0cdbb9}", QString::fromUtf8("Bakıyye Flat"), "bakiyye_b.svg",
             -90.2f, 0.08f, -15},
            {"{ef7bf158-9634-4510-9adc-6020d856ec7d}", QString::fromUtf8("Küçük Mücennep Sharp"),
             "kmuc_d.svg", 113.7f, 0.08f, -10.5f},
            {"{ae4f4788-2d2c-4a0c-85ea-84e6dc9b5a14}", QString::fromUtf8("Küçük Mücennep Flat"), "kmuc_b.svg",
             -113.7f, 0.08f, -15},
            {"{b5477334-64a1-449b-9fc7-5375cce14ea5}", QString::fromUtf8("Büyük Mücennep Sharp"),
             "bmuc_d.svg", 180.4f, 0.085f, -11.5f},
            {"{d1c3d460-dc98-4203-a76d-c776425feaf3}", QString::fromUtf8("Büyük Mücennep Flat"), "bmuc_b.svg",
             -180.4f, 0.08f, -15},
            {"{17adf743-dff1-4232-8e85-e3dcb7a51d5b}", "Tanini Sharp", "tanini_d.svg", 203.9f, 0.08f, -3.5f},
            {"{52145915-71ea-4b26-9ba9-84e88e967759}", "Tanini Flat", "tanini_b.svg", -203.9f, 0.08f, -15},
            {"{fe3e8215-557d-4520-ab32-a8a8adb29741}", "1-comma Sharp", "sharp1.svg", 22.64f, 0.08f, -17},
            {"{e21420c2-a9dd-456d-ba30-a3c335e74f7c}", "1-comma Flat", "flat1.svg", -22.64f, 0.08f, -17},
            {"{1b640f6f-f786-4f66-ab4b-961a26d2791d}", "2-comma Sharp", "sharp2.svg", 45.28f, 0.08f, -17},
            {"{f3f97332-61eb-4399-b970-d0b1e83fafa1}", "2-comma Flat", "flat2.svg", -45.28f, 0.08f, -17},
            {"{f401c6e1-f27c-4f2c-bc16-13e5bcb080b5}", "3-comma Sharp", "sharp3.svg", 67.92f, 0.08f, -17},
            {"{f54ca4ab-b8b2-4944-a18e-3d9f6deb7fa1}", "3-comma Flat", "flat3.svg", -67.92f, 0.08f, -17},
            {"{d77e782b-574a-40de-a50c-c237d2e36ce0}", "5-comma Sharp", "sharp5.svg", 113.2f, 0.08f, -18},
            {"{8accc46c-150c-4827-b520-77dcad04d93b}", "4-comma Flat", "flat4.svg", -90.57f, 0.08f, -17},
        };
    }

    // A file that cannot be opened gives empty bytes instead of a failure; everyGlyphRenders is
    // the test that demands drawings with content.
    static QByteArray glyph(const char *file)
    {
        QFile f(QStringLiteral(":/accidentals/svg/") + QLatin1String(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A failed QCOMPARE returns from this helper only: the test is marked as failed, but its
    // caller runs on to the next statement.
    static void compareRecords(const QVector<AccidentalSymbol> &got, const QVector<Expected> &want)
    {
        // Comes first because it ends the comparison on a mismatch, which keeps got.at(i) within
        // range in the loop.
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < want.size(); ++i) {
            const AccidentalSymbol &s = got.at(i);
            const Expected &e = want.at(i);
            QCOMPARE(s.id.toString(), QString::fromLatin1(e.id));
            QCOMPARE(s.name, e.name);
            QCOMPARE(s.kind, 1);
            // QCOMPARE on floats allows a small relative difference, so rounding passes. Against 0
            // that tolerance vanishes: the natural's value and each xOffset must be exactly 0.
            QCOMPARE(s.value, e.value);
            QCOMPARE(s.scale, e.scale);
            QCOMPARE(s.yOffset, e.yOffset);
            QCOMPARE(s.xOffset, 0.0f);
            QCOMPARE(s.svg, glyph(e.glyph));
        }
    }

private slots:
    // With the three groups on, the result must be the whole table, row for row.
    void allGroupsInOrder()
    {
        QVector<AccidentalSymbol> symbols;
        QMap<int, QUuid> legacy;
        BuiltinAccidentals::append(symbols, legacy, true, true, true);
        compareRecords(symbols, fullSet());
        // Older score files numbered the natural and the makam accidentals.
        const QVector<int> rowOfNumber = {-1, 0, 10, 12, 14, 16, 18, 9, 11, 13, 15, 17};
        // Index 0 is a filler, as the numbers start at 1. Numbers 2 to 6 are the flats and 7 to 11
        // the sharps: 2 leads to row 10, Fazla Flat, and 7 to row 9, Fazla Sharp. The size check
        // together with the loop over 1 to 11 rules out extra keys, since a missing number would
        // give a null identifier.
        QCOMPARE(legacy.size(), 11);
        for (int n = 1; n <= 11; ++n)
            QCOMPARE(legacy.value(n), symbols.at(rowOfNumber.at(n)).id);
    }

    // Goes through the symbols append delivers, not the table, and passes the name as the message
    // so a failure tells which drawing is at fault.
    void everyGlyphRenders()
    {
        QVector<AccidentalSymbol> symbols;
        QMap<int, QUuid> legacy;
        BuiltinAccidentals::append(symbols, legacy, true, true, true);
        for (const AccidentalSymbol &s : symbols) {
            QVERIFY2(!s.svg.isEmpty(), qPrintable(s.name));
            QSvgRenderer renderer(s.svg);
            // A drawing can parse and still have no extent, so a size is required besides
            // validity.
            QVERIFY2(renderer.isValid() && !renderer.defaultSize().isEmpty(), qPrintable(s.name));
        }
    }

    void smallerSets_data()
    {
        QTest::addColumn<bool>("quarter");
        QTest::addColumn<bool>("aeu");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QVector<int>>("rows"); // rows of the full set, -1/-2: the plain sharp/flat
        QTest::addColumn<int>("legacyKeys");
        // With no group chosen the natural is followed by the plain pair. Legacy numbers come with
        // the aeu group: 11 keys with it, otherwise just number 1.
        QTest::newRow("none") << false << false << false << QVector<int>{0, -1, -2} << 1;
        // The plain pair is absent as soon as a group is chosen; here rows 3 and 4 appear under
        // their full semitone names.
        QTest::newRow("quarter") << true << false << false << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} << 1;
        QTest::newRow("aeu") << false << true << false
                             << QVector<int>{0, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18} << 11;
        QTest::newRow("comma") << false << false << true << QVector<int>{0, 19, 20, 21, 22, 23, 24, 25, 26}
                               << 1;
        // Two groups together keep the table's order, and the natural they share appears once.
        QTest::newRow("aeu+comma") << false << true << true
                                   << QVector<int>{0,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                                   18, 19, 20, 21, 22, 23, 24, 25, 26}
                                   << 11;
    }

    // Builds the expected list from the row numbers, then asks append for the same choice of
    // groups.
    void smallerSets()
    {
        QFETCH(bool, quarter);
        QFETCH(bool, aeu);
        QFETCH(bool, comma);
        QFETCH(QVector<int>, rows);
        QFETCH(int, legacyKeys);
        const QVector<Expected> full = fullSet();
        QVector<Expected> want;
        for (int r : rows) {
            if (r >= 0) {
                want << full.at(r);
            } else {
                // The plain pair reuses the semitone accidentals under shorter names.
                Expected e = full.at(r == -1 ? 3 : 4);
                // Only the name differs. For -1, row 3 becomes "Sharp" but keeps the identifier,
                // drawing and value 100 of Semitone Sharp, so both names stand for one accidental
                // in a score file.
                e.name = r == -1 ? QStringLiteral("Sharp") : QStringLiteral("Flat");
                want << e;
            }
        }
        QVector<AccidentalSymbol> symbols;
        QMap<int, QUuid> legacy;
        BuiltinAccidentals::append(symbols, legacy, quarter, aeu, comma);
        compareRecords(symbols, want);
        QCOMPARE(legacy.size(), legacyKeys);
        // Number 1 leads to the natural in each of these sets, which is the first symbol because
        // the list started empty.
        QCOMPARE(legacy.value(1), symbols.first().id);
    }

    // Names are translated while append runs and then kept as plain strings, so the translator has
    // to be installed before that call.
    void namesFollowTheLanguage()
    {
        QTranslator turkish;
        QVERIFY(turkish.load(QStringLiteral(":/tr/sorvanel_tr")));
        QCoreApplication::installTranslator(&turkish);
        QVector<AccidentalSymbol> symbols;
        QMap<int, QUuid> legacy;
        BuiltinAccidentals::append(symbols, legacy, true, true, true);
        // Removed before the checks, because a failing QCOMPARE returns at once. The names already
        // stored stay Turkish.
        QCoreApplication::removeTranslator(&turkish);
        QCOMPARE(symbols.at(0).name, QString::fromUtf8("Natürel"));
        QCOMPARE(symbols.at(1).name, QString::fromUtf8("Çeyrek Diyez"));
        // The makam names keep their Turkish prefix; only sharp and flat are translated.
        QCOMPARE(symbols.at(9).name, QString::fromUtf8("Fazla Diyez"));
        // Rows 16 and 26 take a two-word makam name and a numbered comma name, so both patterns
        // are covered.
        QCOMPARE(symbols.at(16).name, QString::fromUtf8("Büyük Mücennep Bemol"));
        QCOMPARE(symbols.at(26).name, QString::fromUtf8("4 Koma Bemol"));
    }

    // Existing entries must stay in front, and a second call must add its symbols again, not skip
    // identifiers already present.
    void appendsAfterWhatIsThere()
    {
        QVector<AccidentalSymbol> symbols(2);
        symbols[0].name = QStringLiteral("mine");
        QMap<int, QUuid> legacy;
        BuiltinAccidentals::append(symbols, legacy, false, false, false);
        BuiltinAccidentals::append(symbols, legacy, false, false, false);
        // Two entries at the start and three from each call: 2 + 3 + 3 = 8. The naturals therefore
        // stand at 2 and 5.
        QCOMPARE(symbols.size(), 8);
        QCOMPARE(symbols.at(0).name, QStringLiteral("mine"));
        QCOMPARE(symbols.at(2).name, QStringLiteral("Natural"));
        QCOMPARE(symbols.at(5).name, QStringLiteral("Natural"));
    }
};

// The moc include after it is needed because a class with Q_OBJECT is declared in a source file,
// not in a header.
KUVO_TEST_MAIN(TestBuiltinAccidentals)
#include "tst_builtinaccidentals.moc"
