#include "fuzz/fuzzsupport.h"

#include <QApplication>
#include <QScopedPointer>
#include <cstdio>
#include <cstdlib>

#include "app/fontsubstitutions.h"
#include "app/startup.h"
#include "common/postedevents.h"
#include "score/messagereporter.h"
#include "score/npaper.h"

namespace FuzzSupport {

namespace {

class SilentReporter : public MessageReporter
{
public:
    QMessageBox::StandardButton ask(QWidget *, const Message &message) override
    {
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
    constexpr int readsNothing = -1;
    auto *paper =
        new NPaper(nullptr, 96, false, false, false, false, false, false, false, QStringLiteral(" "),
                   readsNothing, 0, QString(), QString(), QStringLiteral("fuzz"), QStringLiteral("kuvo"));
    paper->layoutEnabled = false;
    return paper;
}

void checkReadsBack(const QString &written, const char *what)
{
    QScopedPointer<NObjects::NPaper> again(emptyDocument());
    again->readXml(written, NObjects::NPaper::InputScoreXml);
    if (again->loadFailed || again->toXml(nullptr) != written) {
        std::fprintf(stderr, "%s did not read back the same after writing:\n%s\n", what, qPrintable(written));
        std::abort();
    }
}

} // namespace FuzzSupport
