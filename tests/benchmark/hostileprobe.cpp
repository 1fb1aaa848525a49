// Opens one file through the program's own paths and says how it went, so
// that the time and peak memory of a hostile or oversized file can be
// measured in a Release build, one file per process:
//     /usr/bin/time -v build/release/tests/kuvo_hostile_probe window score.kuvo
// window <file>: the score window's open, with the layout, the deferred
// events and a painting of the window that follow it; tuning <file> and
// symbols <file>: the import of the tuning or accidental editor of an empty
// score window, accepted into the score; archive <folder>: the archive
// window on the index below that Documents folder, shown.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "app/fontsubstitutions.h"
#include "app/startup.h"
#include "archive/archive.h"
#include "benchmark/windowopening.h"
#include "common/recordingreporter.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "score/npaper.h"
#include "tuning/symbolsdialog.h"
#include "tuning/symbolsdialogform.h"
#include "tuning/tuningdialog.h"

namespace {

// The editor's import through the score window's own command, accepted.
bool importIntoEmptyWindow(bool tunings, const QString &path)
{
    RecordingReporter *reporter = RecordingReporter::instance();
    QPointer<SorvanelMain> window = SorvanelMain::openWindow(QString());
    settle();
    reporter->dialogHandlers.enqueue([tunings, path, reporter](QDialog *dialog) {
        if (tunings) {
            static_cast<TuningDialog *>(dialog)->importTuningFile(path);
        } else {
            reporter->fileAnswers.enqueue(path);
            static_cast<SymbolsDialog *>(dialog)->form->btnAccdImport->click();
        }
        return int(QDialog::Accepted);
    });
    if (tunings)
        window->on_actionTuning_triggered();
    else
        window->on_actionSymbols_triggered();
    settle();
    window->grab();
    settle();
    closeWithoutSaving(window);
    return true;
}

bool showArchive(const QString &documents)
{
    Archive archive(nullptr, documents);
    if (!archive.errors().isEmpty()) {
        std::printf("archive errors: %s\n", qPrintable(archive.errors().join(QLatin1Char('\n'))));
        return false;
    }
    archive.show();
    settle();
    archive.grab();
    std::printf("rows %d of %d; %s\n", archive.filteredCount(), archive.totalCount(),
                qPrintable(archive.statusBar()->currentMessage()));
    return archive.errors().isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    Startup::tuneAllocator();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    FontSubstitutions::install();
    Startup::installReaders();
    MessageReporter::install(RecordingReporter::instance());
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: %s window|tuning|symbols|archive <path>\n", argv[0]);
        return 2;
    }
    const QString mode = arguments.at(1);
    const QString path = arguments.at(2);
    WindowServices services;
    services.keeper.firstWindowPending = false;

    QElapsedTimer timer;
    timer.start();
    bool done = false;
    if (mode == QLatin1String("window")) {
        const QPointer<SorvanelMain> window = openAsTheWindowDoes(path);
        done = window;
        if (window)
            closeWithoutSaving(window);
    } else if (mode == QLatin1String("tuning") || mode == QLatin1String("symbols"))
        done = importIntoEmptyWindow(mode == QLatin1String("tuning"), path);
    else if (mode == QLatin1String("archive"))
        done = showArchive(path);
    const qint64 elapsed = timer.elapsed();
    std::printf("%s in %lld ms\n", done ? "done" : "refused", elapsed);
    for (const QString &text : RecordingReporter::instance()->texts())
        std::printf("message: %s\n", qPrintable(text.left(300)));
    return 0;
}
