#include "common/testmain.h"

#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "common/recordingreporter.h"
#include "common/scoregenerator.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "playback/audioexporter.h"
#include "score/items/nbar.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

// A window whose score holds `quarters` quarters at 60 a minute on a sine
// staff (none: a score of empty bars, which sounds nothing).
SorvanelMain *windowWith(int quarters)
{
    auto *window = new SorvanelMain(nullptr, QString(), QString(), QString(), QString());
    NPaper *paper = window->document;
    paper->staffGroups[0].staves[0].timbre = NSampler::SineWave;
    QList<NLineSlot *> columns;
    for (NLine *line : qAsConst(paper->lines))
        columns += line->lineSlots;
    for (int k = 0; k < quarters; ++k)
        ScoreGenerator::addChord(columns.at(k / 4)->bars.first(), 0, 4, {4});
    return window;
}

qint64 dataBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = file.read(44);
    return header.size() == 44 ? qint64(qFromLittleEndian<quint32>(header.constData() + 40)) : -1;
}

} // namespace

// The window's WAV and AIFF commands: the export runs under a window-modal
// progress dialog that stays until the exporter has finished, cannot be
// started twice, can be cancelled, ends with a clear report, and a window
// that closes meanwhile cancels and joins it.
class TestSorvanelMainAudioExport : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    void init() { reporter->clear(); }

    void commandsWriteTheFormats_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("wav") << "actionExportWAV"
                             << "a.wav" << QByteArray("RIFF");
        QTest::newRow("aiff") << "actionExportAIFF"
                              << "a.aiff" << QByteArray("FORM");
        QTest::newRow("audio") << "actionExportAudio"
                               << "b.wav" << QByteArray("RIFF");
    }
    void commandsWriteTheFormats()
    {
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowWith(2));
        const QString path = dir.filePath(name);
        reporter->fileAnswers.enqueue(path);
        bool dialogStays = false;
        QTimer::singleShot(0, window.data(), [&] {
            dialogStays = window->exportProgress && !window->exportProgress->autoClose() &&
                          window->exportProgress->windowModality() == Qt::WindowModal;
        });
        window->findChild<QAction *>(action)->trigger();
        QVERIFY(dialogStays);
        QVERIFY(!window->audioExporter);
        QVERIFY(!window->exportProgress);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(4), magic);
        // Two seconds of sound and the release.
        QVERIFY(file.size() > 2 * 176400);
        QVERIFY(reporter->messages.isEmpty());
        QCOMPARE(services.store.value(QStringLiteral("MainWindow/WorkingFolder")).toString(), dir.path());
    }

    // While one export runs a second one does not start; Cancel ends the
    // first with a valid shorter file and says how much it holds.
    void secondExportAndCancel()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowWith(40));
        const QString first = dir.filePath(QStringLiteral("long.wav"));
        const QString second = dir.filePath(QStringLiteral("second.wav"));
        QTimer::singleShot(0, window.data(), [&] {
            window->startAudioExport(second, FileWriter::Format::Wave);
            // The dialog's Cancel button, as the user presses it.
            window->exportProgress->findChild<QPushButton *>()->click();
        });
        window->startAudioExport(first, FileWriter::Format::Wave);
        QTRY_VERIFY(!window->audioExporter);
        QVERIFY(!QFile::exists(second));
        const qint64 bytes = dataBytes(first);
        QVERIFY(bytes >= 0);
        QVERIFY(bytes < 40 * 176400);
        QCOMPARE(QFile(first).size(), 44 + bytes);
        QCOMPARE(reporter->messages.size(), 1);
        QCOMPARE(reporter->messages.first().text, QStringLiteral("The audio export was cancelled."));
        QVERIFY(reporter->messages.first().informativeText.startsWith(
            QStringLiteral("The file holds the first ")));
    }

    // Closing the window while it exports cancels the export and waits for
    // it: nothing runs on after the window.
    void closingTheWindowJoinsTheExport()
    {
        WindowServices services;
        QPointer<SorvanelMain> window(windowWith(40));
        const QString path = dir.filePath(QStringLiteral("closed.wav"));
        QTimer::singleShot(50, window.data(), [&] { window->close(); });
        window->startAudioExport(path, FileWriter::Format::Wave);
        QVERIFY(!window->audioExporter);
        QVERIFY(!window->exportProgress);
        deleteScheduledWindows();
        QVERIFY(!window);
        QVERIFY(dataBytes(path) < 40 * 176400);
    }

    // A window-modal progress dialog runs the event loop in setValue(): the
    // exporter's end may come there, and the dialog must outlive the step.
    void endDuringAProgressStep()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowWith(2));
        bool stepping = false;
        bool stepped = false;
        bool deletedInStep = false;
        QTimer::singleShot(0, window.data(), [&] {
            QProgressDialog *dialog = window->exportProgress;
            connect(dialog, &QObject::destroyed, this, [&] { deletedInStep = deletedInStep || stepping; });
            // Shown as after its minimum duration: its steps run the loop.
            QVERIFY(QMetaObject::invokeMethod(dialog, "forceShow"));
            QMetaObject::invokeMethod(window.data(), "receiveExporterStatus", Qt::QueuedConnection,
                                      Q_ARG(bool, true));
            stepping = true;
            window->receiveExporterProgress(dialog->value() == 37 ? 38 : 37);
            stepping = false;
            stepped = true;
        });
        window->startAudioExport(dir.filePath(QStringLiteral("step.wav")), FileWriter::Format::Wave);
        QVERIFY(stepped);
        QVERIFY(!deletedInStep);
        QVERIFY(!window->audioExporter);
        QVERIFY(!window->exportProgress);
        QVERIFY(reporter->messages.isEmpty());
    }

    void reports_data()
    {
        QTest::addColumn<int>("quarters");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing sounds") << 0 << QString() << "The score holds no notes to export.";
        QTest::newRow("missing folder") << 2 << "missing"
                                        << "The audio file could not be exported.";
    }
    void reports()
    {
        QFETCH(int, quarters);
        QFETCH(QString, folder);
        QFETCH(QString, text);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowWith(quarters));
        const QString path =
            dir.filePath(folder.isEmpty() ? QStringLiteral("r.wav") : folder + QStringLiteral("/r.wav"));
        window->startAudioExport(path, FileWriter::Format::Wave);
        QCOMPARE(reporter->messages.size(), 1);
        QCOMPARE(reporter->messages.first().text, text);
        QCOMPARE(QFile::exists(path), folder.isEmpty());
        if (folder.isEmpty())
            QCOMPARE(dataBytes(path), 0);
    }
};

KUVO_TEST_MAIN(TestSorvanelMainAudioExport)
#include "tst_sorvanelmainaudioexport.moc"
