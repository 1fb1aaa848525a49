/*
 * Looks up class names, signals, slots and methods in Qt's meta-object tables, so that a renamed
 * or re-typed member fails here instead of when a connection is made at run time. Most tests come
 * in pairs: a _data() function fills a table with meta-objects and names, and the function of the
 * same name runs once for each row. Only static meta-objects are used there, so no window or
 * dialog is created. The last test differs, as it puts a real widget in a real scene and watches
 * when it is polished.
 */
#include "common/testmain.h"

#include <QGraphicsScene>
#include <QGraphicsWidget>

#include "archive/usuldialog.h"
#include "dialogs/editorslots.h"
#include "dialogs/preferenceswindow.h"
#include "kit/scenepolish.h"
#include "mainwindow/npalettebutton.h"
#include "mainwindow/sorvanelmain.h"
#include "midi/midiroll.h"
#include "midi/midistudio.h"
#include "midi/preferencesslots.h"
#include "playback/audioexporter.h"
#include "playback/ownerslots.h"
#include "playback/sorvanelsampler.h"

// addColumn() and QFETCH keep their values by meta-type, so both types must be declared, at global
// scope and before the first use.
Q_DECLARE_METATYPE(const QMetaObject *)
Q_DECLARE_METATYPE(QMetaMethod)

// The places where one part of the program reaches another by a name the
// compiler does not check (docs/architecture.md, "Ties by name"): each
// name must still be there, with arguments the signal can deliver.
namespace {

// Counts the polish a scene gives its new widgets.
class PolishCounter : public QGraphicsWidget
{
public:
    int polished = 0;

protected:
    // Counts calls instead of setting a flag, so a polish delivered twice would show as 2.
    void polishEvent() override { ++polished; }
};

} // namespace

class TestNamedTies : public QObject
{
    Q_OBJECT
private slots:
    void ownersHaveTheSlotsTheyAreReachedBy_data()
    {
        QTest::addColumn<const QMetaObject *>("owner");
        QTest::addColumn<QMetaMethod>("signal");
        QTest::addColumn<QByteArray>("slot");
        // fromSignal() takes a member pointer, so the compiler already checks the signal's side;
        // only the slot's side of these rows is a string.
        const QMetaMethod position = QMetaMethod::fromSignal(&NSampler::SorvanelSampler::positionChanged);
        const QMetaMethod status = QMetaMethod::fromSignal(&NSampler::SorvanelSampler::statusChanged);
        const QMetaObject *window = &SorvanelMain::staticMetaObject;
        const QMetaObject *dialog = &UsulDialog::staticMetaObject;
        QTest::newRow("score window, position")
            << window << position << QByteArray(OwnerSlots::alignPlayCursor);
        QTest::newRow("score window, state")
            << window << status << QByteArray(OwnerSlots::receiveSamplerStatus);
        QTest::newRow("usul dialog, position")
            << dialog << position << QByteArray(OwnerSlots::alignPlayCursor);
        QTest::newRow("usul dialog, state")
            << dialog << status << QByteArray(OwnerSlots::receiveSamplerStatus);
        // The same position signal as above, but this owner is reached by another slot name.
        QTest::newRow("piano roll, position") << &MidiObjects::MidiRoll::staticMetaObject << position
                                              << QByteArray(OwnerSlots::receivePositionChange);
        QTest::newRow("score window, export progress")
            << window << QMetaMethod::fromSignal(&AudioExporter::progressed)
            << QByteArray(OwnerSlots::receiveExporterProgress);
        QTest::newRow("score window, export end")
            << window << QMetaMethod::fromSignal(&AudioExporter::completed)
            << QByteArray(OwnerSlots::receiveExporterStatus);
    }
    void ownersHaveTheSlotsTheyAreReachedBy()
    {
        QFETCH(const QMetaObject *, owner);
        QFETCH(QMetaMethod, signal);
        QFETCH(QByteArray, slot);
        // indexOfSlot() compares whole normalized signatures, so each constant has to hold the
        // argument types as well as the name. Inherited slots are found too, and a signal of the
        // same signature is not. The result is -1 when nothing matches, and QVERIFY2 then leaves
        // the function before method() is given that index.
        const int index = owner->indexOfSlot(slot.constData());
        QVERIFY2(index >= 0, qPrintable(QStringLiteral("%1 has no slot %2")
                                            .arg(QLatin1String(owner->className()), QLatin1String(slot))));
        // A slot may take fewer arguments than the signal sends, but those it takes must match in
        // type and order: a signal (int) can feed a slot () or (int), but not (int, int).
        QVERIFY(QMetaObject::checkConnectArgs(signal, owner->method(index)));
    }

    // The preferences window tells the editor windows of a new language by
    // their class names and a method name.
    void editorsFollowTheLanguageByName_data()
    {
        QTest::addColumn<const QMetaObject *>("editor");
        QTest::addColumn<QByteArray>("className");
        QTest::newRow("score window")
            << &SorvanelMain::staticMetaObject << QByteArray(EditorSlots::scoreWindowClass);
        QTest::newRow("MIDI studio") << &MidiStudio::staticMetaObject
                                     << QByteArray(EditorSlots::midiStudioClass);
    }
    void editorsFollowTheLanguageByName()
    {
        QFETCH(const QMetaObject *, editor);
        QFETCH(QByteArray, className);
        // className() includes any namespace, so moving the class into one breaks the tie just as
        // renaming it does.
        QCOMPARE(QByteArray(editor->className()), className);
        // This constant is the bare name, unlike the slot constants above, while indexOfMethod()
        // wants a signature. With "()" added, only a version that can be called without arguments
        // is found.
        const QByteArray method = QByteArray(EditorSlots::retranslate) + "()";
        const int index = editor->indexOfMethod(method.constData());
        QVERIFY2(
            index >= 0,
            qPrintable(
                QStringLiteral("%1 has no method %2").arg(QLatin1String(className), QLatin1String(method))));
        // invokeMethod reaches slots and invokables only.
        QVERIFY(editor->method(index).methodType() != QMetaMethod::Signal);
    }

    // Connections whose signal, slot or both are named: the MIDI studio
    // follows the preferences window beside it, and a palette button and
    // its owner, the score window, reach each other.
    void signalsReachSlotsByName_data()
    {
        QTest::addColumn<const QMetaObject *>("sender");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<const QMetaObject *>("receiver");
        QTest::addColumn<QByteArray>("slot");
        const QMetaObject *window = &SorvanelMain::staticMetaObject;
        const QMetaObject *button = &NPaletteButton::staticMetaObject;
        QTest::newRow("MIDI studio, preferences")
            << &PreferencesWindow::staticMetaObject << QByteArray(PreferencesSlots::appPrefsChanged)
            << &MidiStudio::staticMetaObject << QByteArray(PreferencesSlots::loadAppPrefs);
        // The signal's text comes from the compiled signal itself, so in this row only the slot's
        // name can go stale.
        QTest::newRow("palette, tool")
            << button << QMetaMethod::fromSignal(&NPaletteButton::toolSelected).methodSignature() << window
            << QByteArray(NPaletteButton::ownerSelectTool);
        // Here the direction turns: the window sends and the button receives, and both ends are
        // plain names.
        QTest::newRow("palette, keys") << window << QByteArray(NPaletteButton::ownerAcceptsKeys) << button
                                       << QByteArray(NPaletteButton::acceptKeysSlot);
        QTest::newRow("palette, Alt keys") << window << QByteArray(NPaletteButton::ownerAcceptsAltKeys)
                                           << button << QByteArray(NPaletteButton::acceptAltKeysSlot);
    }
    void signalsReachSlotsByName()
    {
        QFETCH(const QMetaObject *, sender);
        QFETCH(QByteArray, signal);
        QFETCH(const QMetaObject *, receiver);
        QFETCH(QByteArray, slot);
        // indexOfSignal() passes over slots, so a name that still exists but is no longer a signal
        // also gives -1. Both indexes are verified before method() uses them below.
        const int from = sender->indexOfSignal(signal.constData());
        QVERIFY2(from >= 0, qPrintable(QStringLiteral("%1 has no signal %2")
                                           .arg(QLatin1String(sender->className()), QLatin1String(signal))));
        const int to = receiver->indexOfSlot(slot.constData());
        QVERIFY2(to >= 0, qPrintable(QStringLiteral("%1 has no slot %2")
                                         .arg(QLatin1String(receiver->className()), QLatin1String(slot))));
        QVERIFY(QMetaObject::checkConnectArgs(sender->method(from), receiver->method(to)));
    }

    void usulDialogIsKnownByItsClassName()
    {
        QCOMPARE(QByteArray(UsulDialog::staticMetaObject.className()),
                 QByteArray(OwnerSlots::usulDialogClass));
    }

    // Without the event loop, new widgets are polished at once.
    void scenePolishesNewItemsAtOnce()
    {
        // The meta-object lists private slots as well, so this finds the name whatever its access.
        // Checking it first tells a slot missing from Qt apart from a polish that merely did not
        // happen.
        QVERIFY(QGraphicsScene::staticMetaObject.indexOfMethod(
                    (QByteArray(ScenePolish::privateSlot) + "()").constData()) >= 0);
        QGraphicsScene scene;
        auto *widget = new PolishCounter;
        // The scene takes ownership of the widget and deletes it when it goes out of scope, so
        // there is no delete here.
        scene.addItem(widget);
        // addItem() only queues the polish, and no events are processed in between, so the count
        // has to be 0 still. Without this check, the 1 below could come from addItem() itself.
        QCOMPARE(widget->polished, 0);
        ScenePolish::polishNewItems(&scene);
        QCOMPARE(widget->polished, 1);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it, or the
// meta-object code would be missing at link time.
KUVO_TEST_MAIN(TestNamedTies)
#include "tst_namedties.moc"
