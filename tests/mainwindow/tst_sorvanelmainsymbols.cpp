/*
 * Runs the Symbols command with a queued handler in the user's place and checks what the score
 * keeps of it. Each row of the table says whether the handler edits, how it closes the dialog and
 * how many undo steps must follow. The score is dumped before the command, and that dump is the
 * measure for an unchanged score as well as for undo and redo.
 */
#include "common/testmain.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>

#include "common/modeldump.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/npaper.h"
#include "tuning/accidentallistwidget.h"
#include "tuning/symbolsdialog.h"
#include "tuning/symbolsdialogform.h"

// The Symbols command: the editor on a copy, one undo step for an
// accepted change, none for a look.
class TestSorvanelMainSymbols : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    void init() { reporter->clear(); }

    void outcomes_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("steps");
        QTest::newRow("looked at, OK") << false << true << 0;
        QTest::newRow("edited, Cancel") << true << false << 0;
        QTest::newRow("edited, OK") << true << true << 1;
    }
    void outcomes()
    {
        QFETCH(bool, edit);
        QFETCH(bool, accept);
        QFETCH(int, steps);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(
            new SorvanelMain(nullptr, QString(), QString(), QString(), QString()));
        NObjects::NPaper *paper = window->document;
        QVERIFY(window->form->actionSymbols->isEnabled());
        QVERIFY(window->form->actionSymbolsMenu->isEnabled());
        const QString before = ModelDump::dump(paper);
        const int undoSteps = paper->undoStack.count();
        reporter->dialogHandlers.enqueue([edit, accept](QDialog *shown) {
            auto *dialog = qobject_cast<SymbolsDialog *>(shown);
            // Going through the rows makes the editor load each symbol in turn. Showing a value
            // must not change it, or a mere look would end in an undo step.
            for (int row = 0; row < dialog->form->listAccidentals->count(); ++row)
                dialog->form->listAccidentals->setCurrentRow(row);
            if (edit) {
                dialog->form->listAccidentals->setCurrentRow(1);
                dialog->form->spinAccdValue->setValue(12.5);
                // The new symbol goes in below the current row: with row 1 selected it is found at
                // index 2.
                dialog->form->btnAccdAdd->click();
            }
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
        window->form->actionSymbolsMenu->trigger();
        QCOMPARE(reporter->dialogs, QStringList{QStringLiteral("SymbolsDialog")});
        QCOMPARE(paper->undoStack.count(), undoSteps + steps);
        // Without a step there is nothing to undo, so the whole score is compared and the test
        // ends here.
        if (steps == 0) {
            QCOMPARE(ModelDump::dump(paper), before);
            return;
        }
        QCOMPARE(paper->undoStack.undoText(), QStringLiteral("Edit Accidental Symbols"));
        QCOMPARE(paper->accidentals.at(1).value, 12.5f);
        QCOMPARE(paper->accidentals.at(2).name, QStringLiteral("New Accidental"));
        const QString difference = ModelDump::undoRedoMismatch(paper, before);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

KUVO_TEST_MAIN(TestSorvanelMainSymbols)
#include "tst_sorvanelmainsymbols.moc"
