#include "fuzz/fuzzsupport.h"

#include <QApplication>
#include <QFile>
#include <QList>
#include <QScopedPointer>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/fontsubstitutions.h"
#include "app/startup.h"
#include "common/postedevents.h"
#include "kit/messagereporter.h"
#include "score/customevents.h"
#include "score/npaper.h"

namespace FuzzSupport {

namespace {

class SilentReporter : public MessageReporter
{
public:
    QMessageBox::StandardButton ask(QWidget *, const Message &message) override
    {
        // KUVO_FUZZ_VERBOSE=1 shows what a replayed input was told.
        if (qEnvironmentVariableIsSet("KUVO_FUZZ_VERBOSE"))
            fprintf(stderr, "message: %s | %s\n", qPrintable(message.text),
                    qPrintable(message.informativeText));
        return message.defaultButton != QMessageBox::NoButton ? message.defaultButton : QMessageBox::Ok;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return QString();
    }
    QStringList openFileNames(QWidget *, const QString &, const QString &, const QString &,
                              QString *) override
    {
        return QStringList();
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return QString();
    }
    QString existingFolder(QWidget *, const QString &, const QString &) override { return QString(); }
    bool showsProgress() const override { return false; }
};

void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(message));
        abort();
    }
}

} // namespace

void initialise(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    // Never destroyed: the program's caches (of glyph renderers, parented to
    // the application) must not outlive what they point into at exit.
    static QApplication *app = new QApplication(*argc, *argv);
    Q_UNUSED(app)
    FontSubstitutions::install();
    Startup::installReaders();
    static SilentReporter reporter;
    MessageReporter::install(&reporter);
    qInstallMessageHandler(quietMessages);
    // Registered last, so it runs first at exit: a document leaked by one
    // input must not stay hidden behind Qt's posted-event buffer.
    std::atexit(PostedEvents::forgetReceivers);
}

NObjects::NPaper *emptyDocument()
{
    using NObjects::NPaper;
    auto *paper = new NPaper(nullptr, 96, false, false, false, false, false, false, false,
                             QStringLiteral(" "), NPaper::InputNothing, 0, QString(), QString(),
                             QStringLiteral("fuzz"), QStringLiteral("kuvo"));
    paper->layoutEnabled = false;
    return paper;
}

namespace {
// With KUVO_FUZZ_VERBOSE set, both texts of a failed read-back are kept in
// the working folder for a diff.
void keepForDiff(const QString &written, const QString &rewritten)
{
    if (!qEnvironmentVariableIsSet("KUVO_FUZZ_VERBOSE"))
        return;
    const std::pair<const char *, const QString *> texts[] = {{"fuzz-written.xml", &written},
                                                              {"fuzz-read-back.xml", &rewritten}};
    for (const auto &text : texts) {
        QFile file(QString::fromLatin1(text.first));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.second->toUtf8());
    }
}
} // namespace

void checkSameText(const QString &written, const QString &rewritten, const char *what)
{
    if (rewritten == written)
        return;
    keepForDiff(written, rewritten);
    // The first line that differs says more than the whole text.
    const QStringList before = written.split(QLatin1Char('\n'));
    const QStringList after = rewritten.split(QLatin1Char('\n'));
    int line = 0;
    while (line < before.size() && line < after.size() && before.at(line) == after.at(line))
        ++line;
    std::fprintf(stderr, "%s did not read back the same after writing, from line %d:\n%s\n%s\n", what,
                 line + 1, qPrintable(before.value(line)), qPrintable(after.value(line)));
    std::abort();
}

void checkReadsBack(const QString &written, const char *what)
{
    QScopedPointer<NObjects::NPaper> again(emptyDocument());
    again->readXml(written, NObjects::NPaper::InputScoreXml);
    // A spanner joins its chords on its first rebuild, which a layout would
    // run; unattached, the writer would not find it.
    for (QObject *spanner : QList<QObject *>(again->spanners))
        QCoreApplication::sendPostedEvents(spanner, CustomEvents::Rebuild);
    if (again->loadFailed) {
        std::fprintf(stderr, "%s did not read back after writing:\n%s\n", what, qPrintable(written));
        std::abort();
    }
    checkSameText(written, again->toXml(nullptr), what);
}

} // namespace FuzzSupport
