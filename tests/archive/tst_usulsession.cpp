#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QToolBar>

#include "archive/usuldialog.h"
#include "archive/usuldialogform.h"
#include "common/kuvosession.h"
#include "common/picturesearch.h"
#include "common/sinkrecording.h"
#include "common/turkishinterface.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "playback/sorvanelsampler.h"
#include "services/globalservices.h"

namespace {

// The centre of a widget of a dialog, in the dialog's coordinates.
QPoint centreIn(QWidget *widget, QWidget *dialog)
{
    return widget->mapTo(dialog, widget->rect().center());
}

} // namespace

// The usul dialog of the real program on a private X display, in English
// and in Turkish: opened from the toolbar, Aksak chosen through the search,
// its level changed, played into PulseAudio's null sink when test.sh runs
// one, stopped, and handed to a new score window. The places of the
// controls come from the same dialog made here at the same size.
class TestUsulSession : public QObject
{
    Q_OBJECT

    QScopedPointer<XvfbSession> display;
    QScopedPointer<NSampler::SorvanelSampler> sampler;
    int nullDevice = -1;

private slots:
    void initTestCase()
    {
        KUVO_START_DISPLAY(display);
        sampler.reset(new NSampler::SorvanelSampler(true));
        GlobalServices::sharedSampler = sampler.data();
        QProcess info;
        info.start(QStringLiteral("pactl"),
                   {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
        if (info.waitForFinished(5000) && info.readAllStandardOutput().contains("kuvo_null")) {
            NSampler::SorvanelSampler probe(false);
            nullDevice = probe.outputDeviceNames.indexOf(QStringLiteral("Null Output"));
        } else if (qEnvironmentVariable("CI") == QLatin1String("true")) {
            QFAIL("no PulseAudio server with the null sink kuvo_null (test.sh starts one)");
        }
    }
    void cleanupTestCase() { GlobalServices::sharedSampler = nullptr; }

    void chooseLevelPlayAndHandOver_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("tr") << "tr";
    }
    void chooseLevelPlayAndHandOver()
    {
        QFETCH(QString, language);
        KuvoSession kuvo(*display);
        if (nullDevice >= 0) {
            QSettings stored(kuvo.settingsFile(), QSettings::IniFormat);
            stored.setValue(QStringLiteral("Sound/SoundOut"), nullDevice);
            stored.setValue(QStringLiteral("Sound/Volume"), 60);
            kuvo.environment.insert(QStringLiteral("KUVO_NO_AUDIO"), QStringLiteral("0"));
        }
        QVERIFY(kuvo.start({QStringLiteral("--") + language}));

        // The toolbar's Usul button, found by its picture in a window made
        // here at the same size.
        const QImage window =
            kuvo.settledPicture(kuvo.window, QStringLiteral("usul-session-window-%1.png").arg(language));
        WindowServices services;
        services.keeper.firstWindowPending = false;
        SorvanelMain model(nullptr, QString(), QString(), QString(), QString());
        model.resize(window.size());
        model.show();
        QVERIFY(QTest::qWaitForWindowExposed(&model));
        QWidget *usulButton = model.form->toolBar->widgetForAction(model.form->actionUsul);
        QVERIFY(usulButton && usulButton->isVisible());
        // Its icon alone: the text under it is drawn apart on the two platforms.
        const QPoint usulAt = PictureSearch::find(
            window, model.form->actionUsul->icon().pixmap(model.form->toolBar->iconSize()).toImage());
        QVERIFY2(usulAt.x() >= 0, "no Usul button on the toolbar");
        QVERIFY(kuvo.display.click(kuvo.window, usulAt.x(), usulAt.y()));
        const QString dialog = kuvo.waitForTitle(QStringLiteral("Usul"));
        QVERIFY2(!dialog.isEmpty(), qPrintable(kuvo.errors()));
        const QImage opened =
            kuvo.settledPicture(dialog, QStringLiteral("usul-session-opened-%1.png").arg(language));
        QVERIFY(!opened.isNull());

        // The same dialog here, at the real one's size: where its controls are.
        QTemporaryDir folder;
        QScopedPointer<TurkishInterface> turkish(language == QLatin1String("tr") ? new TurkishInterface
                                                                                 : nullptr);
        UsulDialog twin(nullptr, folder.path(), QSqlDatabase());
        twin.setAttribute(Qt::WA_DeleteOnClose, false);
        twin.resize(opened.size());
        twin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&twin));
        twin.form->lineEdit->setText(QStringLiteral("aksak"));
        QTableView *list = twin.form->tableView_u;
        QTRY_VERIFY(list->model()->rowCount() < 54);
        int aksakRow = -1;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 2).data().toString() == QLatin1String("Aksak"))
                aksakRow = row;
        QVERIFY(aksakRow >= 0);
        const QRect aksakCell = list->visualRect(list->model()->index(aksakRow, 2));
        const QPoint aksakAt = list->viewport()->mapTo(&twin, aksakCell.center());

        // Aksak, found by its name typed into the search line.
        const QPoint searchAt = centreIn(twin.form->lineEdit, &twin);
        QVERIFY(kuvo.display.click(dialog, searchAt.x(), searchAt.y()));
        QVERIFY(kuvo.display.typeText(QStringLiteral("aksak")));
        // Clicked once the list, narrowed, shows Aksak where the one here does.
        const QRect aksakArea(list->viewport()->mapTo(&twin, aksakCell.topLeft()), aksakCell.size());
        const QRegularExpression aksakAlone(QStringLiteral("^\\W*Aksak\\W*$"));
        QString text = kuvo.textWhen(
            dialog, QStringLiteral("usul-session-search-%1.png").arg(language),
            [&aksakAlone](const QString &read) { return read.contains(aksakAlone); }, aksakArea);
        QVERIFY2(text.contains(aksakAlone), qPrintable(text));
        QVERIFY(kuvo.display.click(dialog, aksakAt.x(), aksakAt.y()));
        text = kuvo.textWhen(
            dialog, QStringLiteral("usul-session-aksak-%1.png").arg(language), [](const QString &read) {
                return read.contains(QLatin1String("Aksak")) && read.contains(QLatin1String("9/8"));
            });
        QVERIFY2(text.contains(QLatin1String("Aksak")) && text.contains(QLatin1String("9/8")),
                 qPrintable(text));

        // The slow level: Aksak in 9/4.
        const QPoint levelAt = centreIn(twin.form->levelButtons.at(0), &twin);
        QVERIFY(kuvo.display.click(dialog, levelAt.x(), levelAt.y()));
        // The reader may miss the slash.
        const QRegularExpression slowAksak(QStringLiteral("Aksak \\(9 ?/? ?4\\)"));
        text = kuvo.textWhen(dialog, QStringLiteral("usul-session-level-%1.png").arg(language),
                             [&slowAksak](const QString &read) { return read.contains(slowAksak); });
        QVERIFY2(text.contains(slowAksak), qPrintable(text));

        // Play, heard in the null sink's recording when there is one, then
        // stop. The play button looks again as it did before Play once the
        // dialog has handled the stop.
        const QRect playArea(twin.form->pbPlayPause->mapTo(&twin, QPoint(0, 0)),
                             twin.form->pbPlayPause->size());
        const QImage idle =
            kuvo.picture(dialog, QStringLiteral("usul-session-idle-%1.png").arg(language)).copy(playArea);
        SinkRecording recording;
        const bool heard = nullDevice >= 0;
        if (heard)
            QVERIFY(recording.begin());
        const int before = heard ? recording.frames() : 0;
        const QPoint playAt = centreIn(twin.form->pbPlayPause, &twin);
        QVERIFY(kuvo.display.click(dialog, playAt.x(), playAt.y()));
        if (heard)
            QVERIFY2(recording.waitForSound(0.01f, before) >= 0, "the usul was not heard");
        QVERIFY(!kuvo.shoot(dialog, QStringLiteral("usul-session-playing-%1.png").arg(language)).isEmpty());
        const QPoint stopAt = centreIn(twin.form->pbStop, &twin);
        const int clicked = heard ? recording.frames() : 0;
        QVERIFY(kuvo.display.click(dialog, stopAt.x(), stopAt.y()));
        const QImage stopped = kuvo.pictureWhen(
            dialog, QStringLiteral("usul-session-stopped-%1.png").arg(language),
            [&](const QImage &shot) { return shot.copy(playArea) == idle; }, 30000, 50);
        QVERIFY2(stopped.copy(playArea) == idle, "the dialog did not show the stop");
        // Stopped at once: from half a second after the dialog showed the
        // stop (what the sound server still held, and the recorder's own
        // delay) no stroke begins, while the strokes already sounding die
        // away into two seconds of silence. Both are counted in the sink's
        // frames, which a loaded machine does not stretch, from a moment
        // that comes no earlier than the stop was handled.
        if (heard) {
            QTest::qWait(20); // what the recorder has written meanwhile
            const int shown = recording.frames();
            QVERIFY2(recording.waitForQuiet(0.001f, 2 * SinkRecording::rate, clicked) >= 0,
                     "the usul played on after Stop");
            const int onset = recording.firstOnset(0.01f, shown + SinkRecording::rate / 2);
            QVERIFY2(onset < 0,
                     qPrintable(QStringLiteral("a stroke began %1 s after the dialog showed the stop")
                                    .arg(double(onset - shown) / SinkRecording::rate)));
        }

        // Handed over: a new score window with Aksak's strokes.
        const QPoint transferAt = centreIn(twin.form->pbTransfer, &twin);
        QVERIFY(kuvo.display.click(dialog, transferAt.x(), transferAt.y()));
        QString score;
        for (int waited = 0; waited < windowWaitMs && score.isEmpty(); waited += 200) {
            for (const QString &id : kuvo.display.windows(QStringLiteral(" - Kuvo - ")))
                if (id != kuvo.window)
                    score = id;
            QTest::qWait(200);
        }
        QVERIFY2(!score.isEmpty(), qPrintable(kuvo.errors()));
        QVERIFY(kuvo.display.windowName(score).contains(QLatin1Char('*')));
        text = kuvo.textWhen(score, QStringLiteral("usul-session-score-%1.png").arg(language),
                             [](const QString &read) { return read.contains(QLatin1String("Aksak")); });
        QVERIFY2(text.contains(QLatin1String("Aksak")), qPrintable(text));
        QVERIFY2(!kuvo.sanitizerReported(), qPrintable(kuvo.errors()));
    }
};

KUVO_TEST_MAIN(TestUsulSession)
#include "tst_usulsession.moc"
