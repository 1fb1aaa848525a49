/*
 * Runs a score window's tuning commands with no user present and checks what each leaves on the
 * undo stack. A handler queued on the shared recording reporter plays the user's part in the next
 * dialog, so it has to be queued before the command or click that opens it. An accepted change has
 * to add exactly one step, and a model dump taken beforehand is used to check that undo and redo
 * restore the score completely.
 */
#include "common/testmain.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QListWidget>
#include <QPushButton>

#include "common/modeldump.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "score/items/nbar.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/scoreenums.h"
#include "score/scorefixture.h"
#include "score/toolselectdata.h"
#include "score/toolselecttype.h"
#include "tuning/keysignaturedialog.h"
#include "tuning/tuningdialog.h"

using namespace NObjects;

namespace {

// Only SelectCategory puts the value into the category field; with another type it goes into the
// signature, so tool(paper, SelectSignature, 0) picks signature 0.
void tool(NPaper *paper, ToolSelectType type, int value)
{
    ToolSelectData data;
    if (type == SelectCategory)
        data.category = value;
    else
        data.signature = value;
    paper->selectTool(type, data);
}

// A click of the mouse where the scene shows a staff level of a bar.
void clickBar(NBar *bar, int level)
{
    // Levels count upwards while y grows downwards, at 4 units a level: the top level maps to y =
    // 0 and a level two below it to y = 8.
    const QPointF at = bar->mapToScene(QPointF(40, (bar->topLevel - level) * 4.0));
    for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setButton(Qt::LeftButton);
        // Qt reports the buttons still held after the event, so the release carries none although
        // button() names the left one.
        event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        QCoreApplication::sendEvent(bar->scene(), &event);
    }
    QCoreApplication::processEvents();
}

} // namespace

// The window's tuning commands: each accepted change is one undo step.
class TestSorvanelMainTuning : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    void init() { reporter->clear(); }

    void tuningEditor()
    {
        // Declared before the window so that it is destroyed after it.
        WindowServices services;
        QScopedPointer<SorvanelMain> window(
            new SorvanelMain(nullptr, QString(), QString(), QString(), QString()));
        NPaper *paper = window->document;
        QAction *command = window->findChild<QAction *>(QStringLiteral("actionTuning"));
        QVERIFY(command->isEnabled());
        // Later counts are relative to this one, so the test does not depend on a new window
        // starting with an empty stack.
        const int steps = paper->undoStack.count();
        QSignalSpy tuningsChanged(&services.keeper, &WindowKeeper::tuningsChanged);

        // Looking at every tuning and pressing OK is no change.
        reporter->dialogHandlers.enqueue([](QDialog *dialog) {
            auto *editor = static_cast<TuningDialog *>(dialog);
            // Visits each row, so that a mere change of selection that altered a tuning would show
            // up as an undo step below.
            for (int row = 0; row < editor->ui->tuningList->count(); ++row)
                editor->ui->tuningList->setCurrentRow(row);
            return int(QDialog::Accepted);
        });
        command->trigger();
        QCOMPARE(reporter->dialogs, QStringList{QStringLiteral("TuningDialog")});
        QCOMPARE(paper->undoStack.count(), steps);
        QCOMPARE(tuningsChanged.count(), 0);

        // An added tuning is one step, which undo takes back whole.
        const QString before = ModelDump::dump(paper);
        const int count = paper->tunings.size();
        reporter->dialogHandlers.enqueue([](QDialog *dialog) {
            static_cast<TuningDialog *>(dialog)->ui->btnAdd->click();
            return int(QDialog::Accepted);
        });
        command->trigger();
        // QUndoStack::count() includes undone commands, so this total does not depend on where the
        // undo and redo check below leaves the stack.
        QCOMPARE(paper->undoStack.count(), steps + 1);
        QCOMPARE(paper->tunings.size(), count + 1);
        QCOMPARE(paper->tunings.last().name, QStringLiteral("New Tuning"));
        QCOMPARE(tuningsChanged.count(), 1);
        const QString mismatch = ModelDump::undoRedoMismatch(paper, before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // Cancel drops the edits.
        reporter->dialogHandlers.enqueue([](QDialog *dialog) {
            static_cast<TuningDialog *>(dialog)->ui->btnAdd->click();
            return int(QDialog::Rejected);
        });
        command->trigger();
        QCOMPARE(paper->undoStack.count(), steps + 1);
    }

    // The palette's tuning tool on a bar: the chooser, then the key signature
    // on that bar and the ones after it, as one step.
    void keySignatureFromThePalette()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(
            new SorvanelMain(nullptr, QString(), QString(), QString(), QString()));
        NPaper *paper = window->document;
        TuningRecord segah(QStringLiteral("Segah"));
        segah.keySignature = {LevelAccidental(4, paper->accidentals.first().id)};
        // Works on a copy with the new tuning at the end, so the first tuning stays the one the
        // chooser is expected to offer.
        QVector<TuningRecord> tunings = paper->tunings;
        tunings.append(segah);
        paper->setTuningWell(tunings);
        // Lets work queued by the new tunings finish, so that it falls before the cleared stack
        // and the dump.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        paper->undoStack.clear();
        const QString before = ModelDump::dump(paper);

        // The handler writes here by reference; it runs inside clickBar(), while this variable is
        // still alive.
        QUuid offered;
        reporter->dialogHandlers.enqueue([&](QDialog *dialog) {
            auto *chooser = static_cast<KeySignatureDialog *>(dialog);
            offered = chooser->selectedTuningId();
            chooser->comboBox->setCurrentIndex(chooser->comboBox->findText(QStringLiteral("Segah")));
            return int(QDialog::Accepted);
        });
        tool(paper, SelectCategory, CategoryKeyRhythm);
        tool(paper, SelectSignature, 0);
        NBar *bar = ScoreFixture::allColumns(paper).first()->bars.first();
        clickBar(bar, 4);
        QCOMPARE(reporter->dialogs, QStringList{QStringLiteral("KeySignatureDialog")});
        QCOMPARE(offered, paper->tunings.first().id);
        QCOMPARE(paper->undoStack.count(), 1);
        QCOMPARE(bar->tuningId, segah.id);
        const QString mismatch = ModelDump::undoRedoMismatch(paper, before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // Cancel changes nothing.
        clickBar(bar, 4);
        // No handler was queued for this click: the chooser is recorded a second time, but the
        // stack keeps its single step.
        QCOMPARE(reporter->dialogs.size(), 2);
        QCOMPARE(paper->undoStack.count(), 1);
    }
};

KUVO_TEST_MAIN(TestSorvanelMainTuning)
#include "tst_sorvanelmaintuning.moc"
