#include "common/testmain.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include "mainwindow/npalettebutton.h"

using NObjects::ToolSelectData;
using NObjects::ToolSelectType;

namespace {

// Stands in for the score window: it receives the tools and drives the keys.
class Owner : public QObject
{
    Q_OBJECT

public:
    // Kept in order of arrival, so a test can check how many tools were announced as well as
    // which.
    QList<QPair<int, int>> received; // type and number of every tool

signals:
    // The tests make no connections themselves: the button hooks up to the owner it is handed. As
    // Owner is local to this file, the button can know it only as a QObject, so the names and
    // signatures of these signals and of selectTool must match what the button looks up.
    void toolstripAcceptsKeys(bool yes);
    void toolstripAcceptsAltKeys(bool yes);

public slots:
    void selectTool(NObjects::ToolSelectType type, NObjects::ToolSelectData data)
    {
        // The enum is stored as an int so that the pair compares directly with the expected lists.
        received.append({int(type), data.number});
    }
};

// The number is what tells two buttons of the same tool type apart in the received list.
ToolSelectData numbered(int number)
{
    ToolSelectData data;
    data.number = number;
    return data;
}

// Single-colour pictures, so that what a button draws can be told apart.
struct Pictures
{
    // Declared first, so the folder exists when the constructor body saves into it. It is removed
    // together with the pictures, which live as long as the test object.
    QTemporaryDir folder;
    QString normal, down, hover, checked, icon;

    Pictures()
    {
        // The sizes matter to the pixel checks. Frames of 28 by 28 cover a whole button, the 6 by
        // 6 hover picture touches only a corner, and the 4 by 4 icon leaves frame visible around
        // it: (28 - 4) / 2 puts it at 12 to 15 in both directions.
        normal = save("normal", QColor(255, 0, 0), QSize(28, 28));
        down = save("down", QColor(0, 255, 0), QSize(28, 28));
        hover = save("hover", QColor(0, 0, 255), QSize(6, 6));
        checked = save("checked", QColor(255, 255, 0), QSize(28, 28));
        icon = save("icon", QColor(0, 0, 0), QSize(4, 4));
    }
    QString save(const char *name, const QColor &colour, QSize size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = folder.filePath(QLatin1String(name) + QStringLiteral(".png"));
        // PNG is lossless, so the colours read back are exactly those filled in.
        image.save(path);
        return path;
    }
};

} // namespace

// The palette's picture button: where it sits, what it draws in each state,
// when it announces its tool, and how its shortcut follows the owner.
class TestNPaletteButton : public QObject
{
    Q_OBJECT

    Pictures pictures;

    // The strip owns the new button, and the owner may be null when nothing is to be announced. An
    // empty checkedFile selects the fallback to the pressed picture, and shift is how far the icon
    // moves while the button is pressed or checked.
    NPaletteButton *fileButton(Owner *owner, QWidget *strip, const QKeySequence &key, int number,
                               const QString &checkedFile = QString(), quint8 shift = 0)
    {
        return new NPaletteButton(owner, strip, shift, false, key, NObjects::SelectNoteValue,
                                  numbered(number), pictures.icon, pictures.normal, pictures.down,
                                  pictures.hover, checkedFile);
    }

    // The colour of a pixel, whatever its opacity.
    static bool sameColour(QRgb pixel, const QColor &colour)
    {
        // The tolerance of 2 for each channel absorbs rounding when pixels are painted at partial
        // opacity. A fully transparent pixel reads as black here, so a test that cares whether
        // something was painted has to check the alpha as well.
        return qAbs(qRed(pixel) - colour.red()) <= 2 && qAbs(qGreen(pixel) - colour.green()) <= 2 &&
               qAbs(qBlue(pixel) - colour.blue()) <= 2;
    }

    static QImage rendered(NPaletteButton *button)
    {
        QImage image(button->size(), QImage::Format_ARGB32);
        // Starting transparent, and rendering without the window background flag, leaves alpha 0
        // wherever the button paints nothing. The checks of opacity and of an absent frame depend
        // on this.
        image.fill(Qt::transparent);
        button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

private slots:
    void gridPlacement_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("inset");
        QTest::addColumn<QPoint>("lastAt");
        QTest::addColumn<int>("stripHeight");
        // A cell is 28 pixels wide and high. An inset strip starts at (4, 3) and adds 6 to its
        // height; a strip without inset starts at (0, 0) and adds nothing. The fifth button in two
        // inset columns is in column 0 of row 2, so it sits at (4, 3 + 56) = (4, 59), and three
        // rows give 84 + 6 = 90.
        QTest::newRow("first of an inset strip") << 1 << 2 << true << QPoint(4, 3) << 34;
        QTest::newRow("right cell of an inset strip") << 2 << 2 << true << QPoint(32, 3) << 34;
        QTest::newRow("fifth of an inset strip") << 5 << 2 << true << QPoint(4, 59) << 90;
        QTest::newRow("second row of two columns") << 3 << 2 << false << QPoint(0, 28) << 56;
        QTest::newRow("fourth of four columns") << 4 << 4 << false << QPoint(84, 0) << 28;
        QTest::newRow("fifth of four columns") << 5 << 4 << false << QPoint(0, 28) << 56;
    }

    // Buttons fill their strip's grid in the order they are made, and the
    // strip takes the height of its rows.
    void gridPlacement()
    {
        QFETCH(int, buttons);
        QFETCH(int, columns);
        QFETCH(bool, inset);
        QFETCH(QPoint, lastAt);
        QFETCH(int, stripHeight);
        QWidget strip;
        NPaletteButton *last = nullptr;
        // No position is passed in: each button finds its cell from those already on the strip.
        // Every row makes at least one, so last is set after the loop.
        for (int i = 0; i < buttons; ++i)
            last = new NPaletteButton(nullptr, &strip, 0, false, columns, QKeySequence(),
                                      NObjects::SelectAccidental, ToolSelectData(), inset, 1.0f, QPixmap(),
                                      QString(), pictures.down, QString(), QString());
        QCOMPARE(last->geometry(), QRect(lastAt, QSize(28, 28)));
        // Equal minimum and maximum fix the strip's height, so a layout can neither stretch nor
        // squeeze the rows.
        QCOMPARE(strip.minimumHeight(), stripHeight);
        QCOMPARE(strip.maximumHeight(), stripHeight);
    }

    // A builder's button: two columns, inset; the pressed picture stands in
    // for a checked picture that has no file.
    void builderButtonPictures()
    {
        QWidget strip;
        NPaletteButton *first = fileButton(nullptr, &strip, QKeySequence(), 1);
        NPaletteButton *second = fileButton(nullptr, &strip, QKeySequence(), 2, pictures.checked);
        QCOMPARE(second->pos(), QPoint(32, 3));
        // QImage comparison also looks at the pixel format, and a pixmap may hand back another
        // format than the loaded file, so both sides are converted first.
        const auto argb = [](const QImage &image) { return image.convertToFormat(QImage::Format_ARGB32); };
        QCOMPARE(argb(first->checkedPicture.toImage()), argb(QImage(pictures.down)));
        QCOMPARE(argb(second->checkedPicture.toImage()), argb(QImage(pictures.checked)));
        QVERIFY(first->isCheckable());
        // Exclusivity works among siblings, so checking one button of a strip unchecks the others.
        QVERIFY(first->autoExclusive());
        QCOMPARE(first->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(first->opacity, 1.0f);
    }

    void painting_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QColor>("frame");
        QTest::addColumn<int>("frameAlpha");
        QTest::addColumn<int>("iconShift");
        QTest::addColumn<bool>("hoverShown");
        // The state is a list of words the test searches for, which lets two states be combined.
        // Disabling halves the opacity, 255 to 128, and suppresses the hover picture, yet keeps
        // the checked frame and the icon shift.
        QTest::newRow("normal") << "normal" << QColor(255, 0, 0) << 255 << 0 << false;
        QTest::newRow("hovered") << "hovered" << QColor(255, 0, 0) << 255 << 0 << true;
        QTest::newRow("checked") << "checked" << QColor(255, 255, 0) << 255 << 1 << false;
        QTest::newRow("pressed") << "pressed" << QColor(0, 255, 0) << 255 << 1 << false;
        QTest::newRow("disabled") << "disabled" << QColor(255, 0, 0) << 128 << 0 << false;
        QTest::newRow("disabled and hovered") << "disabled hovered" << QColor(255, 0, 0) << 128 << 0 << false;
        QTest::newRow("disabled and checked")
            << "disabled checked" << QColor(255, 255, 0) << 128 << 1 << false;
    }

    // Each state draws its own frame picture, then the icon in the middle,
    // moved by the icon shift while pressed or checked; nothing else.
    void painting()
    {
        QFETCH(QString, state);
        QFETCH(QColor, frame);
        QFETCH(int, frameAlpha);
        QFETCH(int, iconShift);
        QFETCH(bool, hoverShown);
        QWidget strip;
        // This button has a checked picture of its own, so checked and pressed give different
        // frames, and a shift of 1, so a moved icon can be told from a resting one.
        NPaletteButton *button = fileButton(nullptr, &strip, QKeySequence(), 1, pictures.checked, 1);
        button->setEnabled(!state.contains("disabled"));
        if (state.contains("hovered")) {
            // The hover event is delivered by hand, so the strip need not be shown and the real
            // pointer plays no part.
            QEvent enter(QEvent::HoverEnter);
            QApplication::sendEvent(button, &enter);
        }
        button->setChecked(state.contains("checked"));
        // setDown gives the pressed look without emitting pressed or clicked, so the picture is
        // tested apart from the announcing.
        button->setDown(state == "pressed");
        const QImage image = rendered(button);

        // The last pixel lies outside both the icon and the hover picture, so it shows the frame
        // alone, with its opacity.
        const QRgb corner = image.pixel(27, 27);
        QVERIFY2(qAbs(qAlpha(corner) - frameAlpha) <= 1, qPrintable(QString::number(qAlpha(corner))));
        QVERIFY(sameColour(corner, frame));
        // The 4-pixel icon sits at (12, 12), or further by the shift.
        const int s = iconShift;
        // The four probes fix the icon's place along the diagonal. Without a shift it covers 12 to
        // 15, with frame at 11 and 16; with a shift of 1 it covers 13 to 16, with frame at 12 and
        // 17. In the disabled rows the icon must still read as black, not as a mix with the frame
        // beneath.
        QVERIFY(sameColour(image.pixel(12 + s, 12 + s), Qt::black));
        QVERIFY(sameColour(image.pixel(15 + s, 15 + s), Qt::black));
        QVERIFY(sameColour(image.pixel(11 + s, 11 + s), frame));
        QVERIFY(sameColour(image.pixel(16 + s, 16 + s), frame));
        // The hover overlay covers the top left corner.
        QVERIFY(sameColour(image.pixel(2, 2), hoverShown ? QColor(Qt::blue) : frame));
    }

    // A button without a normal picture (the accidental strip's) shows only
    // its icon, at the button's icon opacity, on what lies behind it.
    void emptyNormalPictureShowsOnlyTheIcon()
    {
        QWidget strip;
        auto *button = new NPaletteButton(
            nullptr, &strip, 0, false, 2, QKeySequence(), NObjects::SelectAccidental, ToolSelectData(), false,
            0.8f, QPixmap(pictures.icon), QString(), pictures.down, QString(), QString());
        const QImage image = rendered(button);
        // Alpha 0 in two opposite corners shows that no frame was drawn, even though a pressed
        // picture was supplied. Inside the icon, 0.8 of 255 gives the expected 204.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(27, 27)), 0);
        QVERIFY(qAbs(qAlpha(image.pixel(13, 13)) - 204) <= 1);
    }

    // A click checks the button and announces its tool; a release away from
    // the button announces it too, without checking it.
    void mouseReleases()
    {
        Owner owner;
        QWidget strip;
        NPaletteButton *first = fileButton(&owner, &strip, QKeySequence(), 1);
        NPaletteButton *second = fileButton(&owner, &strip, QKeySequence(), 2);
        // Checked first, so the click has something to uncheck. The list compared below holds only
        // the second button's tool, which also shows that setChecked announces nothing.
        first->setChecked(true);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));

        QTest::mouseClick(second, Qt::LeftButton);
        QVERIFY(second->isChecked());
        QVERIFY(!first->isChecked());
        QCOMPARE(owner.received, (QList<QPair<int, int>>{{NObjects::SelectNoteValue, 2}}));

        QTest::mousePress(first, Qt::LeftButton);
        // The position is in the button's own coordinates, far outside its 28 by 28 area, so Qt
        // does not count the release as a click and the checked button stays as it was.
        QMouseEvent away(QEvent::MouseButtonRelease, QPointF(100, 100), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(first, &away);
        QVERIFY(!first->isChecked());
        QVERIFY(second->isChecked());
        // The earlier click is still in the list, so the release away from the button adds exactly
        // one entry.
        QCOMPARE(owner.received.size(), 2);
        QCOMPARE(owner.received.last(), qMakePair(int(NObjects::SelectNoteValue), 1));
    }

    // A shortcut clicks the button and gives it the focus; the key's release
    // then announces the tool.
    void shortcutChecksAndAnnouncesOnRelease()
    {
        Owner owner;
        QWidget strip;
        fileButton(&owner, &strip, QKeySequence(QStringLiteral("q")), 1)->setChecked(true);
        NPaletteButton *second = fileButton(&owner, &strip, QKeySequence(QStringLiteral("w")), 2);
        strip.show();
        // Window shortcuts and the focus widget work only in the active window, so the test
        // activates the strip and waits for it before sending keys.
        QApplication::setActiveWindow(&strip);
        QVERIFY(QTest::qWaitForWindowActive(&strip));

        // The key goes to the window and not to the button, so the shortcut itself has to find its
        // target. The release then reaches the second button only because the press gave it the
        // focus.
        QTest::keyPress(strip.windowHandle(), Qt::Key_W);
        QCOMPARE(QApplication::focusWidget(), second);
        QVERIFY(owner.received.isEmpty());
        QTest::keyRelease(strip.windowHandle(), Qt::Key_W);
        QCOMPARE(owner.received, (QList<QPair<int, int>>{{NObjects::SelectNoteValue, 2}}));
        // The check may come after the release: Qt's own handling of a button shortcut is an
        // animated click, which takes the focus at once and completes on a timer. That is why this
        // is polled.
        QTRY_VERIFY(second->isChecked());
    }

    void shortcutForms_data()
    {
        // The words in steps run from left to right on a button created with the base key;
        // installed is the shortcut left at the end, with an empty text for none.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("installed");
        QTest::newRow("alt form") << "1"
                                  << "alt"
                                  << "Alt+1";
        QTest::newRow("alt form and back") << "1"
                                           << "alt plain"
                                           << "1";
        QTest::newRow("keys suspended") << "1"
                                        << "alt off"
                                        << "";
        // Suspending does not forget the form: the shortcut goes from Alt+1 to none and back to
        // Alt+1.
        QTest::newRow("keys back in alt form") << "1"
                                               << "alt off on"
                                               << "Alt+1";
        QTest::newRow("keys back in plain form") << "1"
                                                 << "off on"
                                                 << "1";
        // A change of form installs the shortcut even while the keys are suspended, whereas a
        // moved key, further down, stays uninstalled until they are back.
        QTest::newRow("alt form while suspended installs it") << "1"
                                                              << "off alt"
                                                              << "Alt+1";
        // A base key that already holds Alt does not get it twice.
        QTest::newRow("alt is added once") << "alt+1"
                                           << "alt"
                                           << "Alt+1";
        QTest::newRow("with shift") << "shift+1"
                                    << "alt"
                                    << "Alt+Shift+1";
        QTest::newRow("punctuation") << "["
                                     << "alt"
                                     << "Alt+[";
        // A new language moves the key ("2" here) and keeps the form.
        QTest::newRow("moved key") << "1"
                                   << "moved"
                                   << "2";
        QTest::newRow("moved key in alt form") << "1"
                                               << "alt moved"
                                               << "Alt+2";
        QTest::newRow("moved key while suspended") << "1"
                                                   << "off moved"
                                                   << "";
        // The new key is remembered while suspended, so resuming installs 2 and not the old 1.
        QTest::newRow("moved key back") << "1"
                                        << "off moved on"
                                        << "2";
    }

    // The owner's key signals set the installed shortcut; the later call
    // decides.
    void shortcutForms()
    {
        QFETCH(QString, base);
        QFETCH(QString, steps);
        QFETCH(QString, installed);
        Owner owner;
        QWidget strip;
        // The base is read as native text, while the result is compared as portable text, which
        // does not vary with platform or language.
        NPaletteButton *button = fileButton(&owner, &strip, QKeySequence(base, QKeySequence::NativeText), 1);
        // Each step acts on the state left by the one before. Any word not matched by name falls
        // to the last branch, where only "on" turns the keys on.
        for (const QString &step : steps.split(' ')) {
            if (step == "alt")
                emit owner.toolstripAcceptsAltKeys(true);
            else if (step == "plain")
                emit owner.toolstripAcceptsAltKeys(false);
            else if (step == "moved")
                button->setBaseShortcut(QKeySequence(QStringLiteral("2")));
            else
                emit owner.toolstripAcceptsKeys(step == "on");
        }
        QCOMPARE(button->shortcut().toString(QKeySequence::PortableText), installed);
    }
};

// The generated moc source is included after this because Q_OBJECT classes, Owner among them, are
// defined in this source file and not in a header.
KUVO_TEST_MAIN(TestNPaletteButton)
#include "tst_npalettebutton.moc"
