#include "common/testmain.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

// The build runs CMake again whenever a CMakeLists.txt, the layering table
// or the set of sources changes: with nothing else changed, that must leave
// every output as it is, or the next ./run.sh relinks the program.
class TestNoopBuild : public QObject
{
    Q_OBJECT

    const QString build = QDir(QStringLiteral(KUVO_TEST_ARTEFACTS "/..")).absolutePath();

    // The steps that building the program takes (a dry run stops at
    // re-running CMake, so the program is built for real: with nothing to
    // do, nothing changes under the other tests).
    QString pendingWork(bool dryRun) const
    {
        QProcess ninja;
        ninja.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments{QStringLiteral("-C"), build, QStringLiteral("kuvo")};
        if (dryRun)
            arguments << QStringLiteral("-n");
        ninja.start(QStringLiteral("ninja"), arguments);
        if (!ninja.waitForFinished(120000))
            return QStringLiteral("ninja did not finish");
        QStringList steps;
        for (const QString &line : QString::fromUtf8(ninja.readAll()).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1Char('[')) && !line.contains(QLatin1String("Re-checking globbed")) &&
                !line.contains(QLatin1String("Re-running CMake")))
                steps << line;
        return steps.join(QLatin1Char('\n'));
    }

private slots:
    void configuringAgainChangesNothing()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ninja")).isEmpty() ||
            !QFile::exists(build + QStringLiteral("/build.ninja")))
            QSKIP("not a Ninja build");
        if (!pendingWork(true).isEmpty())
            QSKIP("the build is not up to date");
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral("cmake"),
                    {QStringLiteral("-S"), QStringLiteral(KUVO_SOURCE_DIR), QStringLiteral("-B"), build});
        QVERIFY(cmake.waitForFinished(300000));
        QVERIFY2(cmake.exitCode() == 0, cmake.readAll().constData());
        const QString pending = pendingWork(false);
        QVERIFY2(pending.isEmpty(), qPrintable(pending));
    }
};

KUVO_TEST_MAIN(TestNoopBuild)
#include "tst_noopbuild.moc"
