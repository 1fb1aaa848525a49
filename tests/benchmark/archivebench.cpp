// The score archive: indexing a folder of generated scores (time per file)
// and one search of the filter over a table of rows. Run the Release build,
// one size per process (see the README):
//     build/release/tests/kuvo_archive_bench --benchmark_filter='Index/2000$'
//     build/release/tests/kuvo_archive_bench --benchmark_filter='Search/10000$'
#include "benchmark/benchmarkmain.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "archive/archive.h"
#include "archive/archivefilter.h"
#include "archive/archiveindex.h"
#include "common/scoregenerator.h"
#include "fileformat/scorecontainer.h"
#include "score/npaper.h"

namespace {

const char *const makams[] = {"Hicaz", "Rast", "Uşşak", "Hüzzam", "Saba", "Nihavend", "Segah", "Kürdi"};
const char *const composers[] = {"Dede Efendi", "Itri", "Hacı Arif Bey", "Tanburi Cemil Bey",
                                 "Sadettin Kaynak"};

// A real score of 32 bars on two staves, as the program writes it.
QString baseScore()
{
    ScoreGenerator::Options options;
    options.bars = 32;
    options.staves = 2;
    QScopedPointer<NObjects::NPaper> paper(ScoreGenerator::generate(options));
    return paper->toXml(nullptr);
}

// n scores in sub-folders of the archive folder, each with its own header.
void writeArchive(const QString &archiveFolder, int n)
{
    const QString base = baseScore();
    const int end = base.lastIndexOf(QLatin1String("</score>"));
    for (int i = 0; i < n; ++i) {
        const QString header =
            QStringLiteral("<title>Eser %1</title><composer>%2</composer><maqam>%3</maqam>")
                .arg(i)
                .arg(QString::fromUtf8(composers[i % 5]), QString::fromUtf8(makams[i % 8]));
        const QString folder = QStringLiteral("%1/%2").arg(archiveFolder, QString::fromUtf8(makams[i % 8]));
        QDir().mkpath(folder);
        QFile file(QStringLiteral("%1/eser%2.kuvo").arg(folder).arg(i));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the archive");
        file.write(ScoreContainer::pack(QString(base).insert(end, header)));
    }
}

void Index(benchmark::State &state)
{
    const int files = int(state.range(0));
    QTemporaryDir documents;
    ArchiveIndex index(documents.path());
    writeArchive(index.archiveFolder, files);
    index.openArchive();
    for (auto _ : state) {
        index.rebuildIndex();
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

// The same search as the window runs it: query, model, columns and count.
void WindowSearch(benchmark::State &state)
{
    QTemporaryDir documents;
    Archive archive(nullptr, documents.path());
    fillRows(int(state.range(0)));
    const ArchiveFilter filter = ArchiveFilter::fromText(QStringLiteral("Dede;hicaz"));
    archive.index.needsUpdate = false; // no version notice in the middle of the run
    archive.show();
    for (auto _ : state)
        archive.refreshQuery(filter.where, filter.values);
    state.counters["rows_found"] = archive.filteredCount();
    archive.hide();
}

} // namespace

BENCHMARK(Index)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Search)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowSearch)->Arg(10000)->Unit(benchmark::kMillisecond);

KUVO_BENCHMARK_MAIN();
