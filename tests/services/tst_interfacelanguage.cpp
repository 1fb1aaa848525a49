#include <QtTest>

#include "common/testmain.h"
#include "services/interfacelanguage.h"

// The locale a chosen language brings: the system's own where it speaks
// that language (a British user keeps day-first dates), otherwise the
// language's usual one.
class TestInterfaceLanguage : public QObject
{
    Q_OBJECT

private slots:
    void localeFollowsTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<bool>("turkish");
        QTest::addColumn<QString>("locale");
        QTest::newRow("Turkish on a C system") << "C" << true << "tr_TR";
        QTest::newRow("English on a C system") << "C" << false << "en_US";
        QTest::newRow("Turkish on a Turkish system") << "tr_TR" << true << "tr_TR";
        QTest::newRow("English on a Turkish system") << "tr_TR" << false << "en_US";
        QTest::newRow("English on a British system") << "en_GB" << false << "en_GB";
        QTest::newRow("Turkish on a Cypriot Turkish system") << "tr_CY" << true << "tr_CY";
        QTest::newRow("Turkish on a German system") << "de_DE" << true << "tr_TR";
    }

    void localeFollowsTheChosenLanguage()
    {
        QFETCH(QString, system);
        QFETCH(bool, turkish);
        QFETCH(QString, locale);
        QCOMPARE(InterfaceLanguage::localeFor(turkish, QLocale(system)).name(), locale);
    }
};

KUVO_TEST_MAIN(TestInterfaceLanguage)
#include "tst_interfacelanguage.moc"
