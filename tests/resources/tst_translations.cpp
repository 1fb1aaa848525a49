#include "common/testmain.h"

#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>

// The Turkish catalogue: every area's file compiles into one catalogue
// without a message twice (the second copy would be dropped silently) and
// without a message left untranslated (it would show in English).
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void compilesWithoutWarnings()
    {
        const QDir folder(QStringLiteral(KUVO_SOURCE_DIR "/src/resources/translations"));
        QStringList arguments;
        for (const QString &name : folder.entryList({QStringLiteral("*_tr.ts")}, QDir::Files))
            arguments << folder.filePath(name);
        QVERIFY(arguments.size() > 1);
        QTemporaryDir out;
        arguments << QStringLiteral("-qm") << out.filePath(QStringLiteral("tr.qm"));
        QProcess lrelease;
        lrelease.setProcessChannelMode(QProcess::MergedChannels);
        lrelease.start(QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease"),
                       arguments);
        QVERIFY(lrelease.waitForFinished(60000));
        const QString output = QString::fromUtf8(lrelease.readAll());
        QCOMPARE(lrelease.exitCode(), 0);
        QVERIFY2(!output.contains(QStringLiteral("Warning"), Qt::CaseInsensitive), qPrintable(output));
        QVERIFY2(!output.contains(QStringLiteral("duplicate"), Qt::CaseInsensitive), qPrintable(output));
        QVERIFY2(!output.contains(QStringLiteral("untranslated"), Qt::CaseInsensitive), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral(" 0 unfinished")), qPrintable(output));
    }
};

KUVO_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
