#include "common/testmain.h"

#include <QImage>
#include <QProcess>
#include <QScopeGuard>

#include "common/picturesearch.h"
#include "common/testartefacts.h"
#include "common/windowservices.h"
#include "common/xvfbsession.h"
#include "mainwindow/npalettebutton.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/toolselecttype.h"

namespace {

// The top line of the first staff right of `left` (a long dark run that
// starts on the light page), and where it starts.
int firstStaffLine(const QImage &shot, int left, int *lineLeft)
{
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        bool onPage = false;
        for (int x = left; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) >= 128) {
                run = 0;
                continue;
            }
            if (run == 0)
                onPage = x > left && qGray(shot.pixel(x - 1, y)) > 200;
            if (++run > 300 && onPage) {
                *lineLeft = x - run + 1;
                return y;
            }
        }
    }
    return -1;
}

// The button of a palette strip that chooses the category, or the strip's
// first button for -1.
NPaletteButton *paletteButton(QWidget *strip, int category)
{
    const QList<NPaletteButton *> buttons =
        strip->findChildren<NPaletteButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (NPaletteButton *button : buttons)
        if (category < 0 || button->toolData.category == category)
            return button;
    return nullptr;
}

// A screenshot of the program's window, kept as an artefact.
QImage kuvoPicture(const XvfbSession &display, const QString &window, const QString &name)
{
    QTest::qWait(500); // let the window paint first
    if (!display.screenshot(TestArtefacts::path(name), window))
        return QImage();
    return QImage(TestArtefacts::path(name)).convertToFormat(QImage::Format_RGB32);
}

// Keys to whatever holds the keyboard (an open menu's grab included).
bool pressKeys(const XvfbSession &display, const QStringList &keys)
{
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.display());
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"),
                  QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
                      keys);
    return xdotool.waitForFinished(30000) && xdotool.exitCode() == 0;
}

} // namespace

// The tuning editor, the ahenk table and the key-signature chooser of the
// real program on a private X display, in English and in Turkish, kept as
// pictures under the build's artefacts.
class TestTuningSession : public QObject
{
    Q_OBJECT

    static bool shoot(XvfbSession &display, const QString &window, const QString &name)
    {
        QTest::qWait(500); // let the window paint first
        return display.screenshot(TestArtefacts::path(name), window);
    }

private slots:
    void initTestCase()
    {
        if (!XvfbSession::toolsAvailable())
            QSKIP("Xvfb, xdotool or ImageMagick is not installed");
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tuningTitle");
        QTest::addColumn<QString>("ahenkTitle");
        QTest::addColumn<QString>("keyTitle");
        QTest::newRow("en") << "en"
                            << "Tuning"
                            << "Harmony List"
                            << "Key Signature";
        // xdotool's patterns are bytes: a dot for the dotless i.
        QTest::newRow("tr") << "tr"
                            << "Akort"
                            << "Ahenk Listesi"
                            << "Donan.*m";
    }
    void dialogs()
    {
        QFETCH(QString, language);
        QFETCH(QString, tuningTitle);
        QFETCH(QString, ahenkTitle);
        QFETCH(QString, keyTitle);
        XvfbSession display;
        QVERIFY(display.isRunning());
        QTemporaryDir home;
        QProcess kuvo;
        kuvo.setProcessEnvironment(display.environment(home.path()));
        kuvo.setWorkingDirectory(home.path());
        kuvo.start(QStringLiteral(KUVO_BINARY), {QStringLiteral("--") + language});
        QVERIFY(kuvo.waitForStarted());
        const auto stop = qScopeGuard([&kuvo] {
            kuvo.terminate();
            kuvo.waitForFinished(30000);
        });
        const QString window = display.waitForWindow(QStringLiteral(" - Kuvo - "), windowWaitMs);
        QVERIFY2(!window.isEmpty(), kuvo.readAllStandardError().constData());

        // The editor on the first tuning, then its ahenk table.
        QVERIFY(display.sendKeys(window, QStringLiteral("ctrl+t")));
        const QString editor =
            display.waitForWindow(QLatin1Char('^') + tuningTitle + QLatin1Char('$'), 60000);
        QVERIFY(!editor.isEmpty());
        QVERIFY(display.sendKeys(editor, QStringLiteral("Down")));
        QVERIFY(shoot(display, editor, QStringLiteral("tuning-editor-%1.png").arg(language)));
        QVERIFY(pressKeys(display, {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                                    QStringLiteral("space")}));
        QTest::qWait(500);
        QVERIFY(pressKeys(display, {QStringLiteral("Up"), QStringLiteral("Return")}));
        const QString ahenk = display.waitForWindow(QLatin1Char('^') + ahenkTitle + QLatin1Char('$'), 60000);
        QVERIFY(!ahenk.isEmpty());
        QVERIFY(shoot(display, ahenk, QStringLiteral("tuning-ahenk-%1.png").arg(language)));
        QVERIFY(display.sendKeys(ahenk, QStringLiteral("Escape")));
        QTest::qWait(500);
        QVERIFY(display.sendKeys(editor, QStringLiteral("Escape")));
        QTest::qWait(1000);

        // The chooser of a bar clicked with the tuning tool. The palette's
        // buttons are found by their own pictures, drawn by the same window
        // made here, so the search holds in every language.
        WindowServices services;
        services.keeper.firstWindowPending = false;
        SorvanelMain model(nullptr, QString(), QString(), QString(), QString());
        model.show();
        NPaletteButton *category = paletteButton(model.form->paletteTools, NObjects::CategoryKeyRhythm);
        QVERIFY(category);
        const QImage shot =
            kuvoPicture(display, window, QStringLiteral("tuning-window-%1.png").arg(language));
        const QPoint categoryAt = PictureSearch::find(shot, category);
        QVERIFY2(categoryAt.x() >= 0, "no key and rhythm category on the palette");
        QVERIFY(display.click(window, categoryAt.x(), categoryAt.y()));
        QTest::mouseClick(category, Qt::LeftButton);
        QTRY_VERIFY(model.form->paletteKeyRhythm->isVisible());
        NPaletteButton *option = paletteButton(model.form->paletteKeyRhythm, -1);
        QVERIFY(option);
        QTest::qWait(500);
        const QPoint optionAt = PictureSearch::find(
            kuvoPicture(display, window, QStringLiteral("tuning-keyrhythm-%1.png").arg(language)), option);
        QVERIFY2(optionAt.x() >= 0, "no key signature tool on the palette");
        QVERIFY(display.click(window, optionAt.x(), optionAt.y()));
        // The page starts right of the palette, as far from the category
        // button as in the window made here.
        const int viewLeft = categoryAt.x() + model.form->graphicsView->mapTo(&model, QPoint()).x() -
                             category->mapTo(&model, category->rect().center()).x();
        int lineLeft = 0;
        const int top = firstStaffLine(shot, viewLeft, &lineLeft);
        QVERIFY2(top > 0, "no staff found");
        QVERIFY(display.click(window, lineLeft + 200, top + 16));
        const QString chooser = display.waitForWindow(QLatin1Char('^') + keyTitle + QLatin1Char('$'), 60000);
        QVERIFY(!chooser.isEmpty());
        QVERIFY(shoot(display, chooser, QStringLiteral("tuning-keysignature-%1.png").arg(language)));
        QVERIFY(display.sendKeys(chooser, QStringLiteral("Escape")));
        const QString errors = QString::fromLocal8Bit(kuvo.readAllStandardError());
        QVERIFY2(!errors.contains(QLatin1String("Sanitizer")), qPrintable(errors));
    }
};

KUVO_TEST_MAIN(TestTuningSession)
#include "tst_tuningsession.moc"
