#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QDir>
#include <QImage>

#include "common/kuvosession.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "score/npaper.h"

namespace {

struct ArchivedScore
{
    const char *file, *title, *maqam, *usul;
};

// Two makams and two usuls, in sub-folders and at the top of the archive.
const ArchivedScore archivedScores[] = {
    {"Şarkılar/Uşşak Şarkı.kuvo", "Uşşak Şarkı", "Uşşak", "Aksak"},
    {"Şarkılar/Hicaz Şarkı.kuvo", "Hicaz Şarkı", "Hicaz", "Aksak"},
    {"Peşrevler/Uşşak Peşrev.kuvo", "Uşşak Peşrev", "Uşşak", "Devr-i Kebîr"},
    {"Hicaz İlahi.kuvo", "Hicaz İlahi", "Hicaz", "Devr-i Kebîr"},
};

// Real score files, written by a score window as the program writes them.
bool writeArchive(const QString &folder)
{
    WindowServices services;
    services.keeper.firstWindowPending = false;
    SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
    for (const ArchivedScore &score : archivedScores) {
        const QString path = folder + QLatin1Char('/') + QString::fromUtf8(score.file);
        QDir().mkpath(QFileInfo(path).absolutePath());
        window.document->setTitleTexts(QString::fromUtf8(score.title), QString(),
                                       QStringLiteral("Dede Efendi"), QString(),
                                       QString::fromUtf8(score.maqam), QString::fromUtf8(score.usul));
        if (!window.saveScore(path))
            return false;
    }
    return true;
}

// The matched cells of the list: the translucent green laid over them.
bool isHighlight(QRgb pixel)
{
    return qGreen(pixel) > 235 && qRed(pixel) < qGreen(pixel) - 25 && qBlue(pixel) < qGreen(pixel) - 25;
}

bool highlightedLine(const QImage &shot, int y, int *left, int *right)
{
    *left = -1;
    for (int x = 0; x < shot.width(); ++x)
        if (isHighlight(shot.pixel(x, y))) {
            if (*left < 0)
                *left = x;
            *right = x;
        }
    return *left >= 0 && *right - *left > 20;
}

// The centres of the rows that hold a highlighted cell, top to bottom.
QList<QPoint> highlightedRows(const QImage &shot)
{
    QList<QPoint> rows;
    int top = -1;
    int left = 0;
    int right = 0;
    for (int y = 0; y <= shot.height(); ++y) {
        const bool lit = y < shot.height() && highlightedLine(shot, y, &left, &right);
        if (lit && top < 0)
            top = y;
        if (!lit && top >= 0) {
            rows.append(QPoint((left + right) / 2, (top + y) / 2));
            top = -1;
        }
    }
    return rows;
}

} // namespace

// The archive window of the real program on a private X display, in English
// and in Turkish: opened from the score window, indexed through its update
// button, searched in plain and in Turkish letters, and a found score opened
// in a new score window. The pictures stay among the artefacts.
class TestArchiveSession : public QObject
{
    Q_OBJECT

    QScopedPointer<XvfbSession> display;

    // Waits for a visible window of the title that is not among `known`.
    static QString waitForAnother(const KuvoSession &kuvo, const QString &title, const QStringList &known)
    {
        for (int waited = 0; waited < windowWaitMs; waited += 100) {
            for (const QString &id : kuvo.display.windows(QLatin1Char('^') + title + QLatin1Char('$')))
                if (!known.contains(id))
                    return id;
            QTest::qWait(100);
        }
        return QString();
    }

    static bool onlyOne(const KuvoSession &kuvo, const QString &title)
    {
        for (int waited = 0; waited < 30000; waited += 100) {
            if (kuvo.display.windows(QLatin1Char('^') + title + QLatin1Char('$')).size() == 1)
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // The archive window once its record count (the label right of the
    // filter line) reads `expected`; the list is queried half a second after
    // the filter changes.
    static QImage waitForCount(const KuvoSession &kuvo, const QString &archive, const QString &expected,
                               const QString &name)
    {
        QImage shot;
        QString count;
        for (int attempt = 0; attempt < 20; ++attempt) {
            shot = kuvo.picture(archive, name, 700);
            count = XvfbSession::readText(shot.copy(478, 12, 300, 30));
            if (count.contains(expected))
                return shot;
        }
        qWarning("the record count reads \"%s\", not \"%s\"", qPrintable(count), qPrintable(expected));
        return QImage();
    }

private slots:
    void initTestCase() { KUVO_START_DISPLAY(display); }

    void searchAndOpen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("archiveTitle");
        QTest::addColumn<QString>("countWord"); // of the record-count label
        QTest::newRow("en") << "en"
                            << "Archive"
                            << "Record";
        QTest::newRow("tr") << "tr" << QStringLiteral("Arşiv") << "Kay";
    }
    void searchAndOpen()
    {
        QFETCH(QString, language);
        QFETCH(QString, archiveTitle);
        QFETCH(QString, countWord);
        KuvoSession kuvo(*display);
        // The Documents folder of the run is in its home.
        QVERIFY(writeArchive(kuvo.filePath(QStringLiteral("Documents/Kuvo/Archive"))));
        QVERIFY(kuvo.start({QStringLiteral("--") + language}));

        // File, then its third entry: Open Archive.
        QVERIFY(kuvo.openMenu([&] { return kuvo.display.click(kuvo.window, 18, 10); }));
        QVERIFY(kuvo.pressKeys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                                QStringLiteral("Return")}));
        const QString archive = kuvo.waitForTitle(archiveTitle);
        QVERIFY2(!archive.isEmpty(), qPrintable(kuvo.errors()));

        // A new archive asks to be indexed; the update button does it.
        const QString notice = waitForAnother(kuvo, archiveTitle, {archive});
        QVERIFY(!notice.isEmpty());
        QVERIFY(!kuvo.shoot(notice, QStringLiteral("archive-notice-%1.png").arg(language)).isEmpty());
        QVERIFY(kuvo.display.sendKeys(notice, QStringLiteral("Return")));
        QVERIFY(onlyOne(kuvo, archiveTitle));
        QVERIFY(kuvo.keys(
            archive, {QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("space")}));
        const QString question = waitForAnother(kuvo, archiveTitle, {archive});
        QVERIFY(!question.isEmpty());
        QVERIFY(!kuvo.shoot(question, QStringLiteral("archive-question-%1.png").arg(language)).isEmpty());
        // Cancel is the default: Ok is one step back.
        QVERIFY(kuvo.keys(question, {QStringLiteral("shift+Tab"), QStringLiteral("space")}));
        QVERIFY(onlyOne(kuvo, archiveTitle));
        QVERIFY(
            !waitForCount(kuvo, archive, countWord, QStringLiteral("archive-indexed-%1.png").arg(language))
                 .isNull());
        QVERIFY(!waitForCount(kuvo, archive, QStringLiteral(": 4"),
                              QStringLiteral("archive-indexed-%1.png").arg(language))
                     .isNull());

        // Searches: the plain form of a Turkish word, then Turkish letters,
        // then two words; each shows its rows with the matches in green.
        const struct
        {
            const char *text;
            int rows;
        } searches[] = {{"ussak", 2}, {"şarkı", 2}, {"hicaz;ilahi", 1}};
        QList<QPoint> rows;
        for (int i = 0; i < 3; ++i) {
            const QString text = QString::fromUtf8(searches[i].text);
            QVERIFY(kuvo.display.click(archive, 200, 20));
            QVERIFY(kuvo.display.sendKeys(archive, QStringLiteral("ctrl+a")));
            QVERIFY(kuvo.display.typeText(text));
            const QImage shot =
                waitForCount(kuvo, archive, QStringLiteral("%1/4").arg(searches[i].rows),
                             QStringLiteral("archive-search-%1-%2.png").arg(language).arg(i + 1));
            QVERIFY2(!shot.isNull(), qPrintable(text));
            rows = highlightedRows(shot);
            QVERIFY2(rows.size() == searches[i].rows,
                     qPrintable(QStringLiteral("%1: %2 rows").arg(text).arg(rows.size())));
        }

        // The one row found opens in a new score window.
        QVERIFY(kuvo.display.doubleClick(archive, rows.first().x(), rows.first().y()));
        const QString opened = kuvo.display.waitForWindow(QStringLiteral("lahi - Kuvo - "), windowWaitMs);
        QVERIFY2(!opened.isEmpty(), qPrintable(kuvo.errors()));
        QVERIFY2(kuvo.display.windowName(opened).startsWith(QStringLiteral("Hicaz İlahi")),
                 qPrintable(kuvo.display.windowName(opened)));
        QVERIFY(!kuvo.shoot(opened, QStringLiteral("archive-opened-%1.png").arg(language), 1000).isEmpty());
        QVERIFY2(!kuvo.sanitizerReported(), qPrintable(kuvo.errors()));
    }
};

KUVO_TEST_MAIN(TestArchiveSession)
#include "tst_archivesession.moc"
