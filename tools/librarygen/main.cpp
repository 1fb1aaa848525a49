// Writes the built-in tuning libraries and the empty-score templates into
// the folder given with --out, with the resource list that compiles them
// into the program (prefix "/Library").
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QVector>
#include <cstdio>
#include <iterator>

#include "app/startup.h"
#include "kit/messagereporter.h"
#include "librarywriter.h"
#include "samplescores.h"
#include "tuningbuilder.h"
#include "usultable.h"

namespace {
// A build has nobody to answer a box: messages go to the build log.
class BuildReporter : public MessageReporter
{
public:
    // Prints the message and answers Ok at once, whatever was asked, so that code waiting for a
    // choice carries on.
    QMessageBox::StandardButton ask(QWidget *, const Message &message) override
    {
        std::fprintf(stderr, "kuvo_librarygen: %s %s\n", qPrintable(message.text),
                     qPrintable(message.informativeText));
        return QMessageBox::Ok;
    }
    bool showsProgress() const override { return false; }
};
} // namespace

// Builds the tunings, writes the fixed outputs and the sample scores, and then lists them all in
// library.qrc. Gives 0 when everything was written, 1 when an output failed or the list could not
// be opened, 2 when --out is missing.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    BuildReporter reporter;
    // Installed by address, before the scores are built; the reporter lives until main returns.
    MessageReporter::install(&reporter);
    // Readers go in before any score is built: SampleScores::build fetches the tuning library
    // reader in place at that moment and falls back on it.
    Startup::installReaders();
    QCommandLineParser parser;
    parser.addOption(
        {QStringLiteral("out"), QStringLiteral("Folder to write into."), QStringLiteral("folder")});
    parser.process(application);
    const QString out = parser.value(QStringLiteral("out"));
    if (out.isEmpty()) {
        std::fprintf(stderr, "kuvo_librarygen: --out is missing\n");
        return 2;
    }
    const QDir folder(out);

    // Also handed to the samples further down, which look their makam up in this list instead of
    // in the resources.
    const QVector<TuningRecord> makams = TuningBuilder::makams();
    const QVector<TuningRecord> microtonal = TuningBuilder::microtonal();
    const QVector<TuningRecord> turkishScales = TuningBuilder::scales(true);
    // The treble template carries what a new score with every library has:
    // the C major tuning, then the libraries in the order they are read.
    const QVector<TuningRecord> trebleTunings =
        QVector<TuningRecord>{TuningBuilder::templateCMajor()} + turkishScales + makams + microtonal;

    // One file: its path under the output folder, which is also its entry in the resource list,
    // and whether it was written.
    struct Output
    {
        QString name;
        bool ok;
    };
    // The files are written while this array is initialised, from top to bottom. A failure only
    // sets ok to false, and the rest are still tried.
    const Output outputs[] = {
        {QStringLiteral("tuning/scales.kuvo"),
         LibraryWriter::writeLibrary(folder.filePath(QStringLiteral("tuning/scales.kuvo")),
                                     TuningBuilder::scales(false))},
        // The library under the Turkish translation of "scales".
        {QStringLiteral("tuning/gamlar.kuvo"),
         LibraryWriter::writeLibrary(folder.filePath(QStringLiteral("tuning/gamlar.kuvo")), turkishScales)},
        {QStringLiteral("tuning/makamlar.kuvo"),
         LibraryWriter::writeLibrary(folder.filePath(QStringLiteral("tuning/makamlar.kuvo")), makams)},
        {QStringLiteral("tuning/microtonal.kuvo"),
         LibraryWriter::writeLibrary(folder.filePath(QStringLiteral("tuning/microtonal.kuvo")), microtonal)},
        {QStringLiteral("csv/empty_score_tr_neutral.kvxml"),
         LibraryWriter::writeTemplate(folder.filePath(QStringLiteral("csv/empty_score_tr_neutral.kvxml")),
                                      false, {TuningBuilder::templateCMajor()})},
        {QStringLiteral("csv/empty_score_tr_treble.kvxml"),
         LibraryWriter::writeTemplate(folder.filePath(QStringLiteral("csv/empty_score_tr_treble.kvxml")),
                                      true, trebleTunings)},
        {QStringLiteral("csv/usuller.csv"),
         [&folder] {
             // An empty table counts as a failure and is not written.
             const QByteArray table = UsulTable::csv();
             return !table.isEmpty() &&
                    LibraryWriter::writeBytes(folder.filePath(QStringLiteral("csv/usuller.csv")), table);
         }()},
    };

    QVector<Output> written(std::begin(outputs), std::end(outputs));
    // A sample whose score failed to load has no bytes: it is not written but still joins the
    // outputs, as failed.
    for (const SampleScores::Sample &sample : SampleScores::build(makams)) {
        const QString name = QStringLiteral("score/") + sample.fileName;
        written.append({name, !sample.bytes.isEmpty() &&
                                  LibraryWriter::writeBytes(folder.filePath(name), sample.bytes)});
    }

    QFile qrc(folder.filePath(QStringLiteral("library.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "kuvo_librarygen: cannot write %s\n", qPrintable(qrc.fileName()));
        return 1;
    }
    QTextStream stream(&qrc);
    // Set before the first write, as sample names such as "Hüzzam Seyri.kuvo" hold letters outside
    // ASCII.
    stream.setCodec("UTF-8");
    stream << "<RCC>\n  <qresource prefix=\"/Library\">\n";
    for (const Output &output : qAsConst(written)) {
        // The first failed output ends the run with 1; only that one is named.
        if (!output.ok) {
            std::fprintf(stderr, "kuvo_librarygen: cannot write %s\n", qPrintable(output.name));
            return 1;
        }
        stream << "    <file>" << output.name << "</file>\n";
    }
    stream << "  </qresource>\n</RCC>\n";
    return 0;
}
