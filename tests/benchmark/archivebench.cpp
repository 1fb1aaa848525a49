// The score archive: indexing a folder of generated scores of a saved
// score's size (time per file), and a search of the filter over a table of
// rows, alone and as the window shows it. Run the Release build, one size
// per process (see the README):
//     build/release/tests/kuvo_archive_bench --benchmark_filter='Index/10000/'
//     build/release/tests/kuvo_archive_bench --benchmark_filter='Search/10000$'
//     build/release/tests/kuvo_archive_bench --benchmark_filter='WindowSearch/10000/1/'
#include "benchmark/benchmarkmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include "archive/archive.h"
#include "archive/archivefilter.h"
#include "archive/archiveindex.h"
#include "common/scoregenerator.h"
#include "fileformat/scorecontainer.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"

using NObjects::NPaper;

namespace {

const char *const makams[] = {"Hicaz", "Rast", "Uşşak", "Hüzzam", "Saba", "Nihavend", "Segah", "Kürdi"};
const char *const composers[] = {"Dede Efendi", "Itri", "Hacı Arif Bey", "Tanburi Cemil Bey",
                                 "Sadettin Kaynak"};

// The text of a score as the program saves it: the built-in tuning
// libraries of a new score (three quarters of the text), two staves of
// `bars` bars and the preview picture of the first page, with its own title,
// composer and makam.
QString savedScore(NPaper *paper, QGraphicsScene &scene, int i)
{
    const struct
    {
        NObjects::NSyllable *item;
        QString text;
    } header[] = {{paper->titleItem, QStringLiteral("Eser %1").arg(i)},
                  {paper->composerItem, QString::fromUtf8(composers[i % 5])},
                  {paper->maqamItem, QString::fromUtf8(makams[i % 8])}};
    for (const auto &field : header) {
        field.item->setPlainText(field.text);
        field.item->edited = true;
    }
    return paper->toXml(&scene);
}

// n scores in sub-folders of the archive folder by makam. A hundred differ
// in their header; the rest are copies of them, which an index reads alike.
// Reports the size of one score's text and the tuning list's share of it.
void writeArchive(benchmark::State &state, const QString &archiveFolder, int n)
{
    ScoreGenerator::Options options;
    options.bars = 48;
    options.staves = 2;
    options.secondVoice = true;
    options.tuningLibraries = true;
    QGraphicsScene scene;
    NPaper *paper = ScoreGenerator::generate(options);
    scene.addItem(paper);
    paper->reflowAll(true);
    const int distinct = qMin(n, 100);
    for (int i = 0; i < n; ++i) {
        const QString folder = QStringLiteral("%1/%2").arg(archiveFolder, QString::fromUtf8(makams[i % 8]));
        const QString path = QStringLiteral("%1/eser%2.kuvo").arg(folder).arg(i);
        if (i < distinct) {
            QDir().mkpath(folder);
            const QString text = savedScore(paper, scene, i);
            if (i == 0) {
                const int list =
                    text.indexOf(QLatin1String("</tuninglist>")) - text.indexOf(QLatin1String("<tuninglist"));
                state.counters["score_kB"] = double(text.toUtf8().size()) / 1024.0;
                state.counters["tuning_share"] = double(list) / double(text.size());
            }
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(ScoreContainer::pack(text)) < 0)
                qFatal("cannot write the archive");
        } else {
            const QString original = QStringLiteral("%1/%2/eser%3.kuvo")
                                         .arg(archiveFolder, QString::fromUtf8(makams[(i % distinct) % 8]))
                                         .arg(i % distinct);
            if (!QFile::copy(original, path))
                qFatal("cannot write the archive");
        }
    }
}

void Index(benchmark::State &state)
{
    const int files = int(state.range(0));
    QTemporaryDir documents;
    ArchiveIndex index(documents.path());
    writeArchive(state, index.archiveFolder, files);
    index.openArchive();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        index.rebuildIndex();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        state.counters["cpu_ms_per_file"] = (threadCpuMs() - cpuStart) / files;
        if (!index.errors.isEmpty() || index.totalCount != files)
            state.SkipWithError("the rebuild failed");
    }
    state.counters["ms_per_file"] = benchmark::Counter(
        double(files) / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Rows as the indexer writes them, without reading files for them.
void fillRows(int rows)
{
    QSqlDatabase::database().transaction();
    QSqlQuery query;
    query.prepare(QStringLiteral("INSERT INTO Score (fullName, title, composer, maqam, commonDenominator) "
                                 "VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < rows; ++i) {
        const QString makam = QString::fromUtf8(makams[i % 8]);
        const QString composer = QString::fromUtf8(composers[i % 5]);
        const QString title = QStringLiteral("Eser %1").arg(i);
        const QString path =
            QStringLiteral("/home/user/Documents/Kuvo/Archive/%1/eser%2.kuvo").arg(makam).arg(i);
        query.addBindValue(path);
        query.addBindValue(title);
        query.addBindValue(composer);
        query.addBindValue(makam);
        query.addBindValue(
            QStringLiteral("homeuserdocumentskuvoarchive%1eser%2kuvo eser%2 %3   %4  ")
                .arg(makam.toLower(), QString::number(i), composer.toLower(), makam.toLower()));
        query.exec();
    }
    QSqlDatabase::database().commit();
}

// The filter's query alone: a word of two makams and a composer.
void Search(benchmark::State &state)
{
    QTemporaryDir documents;
    ArchiveIndex index(documents.path());
    index.openArchive();
    fillRows(int(state.range(0)));
    const ArchiveFilter filter = ArchiveFilter::fromText(QStringLiteral("Dede;hicaz"));
    int found = 0;
    for (auto _ : state) {
        QSqlQuery query;
        query.prepare(QStringLiteral("SELECT * FROM Score ") + filter.where);
        for (const QVariant &value : filter.values)
            query.addBindValue(value);
        query.exec();
        found = 0;
        while (query.next())
            ++found;
    }
    state.counters["rows_found"] = found;
}

// A search as the window runs it once its filter wait is over, to the
// repainted table: query, model, columns, count and the painting of the
// rows in view. The second argument is the filter: 1 a composer of a fifth
// of the rows, 0 none (the filter cleared, every row).
void WindowSearch(benchmark::State &state)
{
    QTemporaryDir documents;
    Archive archive(nullptr, documents.path());
    fillRows(int(state.range(0)));
    const ArchiveFilter filter = ArchiveFilter::fromText(state.range(1) ? QStringLiteral("Dede") : QString());
    archive.index.needsUpdate = false; // no version notice in the middle of the run
    archive.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        archive.refreshQuery(filter.where, filter.values);
        QCoreApplication::processEvents();
        archive.form.tvScore->viewport()->repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        state.counters["cpu_ms"] = threadCpuMs() - cpuStart;
    }
    state.counters["rows_found"] = archive.filteredCount();
    archive.hide();
}

} // namespace

BENCHMARK(Index)->Arg(200)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Search)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowSearch)
    ->ArgsProduct({{10000}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

KUVO_BENCHMARK_MAIN();
