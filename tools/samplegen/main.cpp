// Build-time generator of the instruments' sample files: each note of the
// sample table is played by General MIDI stand-ins from a SoundFont through
// the fluidsynth program, then tuned to the frequency its name gives.
//   kuvo_samplegen <fluidsynth> <soundfont> <output folder> [--brief] [--jobs N]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTextStream>
#include <QThread>
#include <atomic>
#include <thread>
#include <vector>

#include "noteplan.h"
#include "playback/sampletable.h"
#include "renderjob.h"

namespace {

// Notes per run of the player: small enough to share out among the cores.
const int notesPerJob = 16;

QVector<RenderJob> jobsFor(const QVector<PlannedNote> &notes)
{
    QMap<QPair<int, int>, QVector<PlannedNote>> bySound;
    for (const PlannedNote &note : notes)
        bySound[{note.channel, note.program}].append(note);
    QVector<RenderJob> jobs;
    for (const QVector<PlannedNote> &sound : qAsConst(bySound))
        for (int i = 0; i < sound.size(); i += notesPerJob)
            jobs.append({sound.mid(i, notesPerJob)});
    // The longest first, so that no long job starts last.
    std::stable_sort(jobs.begin(), jobs.end(), [](const RenderJob &a, const RenderJob &b) {
        return a.notes.size() * a.notes.first().holdMs > b.notes.size() * b.notes.first().holdMs;
    });
    return jobs;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool brief = arguments.removeAll(QStringLiteral("--brief")) > 0;
    int threads = std::max(1, QThread::idealThreadCount());
    const int jobsAt = arguments.indexOf(QStringLiteral("--jobs"));
    if (jobsAt >= 0 && jobsAt + 1 < arguments.size()) {
        threads = std::max(1, arguments.at(jobsAt + 1).toInt());
        arguments.erase(arguments.begin() + jobsAt, arguments.begin() + jobsAt + 2);
    }
    QTextStream err(stderr);
    if (arguments.size() != 3) {
        err << "usage: kuvo_samplegen <fluidsynth> <soundfont> <output folder> [--brief] [--jobs N]\n";
        return 2;
    }
    RenderJob::Settings settings{arguments.at(0), arguments.at(1), arguments.at(2), QString()};
    settings.workFolder = settings.outputFolder + QStringLiteral("/.work");
    QDir().mkpath(settings.workFolder);
    for (int instrument = 0; instrument < 14; ++instrument)
        QDir().mkpath(settings.outputFolder + QLatin1Char('/') + SampleTable::folderName(instrument));

    const QVector<RenderJob> jobs = jobsFor(NotePlan::notes(brief));
    std::vector<QStringList> reports(size_t(jobs.size()));
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < std::min(threads, jobs.size()); ++t) {
        workers.emplace_back([&] {
            for (int job; (job = next++) < jobs.size();)
                reports[size_t(job)] = jobs.at(job).run(settings, job);
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    QDir(settings.workFolder).removeRecursively();

    // The tuning of every file, before and after, in cents.
    QFile report(settings.outputFolder + QStringLiteral("/tuning.txt"));
    int errors = 0;
    if (report.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&report);
        out << "file\tcents as played\tcents as written\n";
        for (const QStringList &lines : reports) {
            for (const QString &line : lines) {
                out << line << '\n';
                if (line.startsWith(QStringLiteral("error:"))) {
                    err << line << '\n';
                    ++errors;
                }
            }
        }
    }
    return errors ? 1 : 0;
}
