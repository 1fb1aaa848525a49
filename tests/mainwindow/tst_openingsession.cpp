#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>

#include "common/kuvosession.h"

namespace {

const QString pieces = QStringLiteral(KUVO_TEST_DATA "/musicxml-opening/");

// The program as a new user starts it: no MIDI system asked for, and no
// JACK server under the name it would look for.
void startAsANewUser(KuvoSession &kuvo)
{
    kuvo.environment.remove(QStringLiteral("KUVO_MIDI_API"));
    kuvo.environment.insert(QStringLiteral("JACK_DEFAULT_SERVER"),
                            QStringLiteral("kuvo-absent-%1").arg(QCoreApplication::applicationPid()));
}

QString copyPiece(const KuvoSession &kuvo, const QString &fileName)
{
    const QString path = kuvo.filePath(fileName);
    return QFile::copy(pieces + fileName, path) ? path : QString();
}

// The menu bar at the top of a window's picture: its height, down to the
// border under it, and the box of its titles' ink.
struct MenuText
{
    int height = 0;
    QRect ink;
};

MenuText menuText(const QImage &window)
{
    MenuText menu;
    for (int y = 0; y < qMin(window.height(), 80) && menu.height == 0; ++y)
        if (window.pixel(2, y) == qRgb(0xbb, 0xbb, 0xbb))
            menu.height = y;
    for (int y = 0; y < menu.height; ++y)
        for (int x = 0; x < window.width(); ++x)
            if (qGray(window.pixel(x, y)) < 110)
                menu.ink |= QRect(x, y, 1, 1);
    return menu;
}

// Files of a score's size, of one day, in a new folder.
bool writeScores(const QString &folder, const QStringList &names)
{
    if (!QDir().mkpath(folder))
        return false;
    for (const QString &name : names) {
        QFile score(folder + QLatin1Char('/') + name);
        if (!score.open(QIODevice::WriteOnly) || score.write(QByteArray(82534, ' ')) != 82534 ||
            !score.flush() ||
            !score.setFileTime(QDateTime(QDate(2026, 4, 18), QTime(10, 45)),
                               QFileDevice::FileModificationTime))
            return false;
    }
    return true;
}

// Whether Tesseract read the whole of a file name: all its letters and
// digits in their order (it may read "_" as a space, or drop it).
bool readsWhole(const QString &read, const QString &name)
{
    const QRegularExpression punctuation(QStringLiteral("[^\\w.]|_"));
    return QString(read).remove(punctuation).contains(QString(name).remove(punctuation));
}

// The end of the Open dialog's first file type, which lists every suffix.
const QString allTypesEnd = QStringLiteral("*.mxl *.xml)");

// A file dialog as read from the screen lists each of the scores of
// writeScores whole, with its size and date, and its file type whole up
// to `typeEnd`.
bool listsWhole(const QString &listed, const QStringList &scores, const QString &typeEnd = allTypesEnd)
{
    for (const QString &name : scores)
        if (!readsWhole(listed, name))
            return false;
    return listed.count(QStringLiteral("80,60 KiB")) == scores.size() &&
           listed.count(QStringLiteral("18.04.2026 10:45")) == scores.size() && listed.contains(typeEnd);
}

QString describe(const QRect &box)
{
    return QStringLiteral("%1 x %2 at %3, %4").arg(box.width()).arg(box.height()).arg(box.x()).arg(box.y());
}

} // namespace

// What a new user meets opening pieces in the real program: pieces shaped
// as the makam corpus writes them open with no box of any kind, Save As
// offers the file's own name in the working folder, a piece whose import
// left something out opens the Errors and Warnings list, and nothing is
// printed about JACK. In Turkish, the words the user reads are Turkish.
class TestOpeningSession : public QObject
{
    Q_OBJECT

    QScopedPointer<XvfbSession> display;

    // True when the program shows only its score window for a while: no
    // list, no warning, no question.
    bool staysAlone(KuvoSession &kuvo, int ms = 3000)
    {
        for (int waited = 0; waited < ms; waited += 250) {
            const QStringList shown = display->windowsOf(kuvo.process.processId());
            if (shown != QStringList{kuvo.window}) {
                qWarning("windows shown: %s", qPrintable(shown.join(QLatin1Char(' '))));
                return false;
            }
            QTest::qWait(250);
        }
        return true;
    }

    // A window of the program besides its first and the others named;
    // empty after the time-out.
    QString otherWindow(KuvoSession &kuvo, int timeoutMs, const QStringList &known = {})
    {
        for (int waited = 0; waited < timeoutMs; waited += 200) {
            for (const QString &shown : display->windowsOf(kuvo.process.processId()))
                if (shown != kuvo.window && !known.contains(shown))
                    return shown;
            QTest::qWait(200);
        }
        return QString();
    }

    // What Tesseract reads in the window once `holds` accepts it, or its
    // last reading after the time-out; the picture kept under `name`, and
    // in `shot` when asked for.
    static QString readWhen(const KuvoSession &kuvo, const QString &window, const QString &name,
                            const std::function<bool(const QString &)> &holds, QImage *shot = nullptr)
    {
        QString read;
        const QImage last = kuvo.pictureWhen(
            window, name,
            [&](const QImage &shown) {
                read = XvfbSession::readText(shown);
                return holds(read);
            },
            60000, 500);
        if (shot)
            *shot = last;
        return read;
    }

private slots:
    void initTestCase() { KUVO_START_DISPLAY(display); }

    void opensQuietlyAndOffersItsName_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("peşrev, no instrument") << "hicaz--pesrev--duyek.xml";
        QTest::newRow("şarkı, lyrics") << "ussak--sarki--aksak.xml";
        QTest::newRow("şarkı, empty last measure") << "rast--sarki--sofyan.xml";
    }

    void opensQuietlyAndOffersItsName()
    {
        QFETCH(QString, fileName);
        KuvoSession kuvo(*display);
        startAsANewUser(kuvo);
        const QString path = copyPiece(kuvo, fileName);
        QVERIFY(!path.isEmpty());
        const QString work = kuvo.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(work));
        {
            QSettings settings(kuvo.settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("MainWindow/WorkingFolder"), work);
        }
        const QString base = QFileInfo(path).baseName();
        QVERIFY(kuvo.start({QStringLiteral("--en"), path},
                           QLatin1Char('^') + base + QStringLiteral(".* - Kuvo - ")));
        QVERIFY(staysAlone(kuvo));
        QVERIFY(!kuvo.shoot(kuvo.window, QStringLiteral("opening-%1.png").arg(base), 0).isEmpty());

        // Save As offers the piece's name in the working folder: Return saves there.
        QVERIFY(display->sendKeys(kuvo.window, QStringLiteral("ctrl+shift+s")));
        const QString dialog = kuvo.waitForTitle(QStringLiteral("Save Score"), 60000);
        QVERIFY2(!dialog.isEmpty(), "the Save As dialog did not show");
        QVERIFY(!kuvo.shoot(dialog, QStringLiteral("opening-save-as-%1.png").arg(base)).isEmpty());
        QVERIFY(display->sendKeys(dialog, QStringLiteral("Return")));
        const QString saved = work + QLatin1Char('/') + base + QStringLiteral(".kuvo");
        for (int waited = 0; waited < 60000 && !QFileInfo::exists(saved); waited += 200)
            QTest::qWait(200);
        QVERIFY2(QFileInfo::exists(saved), qPrintable(QDir(work).entryList().join(QLatin1Char(' '))));
        QVERIFY(!kuvo.waitForTitle(base + QStringLiteral(" - Kuvo - 3.3.3")).isEmpty());

        // Changed again, closing asks, naming the folder with this system's "/".
        QVERIFY(display->sendKeys(kuvo.window, QStringLiteral("ctrl+b")));
        QVERIFY(!kuvo.waitForTitle(base + QStringLiteral("\\* - Kuvo - 3.3.3")).isEmpty());
        QVERIFY(display->sendKeys(kuvo.window, QStringLiteral("ctrl+w")));
        const QString question = otherWindow(kuvo, 30000);
        QVERIFY2(!question.isEmpty(), "closing asked nothing");
        const QString questionText =
            kuvo.textWhen(question, QStringLiteral("opening-question-%1.png").arg(base),
                          [](const QString &text) { return text.contains(QLatin1String("/work")); });
        QVERIFY2(questionText.contains(QLatin1String("/work")) &&
                     !questionText.contains(QLatin1String("\\work")),
                 qPrintable(questionText));
        QVERIFY(display->sendKeys(question, QStringLiteral("Escape")));
        QVERIFY(staysAlone(kuvo, 1000));
        QVERIFY(display->sendKeys(kuvo.window, QStringLiteral("ctrl+s")));
        QVERIFY(!kuvo.waitForTitle(base + QStringLiteral(" - Kuvo - 3.3.3")).isEmpty());
        QVERIFY(display->sendKeys(kuvo.window, QStringLiteral("ctrl+q")));
        const QString fault = kuvo.waitForCleanEnd();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY2(!kuvo.errors().contains(QLatin1String("JACK"), Qt::CaseInsensitive),
                 qPrintable(kuvo.errors()));
    }

    // A slur from one voice into another has no place in the score: the
    // list says so, in the interface's language (Tesseract's English data
    // reads "ı" as "i" and may drop the dots of "ö" and "ü").
    void aLossOpensTheList_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("English") << "--en"
                                 << "Errors and Warnings" << QStringList{"another voice", "Module", "idx"}
                                 << QStringList();
        QTest::newRow("Turkish") << "--tr"
                                 << "Hatalar ve Uyarılar" << QStringList{"Konum", "Uyar", "Dosya"}
                                 << QStringList{"idx", "Warni", "Error"};
    }

    void aLossOpensTheList()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        KuvoSession kuvo(*display);
        startAsANewUser(kuvo);
        const QString path = copyPiece(kuvo, QStringLiteral("segah--sarki--curcuna.xml"));
        QVERIFY(!path.isEmpty());
        QVERIFY(kuvo.start({language, path}, QStringLiteral("^segah.* - Kuvo - ")));
        const QString list = kuvo.waitForTitle(title);
        QVERIFY(!list.isEmpty());
        const QString text = kuvo.textWhen(
            list, QStringLiteral("opening-loss-list%1.png").arg(language), [&](const QString &read) {
                return std::all_of(shown.cbegin(), shown.cend(),
                                   [&read](const QString &word) { return read.contains(word); });
            });
        for (const QString &word : shown)
            QVERIFY2(text.contains(word), qPrintable(text));
        for (const QString &word : absent)
            QVERIFY2(!text.contains(word), qPrintable(text));
        QVERIFY(display->sendKeys(list, QStringLiteral("Return")));
        QVERIFY(kuvo.waitUntilGone(title));
        QVERIFY(staysAlone(kuvo, 1000));
        QVERIFY2(!kuvo.errors().contains(QLatin1String("JACK"), Qt::CaseInsensitive),
                 qPrintable(kuvo.errors()));
    }

    // In Turkish, an empty MusicXML file is refused by a box that names the
    // file and speaks Turkish down to its details, with no progress dialog
    // left behind it; and the Open dialog writes its dates and sizes in
    // Turkish, and shows its first file type whole in a folder of short
    // names.
    void turkishRefusalAndDates()
    {
        // English words the screens of this test must not show; Tesseract's
        // English data reads the Turkish ones without their marks.
        const QRegularExpression english(
            QStringLiteral("\\b(Error|Premature|document|Could|File|Show|Details|bytes|Date|Modified|"
                           "Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\\b"));
        KuvoSession kuvo(*display);
        startAsANewUser(kuvo);
        const QString path = kuvo.filePath(QStringLiteral("bos.xml"));
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        QVERIFY(kuvo.launch({QStringLiteral("--tr"), path}));
        // The box comes up over the start-up picture, which stays until the
        // first window is settled; nothing else is on the screen, no
        // progress dialog of the import either.
        QVERIFY(!kuvo.waitForTitle(QStringLiteral("Kuvo")).isEmpty());
        QStringList shown;
        for (int waited = 0; waited < windowWaitMs && shown.size() < 2; waited += 200) {
            QTest::qWait(200);
            shown = display->windowsOf(kuvo.process.processId());
        }
        QTest::qWait(1000);
        shown = display->windowsOf(kuvo.process.processId());
        QCOMPARE(shown.size(), 2);
        QString box;
        QImage shortBox;
        for (const QString &window : shown) {
            QCOMPARE(display->windowName(window), QStringLiteral("Kuvo"));
            const QImage picture = kuvo.picture(window, QStringLiteral("turkish-refusal.png"), 0);
            if (picture.size() != QSize(600, 322)) {
                box = window;
                shortBox = picture;
            }
        }
        QVERIFY(!box.isEmpty());
        const QString boxText = XvfbSession::readText(shortBox);
        QVERIFY2(boxText.contains(QLatin1String("bos.xml")) && boxText.contains(QLatin1String("Dosya")) &&
                     !boxText.contains(english),
                 qPrintable(boxText));
        // The details, behind the button next to OK.
        QVERIFY(kuvo.keys(box, {QStringLiteral("Tab"), QStringLiteral("space")}));
        QImage detailed;
        for (int waited = 0; waited < 10000 && detailed.height() <= shortBox.height(); waited += 500)
            detailed = kuvo.picture(box, QStringLiteral("turkish-refusal-details.png"));
        QVERIFY2(detailed.height() > shortBox.height(), "the details did not open");
        const QString details = XvfbSession::readText(detailed);
        QVERIFY2(details.contains(QLatin1String("Hata (1, 0)")) && !details.contains(english),
                 qPrintable(details));
        QVERIFY(display->sendKeys(box, QStringLiteral("Escape")));
        QVERIFY(kuvo.waitUntilGone(QStringLiteral("Kuvo")));

        // A score of December in the folder the Open dialog starts in.
        const QString work = kuvo.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(work));
        {
            QFile score(work + QStringLiteral("/aralik.xml"));
            QVERIFY(score.open(QIODevice::WriteOnly));
            QCOMPARE(score.write(QByteArray(716, ' ')), qint64(716));
            QVERIFY(score.flush());
            QVERIFY(score.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(10, 5)),
                                      QFileDevice::FileModificationTime));
        }
        // Without a window the program has ended; started again, it opens
        // a new score in Turkish, the stored choice.
        QVERIFY(kuvo.process.state() == QProcess::NotRunning || kuvo.process.waitForFinished(30000));
        {
            QSettings settings(kuvo.settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("MainWindow/WorkingFolder"), work);
        }
        KuvoSession again(*display, kuvo.homePath());
        startAsANewUser(again);
        QVERIFY(again.start(QStringList()));
        QVERIFY(display->sendKeys(again.window, QStringLiteral("ctrl+o")));
        const QString dialog = otherWindow(again, 60000);
        QVERIFY2(!dialog.isEmpty(), "the Open dialog did not show");
        // The dialog may grow for its texts once it has listed the folder.
        const auto dated = [&english](const QString &listed) {
            return listed.contains(QLatin1String("aralik.xml")) && listed.contains(QLatin1String("15.12.")) &&
                   listed.contains(QLatin1String("10:05")) && listed.contains(QLatin1String("716 bayt")) &&
                   listed.contains(allTypesEnd) && !listed.contains(english);
        };
        const QString listed = readWhen(again, dialog, QStringLiteral("turkish-open.png"), dated);
        QVERIFY2(dated(listed), qPrintable(listed));
        QVERIFY(display->sendKeys(dialog, QStringLiteral("Escape")));
        QVERIFY(display->sendKeys(again.window, QStringLiteral("ctrl+q")));
        const QString fault = again.waitForCleanEnd();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // In Turkish, the menu bar of a window opened later (Ctrl+N) has the
    // font of the first window's; and the Open dialog, at the size it
    // first shows, lists whole the long names of the makam corpus, which
    // differ only at their ends, with their sizes and dates. Taken then to
    // a folder of longer names, it grows for them too, and the list of
    // file types shows the whole of its first entry in both folders.
    void turkishMenusAndOpenDialog()
    {
        KuvoSession kuvo(*display);
        startAsANewUser(kuvo);
        const QString folder = kuvo.filePath(QStringLiteral("work"));
        const QStringList names{QStringLiteral("huzzam--sarki--aksak--gel_ey_peri--cinucen_tanrikorur.xml"),
                                QStringLiteral("huzzam--sarki--aksak--gel_ey_peri--selahattin_pinar.xml")};
        QVERIFY(writeScores(folder, names));
        const QString corpus = kuvo.filePath(QStringLiteral("korpus"));
        const QStringList longNames{
            QStringLiteral("acem--ilahi--duyek--ey_gonul_ne_bu_gam_u_keder--zekai_dede.xml"),
            QStringLiteral("hicazkar--sarki--curcuna--bir_gonul_ki_sevda_ile_yanmaz--haci_arif_bey.xml"),
            QStringLiteral("segah--kar--muhammes--ey_sahi_husnun_kapisinda--buhurizade_mustafa_itri.xml")};
        QVERIFY(writeScores(corpus, longNames));
        {
            QSettings settings(kuvo.settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("MainWindow/WorkingFolder"), folder);
        }
        QVERIFY(kuvo.start({QStringLiteral("--tr")}));
        const MenuText first =
            menuText(kuvo.picture(kuvo.window, QStringLiteral("turkish-first-window.png")));
        QVERIFY(display->sendKeys(kuvo.window, QStringLiteral("ctrl+n")));
        const QString later = otherWindow(kuvo, 60000);
        QVERIFY2(!later.isEmpty(), "Ctrl+N opened no window");
        const MenuText second =
            menuText(kuvo.picture(later, QStringLiteral("turkish-later-window.png"), 1500));
        QVERIFY2(
            first.height > 0 && first.ink == second.ink && first.height == second.height,
            qPrintable(QStringLiteral("menu bar of the first window %1 high, its titles %2; of the later "
                                      "one %3 high, %4")
                           .arg(first.height)
                           .arg(describe(first.ink))
                           .arg(second.height)
                           .arg(describe(second.ink))));

        QVERIFY(display->sendKeys(later, QStringLiteral("ctrl+o")));
        const QString dialog = otherWindow(kuvo, 60000, {later});
        QVERIFY2(!dialog.isEmpty(), "the Open dialog did not show");
        const auto namesWhole = [&names](const QString &listed) { return listsWhole(listed, names); };
        QImage listing;
        const QString listed =
            readWhen(kuvo, dialog, QStringLiteral("turkish-open-columns.png"), namesWhole, &listing);
        QVERIFY2(namesWhole(listed), qPrintable(listed));

        // The folder typed into the file name field, as a user goes there;
        // a click beside the field closes the list of names that the
        // field's completion leaves open.
        QVERIFY(display->typeText(corpus));
        QVERIFY(display->sendKeys(dialog, QStringLiteral("Return")));
        kuvo.pictureWhen(
            dialog, QStringLiteral("turkish-open-second-folder.png"),
            [&listing](const QImage &shown) { return shown.width() > listing.width(); }, 60000);
        QVERIFY(display->click(dialog, 40, listing.height() - 54));
        const auto longNamesWhole = [&longNames](const QString &listed) {
            return listsWhole(listed, longNames);
        };
        const QString corpusListed =
            readWhen(kuvo, dialog, QStringLiteral("turkish-open-second-folder.png"), longNamesWhole);
        QVERIFY2(longNamesWhole(corpusListed), qPrintable(corpusListed));
        QVERIFY(display->sendKeys(dialog, QStringLiteral("Escape")));
        QVERIFY(display->sendKeys(later, QStringLiteral("ctrl+q")));
        const QString fault = kuvo.waitForCleanEnd();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // In Turkish, the Save dialog lists whole the names of the folder it
    // starts in, and those of 60 to 90 characters of a folder whose path
    // is typed into the name field up to the "/" at which the field's
    // completion lists the folder, then Return: the model has listed that
    // folder before it is shown.
    void turkishSaveDialogTypedFolder()
    {
        KuvoSession kuvo(*display);
        startAsANewUser(kuvo);
        const QString folder = kuvo.filePath(QStringLiteral("work"));
        const QStringList names{QStringLiteral("hicaz--pesrev--duyek.kuvo")};
        QVERIFY(writeScores(folder, names));
        const QString corpus = kuvo.filePath(QStringLiteral("korpus"));
        const QStringList longNames{
            QStringLiteral("acemasiran--sarki--aksak--bir_gonul_ki_sevda_ile_yanmaz--sevki_bey.kuvo"),
            QStringLiteral("hicazkar--sarki--curcuna--ne_zaman_kim_gorsem_seni--dede_efendi.kuvo"),
            QStringLiteral(
                "segah--kar--muhammes--ey_sahi_husnun_kapisinda_gedadir--buhurizade_mustafa_itri.kuvo")};
        QVERIFY(writeScores(corpus, longNames));
        {
            QSettings settings(kuvo.settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("MainWindow/WorkingFolder"), folder);
        }
        QVERIFY(kuvo.start({QStringLiteral("--tr")}));
        QVERIFY(display->sendKeys(kuvo.window, QStringLiteral("ctrl+shift+s")));
        const QString dialog = kuvo.waitForTitle(QStringLiteral("Notayı Kaydet"), 60000);
        QVERIFY2(!dialog.isEmpty(), "the Save dialog did not show");
        const QString scoreType = QStringLiteral("(*.kuvo)");
        const auto namesWhole = [&](const QString &listed) { return listsWhole(listed, names, scoreType); };
        QImage listing;
        const QString listed =
            readWhen(kuvo, dialog, QStringLiteral("turkish-save-columns.png"), namesWhole, &listing);
        QVERIFY2(namesWhole(listed), qPrintable(listed));

        // The proposed name is selected: the typed path takes its place. The
        // completion lists the folder in a moment, before Return.
        QVERIFY(display->typeText(corpus + QLatin1Char('/')));
        QTest::qWait(1000);
        QVERIFY(display->sendKeys(dialog, QStringLiteral("Return")));
        kuvo.pictureWhen(
            dialog, QStringLiteral("turkish-save-second-folder.png"),
            [&listing](const QImage &shown) { return shown.width() > listing.width(); }, 60000);
        const auto longNamesWhole = [&](const QString &listed) {
            return listsWhole(listed, longNames, scoreType);
        };
        const QString corpusListed =
            readWhen(kuvo, dialog, QStringLiteral("turkish-save-second-folder.png"), longNamesWhole);
        QVERIFY2(longNamesWhole(corpusListed), qPrintable(corpusListed));
        QVERIFY(display->sendKeys(dialog, QStringLiteral("Escape")));
        QVERIFY(display->sendKeys(kuvo.window, QStringLiteral("ctrl+q")));
        const QString fault = kuvo.waitForCleanEnd();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The Turkish words of the other windows, read from the screen: the
    // tuning library's names and descriptions, the MIDI studio's Record
    // menu and the archive's columns; and Escape closes the preferences.
    void turkishWords()
    {
        KuvoSession kuvo(*display);
        startAsANewUser(kuvo);
        const QString path = copyPiece(kuvo, QStringLiteral("hicaz--pesrev--duyek.xml"));
        QVERIFY(!path.isEmpty());
        QVERIFY(kuvo.start({QStringLiteral("--tr"), path}, QStringLiteral("^hicaz.* - Kuvo - ")));
        const QString window = kuvo.window;

        // "Saf Akort" chosen by typing in the list of tunings, on the Info tab.
        QVERIFY(display->sendKeys(window, QStringLiteral("ctrl+t")));
        const QString tunings = kuvo.waitForTitle(QStringLiteral("Akort"), 60000);
        QVERIFY(!tunings.isEmpty());
        QVERIFY(display->click(tunings, 60, 30));
        QVERIFY(display->typeText(QStringLiteral("Saf")));
        QVERIFY(display->click(tunings, 290, 24));
        const QStringList tuningWords{QStringLiteral("Saf Akort"), QStringLiteral("saf akord"),
                                      QStringLiteral("Altin Ortalama Ton")};
        const QString tuningText =
            kuvo.textWhen(tunings, QStringLiteral("turkish-tunings.png"), [&](const QString &read) {
                return std::all_of(tuningWords.cbegin(), tuningWords.cend(),
                                   [&read](const QString &word) { return read.contains(word); });
            });
        for (const QString &word : tuningWords)
            QVERIFY2(tuningText.contains(word), qPrintable(tuningText));
        QVERIFY(display->sendKeys(tunings, QStringLiteral("Escape")));
        QVERIFY(kuvo.waitUntilGone(QStringLiteral("Akort")));

        QVERIFY(display->sendKeys(window, QStringLiteral("ctrl+comma")));
        const QString preferences = kuvo.waitForTitle(QStringLiteral("Tercihler"), 60000);
        QVERIFY(!preferences.isEmpty());
        QVERIFY(display->sendKeys(preferences, QStringLiteral("Escape")));
        QVERIFY(kuvo.waitUntilGone(QStringLiteral("Tercihler")));

        // The MIDI studio records a "Kayıt"; "Kaydet" is what saving does.
        QVERIFY(display->sendKeys(window, QStringLiteral("ctrl+shift+n")));
        const QString studio = display->waitForWindow(QStringLiteral("^MIDI .* - Kuvo$"), 60000);
        QVERIFY(!studio.isEmpty());
        const QString menus = kuvo.textWhen(
            studio, QStringLiteral("turkish-midi-studio.png"),
            [](const QString &read) { return read.contains(QLatin1String("Kay")); }, QRect(0, 0, 420, 22));
        QVERIFY2(menus.contains(QLatin1String("Kay")) && !menus.contains(QLatin1String("Kaydet")),
                 qPrintable(menus));
        QVERIFY(display->sendKeys(studio, QStringLiteral("ctrl+w")));
        for (int waited = 0; waited < 30000 && display->windowsOf(kuvo.process.processId()).contains(studio);
             waited += 100)
            QTest::qWait(100);
        QVERIFY(!display->windowsOf(kuvo.process.processId()).contains(studio));

        // The archive's columns of tuning names and time signatures, from the
        // File menu; it is shot before it asks to build its new database.
        QVERIFY(kuvo.openMenu([&] { return display->click(window, 26, 11); }));
        QVERIFY(kuvo.pressKeys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                                QStringLiteral("Return")}));
        const QString archive = kuvo.waitForTitle(QStringLiteral("Arşiv"), 60000);
        QVERIFY(!archive.isEmpty());
        // The header row alone (the window opens at 1100 x 600) reads best.
        const QString columns = kuvo.textWhen(
            archive, QStringLiteral("turkish-archive.png"),
            [](const QString &read) { return read.contains(QLatin1String("Akort")); },
            QRect(0, 58, 1100, 52));
        QVERIFY2(columns.contains(QLatin1String("Akort")) &&
                     columns.contains(QRegularExpression(QStringLiteral("[OÖ]l[cç]"))),
                 qPrintable(columns));
        QVERIFY2(!columns.contains(QLatin1String("Ritim")) && !columns.contains(QLatin1String("Rhythm")),
                 qPrintable(columns));
    }
};

KUVO_TEST_MAIN(TestOpeningSession)
#include "tst_openingsession.moc"
