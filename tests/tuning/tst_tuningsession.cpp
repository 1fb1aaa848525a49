#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QImage>

#include "common/kuvosession.h"
#include "common/picturesearch.h"
#include "common/windowservices.h"
#include "mainwindow/npalettebutton.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/toolselecttype.h"

namespace {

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

} // namespace

// The tuning editor, the ahenk table and the key-signature chooser of the
// real program on a private X display, in English and in Turkish, kept as
// pictures under the build's artefacts.
class TestTuningSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KUVO_REQUIRE_DISPLAY_TOOLS(); }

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
        // Nothing of the run is kept: it ends with the test.
        KuvoSession kuvo(display);
        QVERIFY(kuvo.start({QStringLiteral("--") + language}));
        const QString window = kuvo.window;

        // The editor on the first tuning, then its ahenk table.
        QVERIFY(display.sendKeys(window, QStringLiteral("ctrl+t")));
        const QString editor = kuvo.waitForTitle(tuningTitle, 60000);
        QVERIFY(!editor.isEmpty());
        QVERIFY(display.sendKeys(editor, QStringLiteral("Down")));
        QVERIFY(!kuvo.shoot(editor, QStringLiteral("tuning-editor-%1.png").arg(language)).isEmpty());
        // The Duplicate button's menu; its last entry, the harmony.
        QVERIFY(kuvo.openMenu([&] {
            return kuvo.pressKeys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                                   QStringLiteral("space")});
        }));
        QVERIFY(kuvo.pressKeys({QStringLiteral("Up"), QStringLiteral("Return")}));
        const QString ahenk = kuvo.waitForTitle(ahenkTitle, 60000);
        QVERIFY(!ahenk.isEmpty());
        QVERIFY(!kuvo.shoot(ahenk, QStringLiteral("tuning-ahenk-%1.png").arg(language)).isEmpty());
        QVERIFY(display.sendKeys(ahenk, QStringLiteral("Escape")));
        QVERIFY(kuvo.waitUntilGone(ahenkTitle));
        QVERIFY(display.sendKeys(editor, QStringLiteral("Escape")));
        QVERIFY(kuvo.waitUntilGone(tuningTitle));

        // The chooser of a bar clicked with the tuning tool. The palette's
        // buttons are found by their own pictures, drawn by the same window
        // made here, so the search holds in every language.
        WindowServices services;
        services.keeper.firstWindowPending = false;
        SorvanelMain model(nullptr, QString(), QString(), QString(), QString());
        model.show();
        NPaletteButton *category = paletteButton(model.form->paletteTools, NObjects::CategoryKeyRhythm);
        QVERIFY(category);
        const QImage shot = kuvo.pictureWhen(
            window, QStringLiteral("tuning-window-%1.png").arg(language),
            [category](const QImage &now) { return PictureSearch::find(now, category).x() >= 0; });
        const QPoint categoryAt = PictureSearch::find(shot, category);
        QVERIFY2(categoryAt.x() >= 0, "no key and rhythm category on the palette");
        QVERIFY(display.click(window, categoryAt.x(), categoryAt.y()));
        QTest::mouseClick(category, Qt::LeftButton);
        QTRY_VERIFY(model.form->paletteKeyRhythm->isVisible());
        NPaletteButton *option = paletteButton(model.form->paletteKeyRhythm, -1);
        QVERIFY(option);
        const QPoint optionAt = PictureSearch::find(
            kuvo.pictureWhen(
                window, QStringLiteral("tuning-keyrhythm-%1.png").arg(language),
                [option](const QImage &shot) { return PictureSearch::find(shot, option).x() >= 0; }),
            option);
        QVERIFY2(optionAt.x() >= 0, "no key signature tool on the palette");
        QVERIFY(display.click(window, optionAt.x(), optionAt.y()));
        // The page starts right of the palette, as far from the category
        // button as in the window made here.
        const int viewLeft = categoryAt.x() + model.form->graphicsView->mapTo(&model, QPoint()).x() -
                             category->mapTo(&model, category->rect().center()).x();
        int lineLeft = 0;
        const int top = PictureSearch::firstStaffLine(shot, viewLeft, &lineLeft);
        QVERIFY2(top > 0, "no staff found");
        QVERIFY(display.click(window, lineLeft + 200, top + 16));
        const QString chooser = kuvo.waitForTitle(keyTitle, 60000);
        QVERIFY(!chooser.isEmpty());
        QVERIFY(!kuvo.shoot(chooser, QStringLiteral("tuning-keysignature-%1.png").arg(language)).isEmpty());
        QVERIFY(display.sendKeys(chooser, QStringLiteral("Escape")));
        QVERIFY2(!kuvo.sanitizerReported(), qPrintable(kuvo.errors()));
    }
};

KUVO_TEST_MAIN(TestTuningSession)
#include "tst_tuningsession.moc"
