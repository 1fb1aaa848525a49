/*
 * Checks how titles and other texts are reduced to plain keys. Each row gives one text with the
 * key for mode 0, used for searching, and for mode 1, used for identifiers, where blanks become
 * underscores and a sharp sign becomes c.
 */
#include "common/testmain.h"

#include "score/commondenominator.h"

class TestCommonDenominator : public QObject
{
    Q_OBJECT
private slots:
    void makesKeysInBothModes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("searchKey");
        QTest::addColumn<QString>("identifierKey");
        // The input is decoded explicitly as UTF-8 because it holds Turkish and other non-ASCII
        // letters; the expected keys are plain ASCII.
        auto row = [](const char *name, const char *text, const char *search, const char *identifier) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString(search) << QString(identifier);
        };
        row("turkish title", "Şarkı: Gül-i Nâr (No. 2)", "sarkigulinarno2", "sarki_guli_nar_no_2");
        row("sharp sign", "G# Minor", "gminor", "gc_minor");
        row("dotted and dotless i", "İSTANBUL ıI", "istanbulii", "istanbul_ii");
        row("other accents dropped", "École Noire", "colenoire", "cole_noire");
        // In mode 1 pairs of underscores are halved in a single pass, so three leave two here, and
        // the five blanks further down leave three. Mode 0 keeps underscores as they are.
        row("underscores", "a___b", "a___b", "a__b");
        // The slash goes first, and the two blanks around it then shrink to one underscore.
        row("slash between blanks", "C Major / A Minor", "cmajoraminor", "c_major_a_minor");
        row("empty", "", "", "");
        row("punctuation and blanks", " .,;:!?()-/ ", "", "_");
        row("two blanks", "a  b", "ab", "a_b");
        row("five blanks", "a     b", "ab", "a___b");
        row("every folded letter", "ĞÜŞİÖÇğüşıöçÂÊÎÔÛâêîôû", "gusiocgusiocaeiouaeiou",
            "gusiocgusiocaeiouaeiou");
        row("unfolded letters dropped", "äñßé", "", "");
        row("arabic-indic digits dropped", "usul ٣ 3", "usul3", "usul_3");
        row("line breaks dropped", "line one\nline\r\ntwo\tend", "lineonelinetwoend", "line_onelinetwoend");
        row("surrogate pair dropped", "a\U0001D11Eb", "ab", "ab");
        row("digits and capitals", "ABC 123", "abc123", "abc_123");
    }

    void makesKeysInBothModes()
    {
        QFETCH(QString, text);
        QFETCH(QString, searchKey);
        QFETCH(QString, identifierKey);
        QCOMPARE(makeCommonDenominator(text, 0), searchKey);
        QCOMPARE(commonDenominator(text), searchKey);
        QCOMPARE(makeCommonDenominator(text, 1), identifierKey);
    }

    void otherModesAreSearchMode()
    {
        // Modes 2 and -1 drop blanks and the sharp sign just as mode 0 does.
        const QString text = QStringLiteral("G# Minor  x");
        QCOMPARE(makeCommonDenominator(text, 2), QStringLiteral("gminorx"));
        QCOMPARE(makeCommonDenominator(text, -1), QStringLiteral("gminorx"));
    }
};

KUVO_TEST_MAIN(TestCommonDenominator)
#include "tst_commondenominator.moc"
