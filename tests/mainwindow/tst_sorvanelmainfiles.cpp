#include "common/testmain.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "common/collisions.h"
#include "common/modeldump.h"
#include "common/scoregenerator.h"
#include "common/testartefacts.h"
#include "common/windowservices.h"
#include "fileformat/importdescription.h"
#include "fileformat/readerlimits.h"
#include "fileformat/savedscorecheck.h"
#include "fileformat/scorecontainer.h"
#include "interchange/mxmlmessages.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"

namespace {

SorvanelMain *newWindow(const QString &path)
{
    return new SorvanelMain(nullptr, path, QString(), QString(), QString());
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Counts the events the program posts to its own objects (the custom
// events, numbered from QEvent::User) wherever they are delivered.
class EventCounter : public QObject
{
public:
    int events = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() >= QEvent::User && event->type() < QEvent::MaxUser)
            ++events;
        return false;
    }
};

// A score file of a few bars with what hangs on them.
bool writeScore(const QString &path)
{
    ScoreGenerator::Options options;
    options.bars = 6;
    options.staves = 2;
    options.spanners = true;
    QScopedPointer<NObjects::NPaper> paper(ScoreGenerator::generate(options));
    return writeFile(path, ScoreContainer::pack(paper->toXml(nullptr)));
}

// Where the brackets and numbers of two tuplets side by side cover one
// another. Tuplets over one chord are drawn at one height, one over the
// other, and are left out.
QStringList tupletMarksOverlapping(NObjects::NPaper *paper)
{
    QList<const NObjects::NTuplet *> tuplets;
    for (QObject *spanner : qAsConst(paper->spanners))
        if (auto *tuplet = qobject_cast<NObjects::NTuplet *>(spanner))
            tuplets << tuplet;
    auto marksOf = [](const NObjects::NTuplet *tuplet) {
        QList<const QGraphicsItem *> items;
        for (const QGraphicsItem *bracket : tuplet->lineItems)
            items << bracket;
        for (const QGraphicsItem *number : tuplet->numberItems)
            items << number;
        return items;
    };
    auto overlap = [&marksOf](const NObjects::NTuplet *one, const NObjects::NTuplet *other) {
        for (const QGraphicsItem *a : marksOf(one))
            for (const QGraphicsItem *b : marksOf(other))
                if (Collisions::inksOverlap(a, b))
                    return true;
        return false;
    };
    auto named = [](const NObjects::NTuplet *tuplet) {
        return QStringLiteral("%1:%2 over %3 chords")
            .arg(tuplet->dividend)
            .arg(tuplet->divisor)
            .arg(tuplet->slotList.size());
    };
    QStringList found;
    for (const NObjects::NTuplet *one : qAsConst(tuplets))
        for (const NObjects::NTuplet *other : qAsConst(tuplets))
            if (one < other &&
                !QSet<NObjects::NBarSlot *>(one->slotList.cbegin(), one->slotList.cend())
                     .intersects(
                         QSet<NObjects::NBarSlot *>(other->slotList.cbegin(), other->slotList.cend())) &&
                overlap(one, other))
                found << QStringLiteral("The %1 and the %2 overlap.").arg(named(one), named(other));
    return found;
}

// The score's systems with what stands above and below them.
QImage systems(NObjects::NPaper *paper)
{
    QRectF area;
    for (const NObjects::NLine *line : qAsConst(paper->lines))
        area |= line->sceneBoundingRect();
    return TestArtefacts::render(paper->scene(), area.adjusted(-10, -30, 10, 30), 3);
}

// Every score window still open, in the registry's order.
QList<SorvanelMain *> openWindows(const WindowServices &services)
{
    QList<SorvanelMain *> list;
    for (QWidget *widget : services.keeper.windows)
        if (auto *window = qobject_cast<SorvanelMain *>(widget))
            list << window;
    return list;
}

void closeAll(const WindowServices &services)
{
    for (SorvanelMain *window : openWindows(services))
        delete window;
}

// Keeps the process from writing files beyond a size, as a full disk
// would: a write past it fails instead of killing the process.
struct FileSizeLimit
{
    rlimit before{};
    void (*handler)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before);
        handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    }
};

} // namespace

// Opening through the dialogs and saving: which file a window ends on, what
// its title says, and that the user's file is never lost.
class TestSorvanelMainFiles : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    void init() { reporter->clear(); }

    void openDialogs_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("filter");
        QTest::newRow("open") << "actionOpen"
                              << "Open Score"
                              << "All supported scores(*.kuvo *.svl *.stxt *.kvo *.musicxml *.mxl *.xml);;"
                                 "Kuvo score (*.kuvo *.svl);;STXT score (*.stxt);;Kuvo-Alfa score (*.kvo);;"
                                 "MusicXML score (*.musicxml *.mxl *.xml);;All files (*.*)";
        QTest::newRow("xml import")
            << "actionImportXML"
            << "Open XML Score"
            << "All supported XML scores(*.musicxml *.mxl *.xml);;Kuvo score (*.xml);;"
               "MusicXML score (*.musicxml *.mxl *.xml);;All files (*.*)";
        QTest::newRow("older edition") << "actionImportKuvoAlpha"
                                       << "Open KuvoAlpha File"
                                       << "*.kvo;;KuvoAlpha File (*.kvo)";
    }

    // Each dialog starts in the stored folder; a cancelled one changes
    // nothing, a chosen file opens in a new window that takes the place of
    // the untouched window it was chosen from, and its folder is kept.
    void openDialogs()
    {
        QFETCH(QString, action);
        QFETCH(QString, caption);
        QFETCH(QString, filter);
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QPointer<SorvanelMain> caller = SorvanelMain::openWindow(QString());
        caller->findChild<QAction *>(action)->trigger();
        QCOMPARE(reporter->fileDialogs.size(), 1);
        QCOMPARE(reporter->fileDialogs.first().caption, caption);
        QCOMPARE(reporter->fileDialogs.first().filter, filter);
        QCOMPARE(reporter->fileDialogs.first().folder, QString());
        QCOMPARE(openWindows(services).size(), 1);

        const QString folder = services.folder.filePath(QStringLiteral("Scores"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Longa.kuvo");
        QVERIFY(writeScore(path));
        reporter->fileAnswers.enqueue(path);
        caller->findChild<QAction *>(action)->trigger();
        deleteScheduledWindows();
        QVERIFY(caller.isNull());
        const QList<SorvanelMain *> windows = openWindows(services);
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first()->windowFilePath(), path);
        QCOMPARE(services.store.value(QStringLiteral("MainWindow/WorkingFolder")).toString(), folder);

        windows.first()->form->actionOpen->trigger();
        QCOMPARE(reporter->fileDialogs.last().folder, folder);
        closeAll(services);
    }

    void whatStaysAfterAnOpen_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<int>("windowsAfter");
        QTest::newRow("untouched window makes way") << false << false << 1;
        QTest::newRow("edited window stays") << true << false << 2;
        QTest::newRow("damaged file changes nothing") << false << true << 1;
    }

    // A damaged file shows the reader's message and leaves the window the
    // user opened it from.
    void whatStaysAfterAnOpen()
    {
        QFETCH(bool, edited);
        QFETCH(bool, damaged);
        QFETCH(int, windowsAfter);
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QPointer<SorvanelMain> caller = SorvanelMain::openWindow(QString());
        if (edited)
            caller->document->appendBar();
        const QString path = services.folder.filePath(QStringLiteral("Neva.kuvo"));
        if (damaged)
            QVERIFY(writeFile(path, QByteArray("\0\0\0\x40garbage", 11)));
        else
            QVERIFY(writeScore(path));
        reporter->fileAnswers.enqueue(path);
        caller->form->actionOpen->trigger();
        deleteScheduledWindows();
        QCOMPARE(openWindows(services).size(), windowsAfter);
        QCOMPARE(caller.isNull(), !edited && !damaged);
        QCOMPARE(reporter->texts(),
                 damaged ? QStringList{QStringLiteral("The file is not a score file: its bytes are not a "
                                                      "compressed score. | File: Neva.kuvo")}
                         : QStringList());
        if (caller)
            caller->setWindowModified(false);
        closeAll(services);
    }

    // What an opening sets going grows with the score, not faster: the
    // deferred events of the score's items (line layouts, renumberings,
    // pages), counted per bar until the window is at rest, are alike for a
    // score and one five times as long.
    void openingWorkGrowsWithTheScore()
    {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        auto eventsPerBar = [&](int bars) {
            ScoreGenerator::Options options;
            options.bars = bars;
            QScopedPointer<NObjects::NPaper> generated(ScoreGenerator::generate(options));
            const QString path = services.folder.filePath(QStringLiteral("long%1.kuvo").arg(bars));
            writeFile(path, ScoreContainer::pack(generated->toXml(nullptr)));
            generated.reset();
            EventCounter counter;
            qApp->installEventFilter(&counter);
            QPointer<SorvanelMain> window = SorvanelMain::openWindow(path);
            for (int idle = 0; idle < 3;) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                idle = QAbstractEventDispatcher::instance()->hasPendingEvents() ? 0 : idle + 1;
            }
            qApp->removeEventFilter(&counter);
            if (!window || window->document->lines.size() < bars / 10)
                return 0.0;
            window->setWindowModified(false);
            delete window;
            deleteScheduledWindows();
            return double(counter.events) / bars;
        };
        const double shorter = eventsPerBar(40);
        const double longer = eventsPerBar(200);
        qInfo("%.2f and %.2f events a bar", shorter, longer);
        QVERIFY(shorter > 0);
        QVERIFY(longer > 0);
        QVERIFY(longer < 1.2 * shorter);
    }

    // Save As writes the score; a new window on the file holds the same
    // model; the title and the registry follow the new name.
    void saveAndOpenAgain()
    {
        WindowServices services;
        const QString source = services.folder.filePath(QStringLiteral("source.kuvo"));
        QVERIFY(writeScore(source));
        QPointer<SorvanelMain> window = newWindow(source);
        window->document->appendBar();
        const QString before = ModelDump::dump(window->document);
        QSignalSpy announced(&services.keeper, &WindowKeeper::windowsChanged);

        const QString path = services.folder.filePath(QStringLiteral("Fasıl.yeni.kuvo"));
        reporter->fileAnswers.enqueue(path);
        window->form->actionSaveAs->trigger();
        QCOMPARE(reporter->fileDialogs.first().caption, QStringLiteral("Save Score"));
        QCOMPARE(reporter->fileDialogs.first().filter, QStringLiteral("Kuvo score (*.kuvo)"));
        QCOMPARE(reporter->fileDialogs.first().folder, QStringLiteral("/source.kuvo"));
        QVERIFY(reporter->messages.isEmpty());
        QCOMPARE(window->windowTitle(), QStringLiteral("Fasıl[*] - Kuvo - 3.3.3"));
        QCOMPARE(window->windowFilePath(), path);
        QVERIFY(!window->isWindowModified());
        QVERIFY(announced.count() >= 1);
        QCOMPARE(services.store.value(QStringLiteral("MainWindow/WorkingFolder")).toString(),
                 services.folder.path());

        // The file is the container of the document's text.
        const QString text = ScoreContainer::unpack(readAll(path));
        QVERIFY(text.startsWith(QLatin1String("<?xml")) || text.startsWith(QLatin1Char('<')));
        QScopedPointer<SorvanelMain> again(newWindow(path));
        QVERIFY(again->document);
        const QString mismatch = ModelDump::compare(before, ModelDump::dump(again->document));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // Edits mark it again, also an undo back to the saved state.
        window->document->appendBar();
        QVERIFY(window->isWindowModified());
        window->form->actionSave->trigger();
        QVERIFY(!window->isWindowModified());
        window->undoAction->trigger();
        QVERIFY(window->isWindowModified());
        window->setWindowModified(false);
        again.reset();
        delete window;
    }

    // An imported score saved and opened again shows the title fields it
    // showed before: no placeholder appears where the import showed none,
    // and the fields the import left empty show theirs on screen alike.
    void importedTitlesSavedAndReopened()
    {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QScopedPointer<SorvanelMain> imported(
            newWindow(QStringLiteral(KUVO_TEST_DATA "/musicxml/makam.xml")));
        QVERIFY(imported->document);
        auto titles = [](NObjects::NPaper *paper) {
            QStringList texts;
            for (const NObjects::NSyllable *item : paper->titleItems())
                texts << item->toPlainText() + (item->isVisible() ? QStringLiteral(" (shown)") : QString());
            return texts;
        };
        const QStringList before = titles(imported->document);
        QCOMPARE(before.at(2), QStringLiteral("Tanburi Cemil Bey (shown)"));
        QCOMPARE(before.at(3), QStringLiteral("Lyricist: (shown)"));

        const QString path = services.folder.filePath(QStringLiteral("Rast.kuvo"));
        reporter->fileAnswers.enqueue(path);
        imported->form->actionSaveAs->trigger();
        QVERIFY(reporter->messages.isEmpty());
        QScopedPointer<SorvanelMain> again(newWindow(path));
        QVERIFY(again->document);
        QCOMPARE(titles(again->document), before);
    }

    // An imported score offers its file's name in the working folder, as a
    // score file for Save As and as itself for the exports; it has no file
    // of its own, so Save asks too and the imported file stays as it was.
    void importedScoreOffersItsName()
    {
        WindowServices services;
        const QString imported = services.folder.filePath(QStringLiteral("hicaz--pesrev--duyek.xml"));
        QVERIFY(QFile::copy(QStringLiteral(KUVO_TEST_DATA "/musicxml-opening/hicaz--pesrev--duyek.xml"),
                            imported));
        const QByteArray original = readAll(imported);
        const QString working = services.folder.filePath(QStringLiteral("work"));
        services.store.setValue(QStringLiteral("MainWindow/WorkingFolder"), working);
        QScopedPointer<SorvanelMain> window(newWindow(imported));
        QVERIFY(window->document);
        QCOMPARE(window->windowTitle(), QStringLiteral("hicaz--pesrev--duyek[*] - Kuvo - 3.3.3"));

        window->form->actionSaveAs->trigger();
        window->form->actionSave->trigger();
        window->form->actionExportPDF->trigger();
        QStringList offered;
        for (const RecordingReporter::FileDialog &dialog : qAsConst(reporter->fileDialogs))
            offered << dialog.folder;
        const QString score = working + QStringLiteral("/hicaz--pesrev--duyek.kuvo");
        QCOMPARE(offered, (QStringList{score, score, working + QStringLiteral("/hicaz--pesrev--duyek")}));
        QVERIFY(window->windowFilePath().isEmpty());
        QVERIFY(window->isWindowModified());
        QCOMPARE(readAll(imported), original);
    }

    // A note value of the plain-text and older-edition formats that is no
    // whole note divided by a power of two is entered exactly: a power of
    // two under a tuplet, the older edition's triplets as they are. Each
    // chord lasts what the file gives, bars fill as the lengths add up, a
    // run of one ratio shares a tuplet over each group it fills, no two
    // tuplets' marks overlap, and the import's message list names what the
    // file holds, where, and what it became; Save writes the score without
    // a question and Open reads the same lengths and tuplets again, as does
    // the MusicXML import from the score's own export.
    void importedValuesSavedAndReopened_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("lengths");
        QTest::addColumn<QString>("tuplets");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("picture");
        // At the file's line and column: the duration as the file writes
        // it, the chords it became and the ratio of their tuplet.
        auto entered = [](int line, int column, const QString &held, const QString &written,
                          const QString &ratio, bool inTriplet = false) {
            return QStringLiteral(
                       "Warning (%1, %2): The duration %3 needs a note value that is not a whole note "
                       "divided by a power of two; it was entered as %4 under a tuplet of %5%6, which "
                       "keeps the duration.")
                .arg(line)
                .arg(column)
                .arg(held, written, ratio, inTriplet ? QStringLiteral(" inside the triplet") : QString());
        };
        auto times = [](int count, const QString &chord) {
            QStringList chords;
            while (chords.size() < count)
                chords << chord;
            return chords.join(QLatin1Char(' '));
        };
        // Tuplets of `size` chords one after the other.
        auto groups = [](int count, int size, const QString &ratio) {
            QStringList tuplets;
            for (int first = 1; tuplets.size() < count; first += size)
                tuplets << QStringLiteral("%1 on %2-%3").arg(ratio).arg(first).arg(first + size - 1);
            return tuplets.join(QStringLiteral(", "));
        };
        // `count` notes of the value 1/`value` up and down the staff from G4,
        // one a line, in the older edition's names ("1 sol4 1 14") or the
        // plain text's ("G4 1 14").
        auto run = [](int count, int value, bool olderEdition) {
            static const QStringList syllables = {"do", "re", "mi", "fa", "sol", "la", "si"};
            QStringList lines;
            for (int i = 0; i < count; ++i) {
                const int step = 4 + (i % 8 < 4 ? i % 8 : 8 - i % 8);
                const QString name = olderEdition ? QStringLiteral("1 ") + syllables.at(step % 7)
                                                  : QString(QChar("CDEFGAB"[step % 7]));
                lines << QStringLiteral("%1%2 1 %3").arg(name).arg(4 + step / 7).arg(value);
            }
            return lines;
        };
        // The message of each of `lines`, from the file's line `first` on,
        // at the column of its value, the last field.
        auto runMessages = [&entered](const QStringList &lines, int first, const QString &held,
                                      const QString &written, const QString &ratio) {
            QStringList messages;
            for (const QString &line : lines) {
                const int value = line.count(QLatin1Char(' ')); // the last field
                messages << entered(first++, line.section(QLatin1Char(' '), 0, value - 1).size() + 2, held,
                                    written, ratio);
            }
            return messages;
        };
        // Plain text in 4/4: note name, multiplier, value (in column 6).
        QTest::newRow("plain text: three thirds fill a bar")
            << "stxt" << QStringList{"G4 1 3", "A4 1 3", "B4 1 3", "C5 1 4"}
            << "2[3:2]=1/3 2[3:2]=1/3 2[3:2]=1/3 | 4=1/4"
            << "3:2 on 1-3 | "
            << QStringList{entered(1, 6, "1/3", "1/2", "3:2"), entered(2, 6, "1/3", "1/2", "3:2"),
                           entered(3, 6, "1/3", "1/2", "3:2")}
            << "imported-thirds.png";
        QTest::newRow("plain text: three sixths, one dotted note")
            << "stxt" << QStringList{"G4 3 6"} << "2.[3:2]=1/2"
            << "3:2 on 1" << QStringList{entered(1, 6, "3/6", "1/2.", "3:2")} << QString();
        QTest::newRow("plain text 6")
            << "stxt" << QStringList{"G4 1 6"} << "4[3:2]=1/6"
            << "3:2 on 1" << QStringList{entered(1, 6, "1/6", "1/4", "3:2")} << QString();
        QTest::newRow("plain text 9")
            << "stxt" << QStringList{"G4 1 9"} << "8[9:8]=1/9"
            << "9:8 on 1" << QStringList{entered(1, 6, "1/9", "1/8", "9:8")} << QString();
        QTest::newRow("plain text 12")
            << "stxt" << QStringList{"G4 1 12"} << "8[3:2]=1/12"
            << "3:2 on 1" << QStringList{entered(1, 6, "1/12", "1/8", "3:2")} << QString();
        QTest::newRow("plain text 14")
            << "stxt" << QStringList{"G4 1 14"} << "8[7:4]=1/14"
            << "7:4 on 1" << QStringList{entered(1, 6, "1/14", "1/8", "7:4")} << QString();
        QTest::newRow("plain text: two rests of 44, further fields")
            << "stxt" << QStringList{"silence 2 44 3 8"} << "32[11:8]=1/44 32[11:8]=1/44"
            << "11:8 on 1-2" << QStringList{entered(1, 11, "1/44", "1/32", "11:8")} << QString();
        QTest::newRow("plain text: three 28ths, one dotted note")
            << "stxt" << QStringList{"G4 3 28"} << "8.[7:4]=3/28"
            << "7:4 on 1" << QStringList{entered(1, 6, "3/28", "1/8.", "7:4")} << QString();
        QTest::newRow("plain text: twelve twelfths, tied, fill a bar")
            << "stxt" << QStringList{"G4 12 12", "A4 1 4"} << times(12, "8[3:2]=1/12") + " | 4=1/4"
            << groups(4, 3, "3:2") + " | " << QStringList{entered(1, 7, "1/12", "1/8", "3:2")}
            << "imported-twelfths.png";
        QTest::newRow("plain text: seven fourteenths, then a quarter")
            << "stxt" << (run(7, 14, false) << "C5 1 4") << times(7, "8[7:4]=1/14") + " 4=1/4"
            << "7:4 on 1-7" << runMessages(run(7, 14, false), 1, "1/14", "1/8", "7:4")
            << "imported-fourteenths.png";
        // Two bars of 2/4: a bar of 4/4 would be wider than the page.
        QTest::newRow("plain text: 44 forty-fourths fill two bars")
            << "stxt" << (QStringList{"2/4"} << run(44, 44, false))
            << times(22, "32[11:8]=1/44") + " | " + times(22, "32[11:8]=1/44") + " | "
            << groups(2, 11, "11:8") + " | " + groups(2, 11, "11:8") + " | "
            << runMessages(run(44, 44, false), 1, "1/44", "1/32", "11:8") << "imported-forty-fourths.png";
        // The largest odd value a file may give, under the largest ratio,
        // which the score file reads back.
        QTest::newRow("plain text 1023")
            << "stxt" << QStringList{"G4 1 1023"} << "512[1023:512]=1/1023"
            << "1023:512 on 1" << QStringList{entered(1, 6, "1/1023", "1/512", "1023:512")} << QString();
        QTest::newRow("plain text 16 holds")
            << "stxt" << QStringList{"G4 1 16"} << "16=1/16" << QString() << QStringList() << QString();
        // Older edition: code, note, numerator, denominator (in column 10),
        // counted among the lines from the header on; a denominator of 6,
        // 9, 12, 24 or 48 counts to a triplet at two thirds of its value.
        QTest::newRow("older edition 3")
            << "kvo" << QStringList{"9 sol4 1 3"} << "2[3:2]=1/3"
            << "3:2 on 1" << QStringList{entered(2, 10, "1/3", "1/2", "3:2")} << QString();
        QTest::newRow("older edition: sixths are a triplet")
            << "kvo" << QStringList{"51  4 4", "1 sol4 1 6", "1 la4 1 6", "1 si4 1 6"}
            << times(3, "4[3:2]=1/6") << "3:2 on 1-3" << QStringList() << QString();
        // A ninth is a quarter under a 3:2 of its own inside the triplet.
        QTest::newRow("older edition: three ninths fill a bar of 1/3")
            << "kvo" << QStringList{"51  1 3", "1 sol4 1 9", "1 la4 1 9", "1 si4 1 9", "1 do5 1 4"}
            << times(3, "4[3:2][3:2]=1/9") + " | 4=1/4"
            << "3:2 on 1, 3:2 on 1-3, 3:2 on 2, 3:2 on 3 | "
            << QStringList{entered(3, 10, "1/9", "1/4", "3:2", true),
                           entered(4, 9, "1/9", "1/4", "3:2", true), entered(5, 9, "1/9", "1/4", "3:2", true)}
            << QString();
        QTest::newRow("older edition: twelfths are a triplet")
            << "kvo" << QStringList{"51  4 4", "1 sol4 1 12", "1 la4 1 12", "1 si4 1 12"}
            << times(3, "8[3:2]=1/12") << "3:2 on 1-3" << QStringList() << QString();
        QTest::newRow("older edition 14")
            << "kvo" << QStringList{"9 sol4 1 14"} << "8[7:4]=1/14"
            << "7:4 on 1" << QStringList{entered(2, 10, "1/14", "1/8", "7:4")} << QString();
        QTest::newRow("older edition: seven fourteenths, then a half")
            << "kvo" << (QStringList{"51  4 4"} << run(7, 14, true) << "1 do5 1 2")
            << times(7, "8[7:4]=1/14") + " 2=1/2"
            << "7:4 on 1-7" << runMessages(run(7, 14, true), 3, "1/14", "1/8", "7:4") << QString();
        QTest::newRow("older edition 44")
            << "kvo" << QStringList{"9 sol4 1 44"} << "32[11:8]=1/44"
            << "11:8 on 1" << QStringList{entered(2, 10, "1/44", "1/32", "11:8")} << QString();
        QTest::newRow("older edition 3/14, dotted")
            << "kvo" << QStringList{"1 sol4 3 14"} << "4.[7:4]=3/14"
            << "7:4 on 1" << QStringList{entered(2, 10, "3/14", "1/4.", "7:4")} << QString();
        QTest::newRow("older edition 7/28, double-dotted")
            << "kvo" << QStringList{"1 sol4 7 28"} << "4..[7:4]=1/4"
            << "7:4 on 1" << QStringList{entered(2, 10, "7/28", "1/4..", "7:4")} << QString();
        // Five sevenths of a quarter fill no septuplet.
        QTest::newRow("older edition 5/14: dotted, tied")
            << "kvo" << QStringList{"1 sol4 5 14"} << "4.[7:4]=3/14 4[7:4]=1/7"
            << "7:4 on 1-2" << QStringList{entered(2, 10, "5/14", "1/4. + 1/4", "7:4")} << QString();
        QTest::newRow("older edition 2/6 of code 7, exact")
            << "kvo" << QStringList{"7 sol4 2 6"} << "2[3:2]=1/3"
            << "3:2 on 1" << QStringList{entered(2, 10, "2/6", "1/2", "3:2")} << QString();
        QTest::newRow("older edition 16 holds")
            << "kvo" << QStringList{"9 sol4 1 16"} << "16=1/16" << QString() << QStringList() << QString();
    }
    void importedValuesSavedAndReopened()
    {
        QFETCH(QString, suffix);
        QFETCH(QStringList, lines);
        QFETCH(QString, lengths);
        QFETCH(QString, tuplets);
        QFETCH(QStringList, messages);
        QFETCH(QString, picture);
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QByteArray text;
        if (suffix == QLatin1String("kvo")) {
            lines.prepend(QStringLiteral("0 Kuvo-Alfa"));
        } else {
            // Plain text in 4/4 unless its first line names the answer.
            const QStringList answer =
                (lines.first().contains(QLatin1Char('/')) ? lines.takeFirst() : QStringLiteral("4/4"))
                    .split(QLatin1Char('/'));
            reporter->timeSignatureAnswers.enqueue({answer.at(0), answer.at(1)});
        }
        for (const QString &line : qAsConst(lines)) {
            // Fields by blanks here, by tabs in the file; an older-edition
            // line has ten of them.
            QStringList fields = line.split(QLatin1Char(' '));
            while (suffix == QLatin1String("kvo") && fields.size() < 10)
                fields << QString();
            text += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
        }
        const QString imported = services.folder.filePath(QStringLiteral("values.") + suffix);
        QVERIFY(writeFile(imported, text));

        QPointer<SorvanelMain> window = SorvanelMain::openWindow(imported);
        QVERIFY2(window && window->document, qPrintable(reporter->texts().join(QLatin1Char('\n'))));
        QCOMPARE(ImportDescription::lengths(window->document), lengths);
        QCOMPARE(ImportDescription::tuplets(window->document), tuplets);
        QCOMPARE(mxmlMessages::detailsText(window->document->snapshot.messages),
                 messages.join(QLatin1Char('\n')));
        // The list comes up once the window is shown, only for a change.
        if (!messages.isEmpty())
            QTRY_COMPARE(reporter->dialogs.join(QLatin1Char(' ')), QStringLiteral("mxmlMessages"));
        const QStringList overlaps = tupletMarksOverlapping(window->document);
        if (!picture.isEmpty())
            QVERIFY(TestArtefacts::save(systems(window->document), picture));
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));

        const QString saved = services.folder.filePath(QStringLiteral("values.kuvo"));
        reporter->fileAnswers.enqueue(saved);
        window->form->actionSave->trigger();
        QVERIFY2(reporter->messages.isEmpty(), qPrintable(reporter->texts().join(QLatin1Char('\n'))));
        QCOMPARE(window->windowFilePath(), saved);

        QPointer<SorvanelMain> again = SorvanelMain::openWindow(saved);
        QVERIFY2(again && again->document, qPrintable(reporter->texts().join(QLatin1Char('\n'))));
        QCOMPARE(ImportDescription::lengths(again->document), lengths);
        QCOMPARE(ImportDescription::tuplets(again->document), tuplets);
        QVERIFY(reporter->messages.isEmpty());

        // Its own MusicXML, opened again, groups the chords alike, where
        // the export holds them: it writes one tuplet a chord and no note
        // shorter than a 128th.
        if (lengths.contains(QLatin1String("][")) || lengths.contains(QLatin1String("512["))) {
            closeAll(services);
            return;
        }
        const QString xml = services.folder.filePath(QStringLiteral("values.xml"));
        reporter->fileAnswers.enqueue(xml);
        again->form->actionExportXML->trigger();
        QPointer<SorvanelMain> viaXml = SorvanelMain::openWindow(xml);
        QVERIFY2(viaXml && viaXml->document, qPrintable(reporter->texts().join(QLatin1Char('\n'))));
        QCOMPARE(ImportDescription::lengths(viaXml->document), lengths);
        QCOMPARE(ImportDescription::tuplets(viaXml->document), tuplets);
        QVERIFY2(reporter->messages.isEmpty(), qPrintable(reporter->texts().join(QLatin1Char('\n'))));
        closeAll(services);
    }

    // Save asks before it writes a score the reader would refuse, naming
    // why: a value the document holds that no file may, or a key signature
    // beyond the readers' limit. Cancelled, nothing is written; saved all
    // the same, the file is the score.
    void saveAsksBeforeWritingWhatWouldNotOpen_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("question");
        QTest::newRow("a value no file holds")
            << "value"
            << "The score could not be opened again once it is saved. | XML: Invalid rhythmic value";
        QTest::newRow("a key signature beyond the limit")
            << "key signature"
            << "The score is too large to be opened again once it is saved. | The score has a key signature "
               "of 32 accidentals or more";
    }
    void saveAsksBeforeWritingWhatWouldNotOpen()
    {
        QFETCH(QString, held);
        QFETCH(QString, question);
        WindowServices services;
        const QString own = services.folder.filePath(QStringLiteral("Held.kuvo"));
        QVERIFY(writeScore(own));
        const QByteArray before = readAll(own);
        SorvanelMain window(nullptr, own, QString(), QString(), QString());
        NObjects::NPaper *paper = window.document;
        if (held == QLatin1String("value")) {
            paper->lines.first()->lineSlots.first()->bars.first()->voices.first().first()->setSlotValue(3);
        } else {
            QList<LevelAccidental> &signature = paper->tunings.first().keySignature;
            while (signature.size() < ReaderLimits::keySignatureLimit)
                signature.append(LevelAccidental(0, paper->accidentals.first().id));
        }
        window.setWindowModified(true);

        reporter->answers.enqueue(QMessageBox::Cancel);
        window.form->actionSave->trigger();
        QCOMPARE(reporter->messages.size(), 1);
        const QStringList parts = question.split(QStringLiteral(" | "));
        QCOMPARE(reporter->messages.first().text, parts.first());
        QVERIFY2(reporter->messages.first().informativeText.startsWith(parts.last()),
                 qPrintable(reporter->messages.first().informativeText));
        QCOMPARE(readAll(own), before);
        QVERIFY(window.isWindowModified());

        reporter->clear();
        reporter->answers.enqueue(QMessageBox::Save);
        window.form->actionSave->trigger();
        QCOMPARE(reporter->messages.size(), 1);
        QVERIFY(!window.isWindowModified());
        // The file holds what the question named.
        QVERIFY(SavedScoreCheck(ScoreContainer::unpack(readAll(own))).refusal.startsWith(parts.last()));
    }

    // Save in an untitled window goes straight to Save As.
    void saveAnUntitledScore()
    {
        WindowServices services;
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        window.versionMismatch = true;
        window.form->actionSave->trigger();
        QVERIFY(reporter->messages.isEmpty());
        QCOMPARE(reporter->fileDialogs.size(), 1);
        QCOMPARE(reporter->fileDialogs.first().folder, QStringLiteral("/Untitled"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Untitled[*] - Kuvo - 3.3.3"));
    }

    void versionQuestion_data()
    {
        QTest::addColumn<bool>("warn");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("saveAsOffered");
        QTest::newRow("same file") << true << int(QMessageBox::Yes) << true << true << false;
        QTest::newRow("different file, cancelled") << true << int(QMessageBox::No) << true << false << true;
        QTest::newRow("cancel") << true << int(QMessageBox::Cancel) << true << false << false;
        QTest::newRow("no warning wanted") << false << int(QMessageBox::NoButton) << false << true << false;
    }

    // A score from a newer format asks before it is written over; once it
    // was saved, Save asks no more.
    void versionQuestion()
    {
        QFETCH(bool, warn);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, written);
        QFETCH(bool, saveAsOffered);
        WindowServices services;
        const QString path = services.folder.filePath(QStringLiteral("newer.kuvo"));
        QVERIFY(writeScore(path));
        const QByteArray original = readAll(path);
        SorvanelMain window(nullptr, path, QString(), QString(), QString());
        window.versionMismatch = true;
        window.warnIncompat = warn;
        window.document->appendBar();
        if (asked)
            reporter->answers.enqueue(QMessageBox::StandardButton(answer));
        window.form->actionSave->trigger();
        QCOMPARE(reporter->messages.size(), asked ? 1 : 0);
        if (asked) {
            const MessageReporter::Message &question = reporter->messages.first();
            QCOMPARE(question.text,
                     QStringLiteral("This score was created with a newer version of Kuvo. Are you "
                                    "sure you want to save to the same file?"));
            QCOMPARE(question.buttonTexts.value(QMessageBox::Yes), QStringLiteral("Save to the Same File"));
            QCOMPARE(question.buttonTexts.value(QMessageBox::No), QStringLiteral("Save to a Different File"));
            QCOMPARE(question.defaultButton, QMessageBox::No);
        }
        QCOMPARE(reporter->fileDialogs.size(), saveAsOffered ? 1 : 0);
        QCOMPARE(readAll(path) != original, written);
        QCOMPARE(window.isWindowModified(), !written);
        QCOMPARE(window.versionMismatch, !written);

        reporter->clear();
        reporter->answers.enqueue(QMessageBox::Cancel);
        window.form->actionSave->trigger();
        QCOMPARE(reporter->messages.size(), written || !warn ? 0 : 1);
        window.setWindowModified(false);
    }

    void failedSaves_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("read-only folder, save") << "read-only" << false;
        QTest::newRow("read-only folder, save as") << "read-only" << true;
        QTest::newRow("full disk, save") << "full" << false;
        QTest::newRow("full disk, save as") << "full" << true;
        QTest::newRow("folder is a file, save as") << "no folder" << true;
        QTest::newRow("system folder, save as") << "system" << true;
    }

    // A save that cannot be completed says so, leaves the file on disk as
    // it was, and leaves the window on its old file and title, so that the
    // next Save still writes where the title says.
    void failedSaves()
    {
        QFETCH(QString, where);
        QFETCH(bool, saveAs);
        WindowServices services;
        const QString folder = services.folder.filePath(QStringLiteral("Scores"));
        QVERIFY(QDir().mkpath(folder));
        const QString own = folder + QStringLiteral("/Longa.kuvo");
        QVERIFY(writeScore(own));
        SorvanelMain window(nullptr, own, QString(), QString(), QString());
        for (int bar = 0; bar < 40; ++bar)
            window.document->appendBar();
        const QString title = window.windowTitle();

        QString target = own;
        if (where == QLatin1String("no folder"))
            target = own + QStringLiteral("/Other.kuvo");
        else if (where == QLatin1String("system"))
            target = QStringLiteral("/proc/self/Other.kuvo");
        else if (saveAs)
            target = folder + QStringLiteral("/Other.kuvo");
        if (target.startsWith(folder + QStringLiteral("/Other")))
            QVERIFY(writeFile(target, "old bytes"));
        const QByteArray before = readAll(target);
        QScopedPointer<FileSizeLimit> limit;
        if (where == QLatin1String("read-only")) {
            if (geteuid() == 0)
                QSKIP("Folder permissions do not hold for the superuser");
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        } else if (where == QLatin1String("full")) {
            limit.reset(new FileSizeLimit(64));
        }
        if (saveAs) {
            reporter->fileAnswers.enqueue(target);
            window.form->actionSaveAs->trigger();
        } else {
            window.form->actionSave->trigger();
        }
        limit.reset();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(reporter->messages.size(), 1);
        QCOMPARE(reporter->messages.first().text, QStringLiteral("The score could not be saved."));
        QVERIFY(!reporter->messages.first().detailedText.isEmpty());
        QCOMPARE(readAll(target), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(),
                 target.startsWith(folder + QStringLiteral("/Other")) ? 2 : 1);
        QCOMPARE(window.windowFilePath(), own);
        QCOMPARE(window.windowTitle(), title);
        QVERIFY(window.isWindowModified());

        // The next Save writes the window's own file.
        reporter->clear();
        window.form->actionSave->trigger();
        QVERIFY(reporter->messages.isEmpty());
        QVERIFY(!window.isWindowModified());
        QVERIFY(readAll(own).size() > 4);
    }

    // A template is never written, and never reported as saved.
    void templatesAreNotWritten()
    {
        WindowServices services;
        const QString path = services.folder.filePath(QStringLiteral("Blank.KVXML"));
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        window.document->appendBar();
        QVERIFY(!window.saveScore(path));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(reporter->messages.size(), 1);
        QCOMPARE(reporter->messages.first().text, QStringLiteral("The score could not be saved."));
        QVERIFY(window.isWindowModified());
        QCOMPARE(window.windowFilePath(), QString());
        window.setWindowModified(false);
    }

    // A plain template opens as a score of its own.
    void templatesOpen()
    {
        WindowServices services;
        const QString packed = services.folder.filePath(QStringLiteral("p.kuvo"));
        QVERIFY(writeScore(packed));
        const QString path = services.folder.filePath(QStringLiteral("Blank.kvxml"));
        QVERIFY(writeFile(path, ScoreContainer::inflate(readAll(packed))));
        QScopedPointer<SorvanelMain> window(newWindow(path));
        QVERIFY(reporter->messages.isEmpty());
        QVERIFY(window->document);
        QScopedPointer<SorvanelMain> reference(newWindow(packed));
        QCOMPARE(ModelDump::dump(window->document), ModelDump::dump(reference->document));
    }

    void sampleScores_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        QTest::newRow("older generation") << "Au clair de la lune"
                                          << "Au clair de la lune";
        QTest::newRow("lyrics") << "Frere Jacques"
                                << "Frère Jacques";
        QTest::newRow("older version") << "Hanschen klein"
                                       << "Hänschen klein";
        QTest::newRow("hicaz") << QString::fromUtf8("Hicaz Seyri") << QString::fromUtf8("Hicaz Seyri");
        QTest::newRow("hüzzam") << QString::fromUtf8("Hüzzam Seyri") << QString::fromUtf8("Hüzzam Seyri");
        QTest::newRow("rast") << QString::fromUtf8("Rast Seyri") << QString::fromUtf8("Rast Seyri");
        QTest::newRow("uşşak") << QString::fromUtf8("Uşşak Seyri") << QString::fromUtf8("Uşşak Seyri");
    }

    // The Help menu lists the library's sample scores by name; each entry
    // opens its own score in a new untitled window, so that saving asks for
    // a file instead of writing into the program.
    void sampleScores()
    {
        QFETCH(QString, entry);
        QFETCH(QString, title);
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QScopedPointer<SorvanelMain> window(newWindow(QString()));
        QStringList entries;
        QAction *chosen = nullptr;
        for (QAction *action : window->form->menuSampleScores->actions()) {
            entries << action->text();
            if (action->text() == entry)
                chosen = action;
        }
        QCOMPARE(entries, QStringList({"Au clair de la lune", "Frere Jacques", "Hanschen klein",
                                       QString::fromUtf8("Hicaz Seyri"), QString::fromUtf8("Hüzzam Seyri"),
                                       QString::fromUtf8("Rast Seyri"), QString::fromUtf8("Uşşak Seyri")}));
        QVERIFY(chosen);
        chosen->trigger();
        QVERIFY(reporter->messages.isEmpty());
        const QList<SorvanelMain *> windows = openWindows(services);
        QCOMPARE(windows.size(), 2);
        SorvanelMain *opened = windows.last();
        QVERIFY(opened->document);
        QVERIFY(opened->isVisible());
        QCOMPARE(opened->document->titleItem->toPlainText(), title);
        QVERIFY(!opened->document->lines.isEmpty());
        QCOMPARE(opened->windowFilePath(), QString());
        QCOMPARE(opened->windowTitle(), QStringLiteral("Untitled[*] - Kuvo - 3.3.3"));
        QVERIFY(!opened->isWindowModified());
        opened->form->actionSave->trigger();
        QCOMPARE(reporter->fileDialogs.size(), 1);
        QCOMPARE(reporter->fileDialogs.first().caption, QStringLiteral("Save Score"));
        delete opened;
    }

    // The usul window's hand-over file is its scratch file: the score it
    // brings is untitled, and saving asks for a name.
    void usulHandOver()
    {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        // The user's Documents folder, in a private home.
        const QByteArray home = qgetenv("HOME");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", services.folder.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", services.folder.filePath(QStringLiteral("config")).toLocal8Bit());
        const QString root = SorvanelMain::rootFolder();
        QVERIFY(root.startsWith(services.folder.path()));
        QVERIFY(QDir().mkpath(root));
        const QString handOver = root + QStringLiteral("/usul.kuvotemp");
        QVERIFY(writeScore(handOver));
        const QByteArray original = readAll(handOver);
        QScopedPointer<SorvanelMain> window(newWindow(QString()));
        window->chooseUsul();
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        if (config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");

        const QList<SorvanelMain *> windows = openWindows(services);
        QCOMPARE(windows.size(), 2);
        SorvanelMain *brought = windows.last();
        QVERIFY(brought->document);
        QCOMPARE(brought->windowFilePath(), QString());
        QCOMPARE(brought->windowTitle(), QStringLiteral("Untitled[*] - Kuvo - 3.3.3"));
        brought->form->actionSave->trigger();
        QCOMPARE(reporter->fileDialogs.size(), 1);
        QCOMPARE(readAll(handOver), original);
        brought->setWindowModified(false);
        delete brought;
    }
};

KUVO_TEST_MAIN(TestSorvanelMainFiles)
#include "tst_sorvanelmainfiles.moc"
