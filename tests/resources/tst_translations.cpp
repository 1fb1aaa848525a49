/*
 * Checks the Turkish .ts files in two ways. One test hands them all to Qt's lrelease in a single
 * run and reads its printed report; the other parses the XML of each file and gathers the
 * translations of six common button texts across all files. Both take their input from the same
 * folder listing in the source tree, so a new file ending in _tr.ts is covered without a change
 * here.
 */
#include "common/testmain.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

// The Turkish catalogue: every area's file compiles into one catalogue
// without a message twice (the second copy would be dropped silently) and
// without a message left untranslated (it would show in English); a
// dialog button reads the same in every dialog.
class TestTranslations : public QObject
{
    Q_OBJECT

    static QStringList catalogueFiles()
    {
        // The macro is joined to the path as a string literal when compiling, so the test reads
        // the source tree and not a copy beside the program.
        const QDir folder(QStringLiteral(KUVO_SOURCE_DIR "/src/resources/translations"));
        QStringList files;
        for (const QString &name : folder.entryList({QStringLiteral("*_tr.ts")}, QDir::Files))
            files << folder.filePath(name);
        return files;
    }

private slots:
    void compilesWithoutWarnings()
    {
        QStringList arguments = catalogueFiles();
        // A wrong folder gives an empty list rather than an error, so the number of files is
        // checked before anything is run.
        QVERIFY(arguments.size() > 1);
        QTemporaryDir out;
        // The compiled catalogue goes to a temporary folder that is deleted when the test ends;
        // only the report matters.
        arguments << QStringLiteral("-qm") << out.filePath(QStringLiteral("tr.qm"));
        QProcess lrelease;
        // Both output channels are read as one, so a warning is seen whichever channel it is
        // printed on.
        lrelease.setProcessChannelMode(QProcess::MergedChannels);
        lrelease.start(QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease"),
                       arguments);
        // This also fails when lrelease could not be started at all.
        QVERIFY(lrelease.waitForFinished(60000));
        const QString output = QString::fromUtf8(lrelease.readAll());
        QCOMPARE(lrelease.exitCode(), 0);
        QVERIFY2(!output.contains(QStringLiteral("Warning"), Qt::CaseInsensitive), qPrintable(output));
        QVERIFY2(!output.contains(QStringLiteral("duplicate"), Qt::CaseInsensitive), qPrintable(output));
        QVERIFY2(!output.contains(QStringLiteral("untranslated"), Qt::CaseInsensitive), qPrintable(output));
        // The leading space matters: without it "10 unfinished" would match as well.
        QVERIFY2(output.contains(QStringLiteral(" 0 unfinished")), qPrintable(output));
    }

    // The buttons every dialog has ("Cancel" once read "Vazgeç" in some
    // windows and "İptal" in the others).
    void buttonsReadAlikeInEveryDialog()
    {
        const QSet<QString> buttons = {QStringLiteral("OK"),    QStringLiteral("Cancel"),
                                       QStringLiteral("Close"), QStringLiteral("Save"),
                                       QStringLiteral("Help"),  QStringLiteral("Reset")};
        QHash<QString, QStringList> translations;
        for (const QString &path : catalogueFiles()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QXmlStreamReader reader(&file);
            QString source;
            while (!reader.atEnd()) {
                // The source text is kept until the next one is read, which pairs it with the
                // translation that follows it in the same message.
                if (reader.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (reader.name() == QLatin1String("source"))
                    source = reader.readElementText();
                else if (reader.name() == QLatin1String("translation") && buttons.contains(source))
                    translations[source] << reader.readElementText();
            }
            // The loop also ends on malformed XML, so without this check a broken file would pass
            // with only its first part read.
            QVERIFY2(!reader.hasError(), qPrintable(path + QStringLiteral(": ") + reader.errorString()));
        }
        // With fewer than two translations of "Cancel" there would be nothing to compare and the
        // loop below would pass without proving anything.
        QVERIFY(translations.value(QStringLiteral("Cancel")).size() > 1);
        for (auto it = translations.cbegin(); it != translations.cend(); ++it) {
            // The set folds equal translations together, so one word is left if the dialogs agree;
            // if not, the message lists the differing words.
            const QStringList words = QSet<QString>(it->cbegin(), it->cend()).values();
            QVERIFY2(words.size() == 1,
                     qPrintable(it.key() + QStringLiteral(": ") + words.join(QStringLiteral(", "))));
        }
        QCOMPARE(translations.value(QStringLiteral("Cancel")).first(), QStringLiteral("İptal"));
    }
};

KUVO_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
