#include "common/testmain.h"

#include <QFontInfo>

// The families named in score files must be drawn with the installed free
// fonts, or text widths (and so layout) would differ between machines.
class TestFontSubstitutions : public QObject
{
    Q_OBJECT
private slots:
    void namedFamilyIsDrawnWithItsSubstitute_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("Georgia") << "Georgia"
                                 << "DejaVu Serif";
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("Helvetica") << "Helvetica"
                                   << "Liberation Sans";
        QTest::newRow("Segoe UI") << "Segoe UI"
                                  << "DejaVu Sans";
        // a style sheet names a list of families
        QTest::newRow("family list") << "Helvetica, Arial"
                                     << "Liberation Sans";
    }
    void namedFamilyIsDrawnWithItsSubstitute()
    {
        QFETCH(QString, named);
        QFETCH(QString, drawn);
        const QFont font(named);
        QCOMPARE(font.family(), named); // files keep the name they were given
        QCOMPARE(QFontInfo(font).family(), drawn);
    }
};

KUVO_TEST_MAIN(TestFontSubstitutions)
#include "tst_fontsubstitutions.moc"
