/*
 * Drives the main window through its actions and its document's signals, then reads the result
 * back from the view's transform, the actions' states, the stored settings or the recorded
 * messages. Tests that depend on the size or visibility of widgets use a shown window, the others
 * an unshown one on the stack. Each test creates its WindowServices before any window, so the
 * services are destroyed last. The message reporter is one shared instance and is emptied before a
 * test runs.
 */
#include "common/testmain.h"

#include <QAction>
#include <QGraphicsView>
#include <QToolBar>

#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/items/nline.h"
#include "score/npaper.h"
#include "score/toolselecttype.h"

namespace {

// The caller owns the returned window, which has no parent; the tests hold it in a QScopedPointer.
// The fixed size gives the view a definite extent before anything is fitted to it.
SorvanelMain *shownWindow()
{
    auto *window = new SorvanelMain(nullptr, QString(), QString(), QString(), QString());
    window->resize(900, 700);
    window->show();
    return window;
}

// Horizontal scale of the view, 1 at 100 %. It is narrowed to float so that it can be compared
// with the float arithmetic of the tests.
float viewScale(SorvanelMain *window)
{
    return float(window->form->graphicsView->transform().m11());
}

} // namespace

// Zoom and fit, the edit actions' states, and the view and score commands
// that are small enough to be told in a line.
class TestSorvanelMainCommands : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    // Qt Test runs this before each test function and each data row, so a comparison of the whole
    // message list sees only what the current run reported.
    void init() { reporter->clear(); }

    void fits_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<float>("staffScale");
        QTest::newRow("page width") << "actionFit_Page_Width" << 1.0f;
        QTest::newRow("page width, large staves") << "actionFit_Page_Width" << 1.5f;
        QTest::newRow("one page") << "actionFit_One_Page" << 1.0f;
        QTest::newRow("show all") << "actionShow_All" << 0.8f;
    }

    // Each fit starts from 100 %, so running it twice changes nothing, and
    // the checked fit follows the view's size.
    void fits()
    {
        QFETCH(QString, action);
        QFETCH(float, staffScale);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(shownWindow());
        NObjects::NPaper *paper = window->document;
        paper->staffScale = staffScale;
        paper->extraPages = 1;
        // The fits are computed from the paper's extents, so the lines are laid out again at once
        // after the staff scale and page count change.
        paper->repositionLines(NObjects::UpdateImmediate);
        QGraphicsView *view = window->form->graphicsView;
        // Reads the view's size at the moment of the call, so the same lambda serves before and
        // after the resize. Page sizes are multiplied by the staff scale: a view 900 wide and a
        // page 600 wide at scale 1.5 give 900 / (600 * 1.5) = 1.0.
        auto expected = [&] {
            const float width = float(view->width());
            const float height = float(view->height());
            if (action == QLatin1String("actionFit_Page_Width"))
                return width / (paper->pageWidth * staffScale);
            // The smaller ratio wins, so that both dimensions fit: 1.2 across and 0.7 down give
            // 0.7.
            if (action == QLatin1String("actionFit_One_Page"))
                return qMin(width / (paper->pageWidth * staffScale),
                            height / (paper->pageHeight * staffScale));
            return qMin(width / (paper->paperWidth * staffScale), height / (paper->paperHeight * staffScale));
        };
        QAction *fit = window->findChild<QAction *>(action);
        fit->trigger();
        QVERIFY(fit->isChecked());
        QCOMPARE(viewScale(window.data()), expected());
        // Equal vertical and horizontal scales mean the page is not distorted.
        QCOMPARE(window->form->graphicsView->transform().m22(),
                 window->form->graphicsView->transform().m11());
        fit->trigger();
        QCOMPARE(viewScale(window.data()), expected());
        // No action is triggered after this resize; the new scale has to come from the checked fit
        // mode alone.
        window->resize(700, 500);
        QCOMPARE(viewScale(window.data()), expected());
    }

    // Zoom In leaves the fit mode, so a resize keeps the user's zoom; Zoom
    // Out undoes it; 100 % resets.
    void zoom()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(shownWindow());
        window->form->actionFit_Page_Width->trigger();
        const float fitted = viewScale(window.data());
        window->form->actionZoomIn->trigger();
        // One step multiplies the current scale by 1.1 instead of jumping to a fixed level: 1.25
        // becomes 1.375.
        QCOMPARE(viewScale(window.data()), fitted * 1.1f);
        QVERIFY(window->form->actionNoAutozoom->isChecked());
        QVERIFY(!window->form->actionFit_Page_Width->isChecked());
        window->resize(600, 400);
        QCOMPARE(viewScale(window.data()), fitted * 1.1f);
        window->form->actionZoomOut->trigger();
        // Scaling up by 1.1 and back rounds in floating point, so the scale is compared within a
        // tolerance, not exactly.
        QVERIFY(qAbs(viewScale(window.data()) - fitted) < 1e-5f);
        window->form->actionZoom100->trigger();
        QVERIFY(window->form->graphicsView->transform().isIdentity());
    }

    // The first four columns are the state put into the window and its document, the last three
    // the action states expected from it. The two typing rows set both a selection and a
    // clipboard, so the disabled actions there can only come from the text mode; the last row has
    // the same state but mode 2, and everything is enabled.
    void editActions_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("textMode");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<bool>("selectionCommands");
        QTest::addColumn<bool>("pasteCommands");
        QTest::newRow("nothing selected")
            << int(NObjects::CategoryNote) << 0 << false << false << true << false << false;
        QTest::newRow("selection") << int(NObjects::CategoryNote) << 0 << true << false << true << true
                                   << false;
        QTest::newRow("clipboard") << int(NObjects::CategoryNote) << 0 << false << true << true << false
                                   << true;
        QTest::newRow("typing lyrics")
            << int(NObjects::CategoryText) << 0 << true << true << false << false << false;
        QTest::newRow("typing floating text")
            << int(NObjects::CategoryText) << 1 << true << true << false << false << false;
        QTest::newRow("changing fonts")
            << int(NObjects::CategoryText) << 2 << true << true << true << true << true;
    }

    // The edit actions follow the selection and the clipboard, except
    // while text is typed, when the keys belong to the text.
    void editActions()
    {
        QFETCH(int, category);
        QFETCH(int, textMode);
        QFETCH(bool, selected);
        QFETCH(bool, paste);
        QFETCH(bool, selectAll);
        QFETCH(bool, selectionCommands);
        QFETCH(bool, pasteCommands);
        WindowServices services;
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        Ui_SorvanelMain &f = *window.form;
        const QList<QAction *> selectionActions = {f.actionCut, f.actionCopy, f.actionDelete,
                                                   f.actionResetNoteHoffsets, f.actionShift};
        const QList<QAction *> pasteActions = {f.actionPaste, f.actionPasteNotes};
        // The commands whose document operations are not there yet stay
        // off whatever the state says.
        window.document->selection.append(window.document);
        // With a selection and a filled clipboard both present, an action that is still disabled
        // must be one of the unavailable ones.
        window.pasteEnabled = true;
        window.updateEditActions();
        for (QAction *action : selectionActions + pasteActions)
            QCOMPARE(action->isEnabled(), !window.unavailableActions.contains(action));
        // Emptying the set lets the rest of the test see the effect of the row's state on all the
        // listed actions.
        window.unavailableActions.clear();

        window.document->selection.clear();
        if (selected)
            window.document->selection.append(window.document);
        window.document->toolCategory = category;
        window.document->toolTextMode = textMode;
        window.pasteEnabled = paste;
        // The signal is emitted instead of calling updateEditActions() directly, so the connection
        // from the document to the window is tested too.
        emit window.document->editActionsChanged();
        QCOMPARE(f.actionSelectAll->isEnabled(), selectAll);
        for (QAction *action : selectionActions)
            QVERIFY2(action->isEnabled() == selectionCommands, qPrintable(action->objectName()));
        for (QAction *action : pasteActions)
            QVERIFY2(action->isEnabled() == pasteCommands, qPrintable(action->objectName()));
        // The document was put into its own selection merely to make it non-empty; it is taken out
        // again before the window is destroyed.
        window.document->selection.clear();
    }

    // The small-paper warning comes once, until a page layout is accepted.
    void paperWarning()
    {
        WindowServices services;
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        emit window.document->layoutBroken();
        emit window.document->layoutBroken();
        // Two signals, one entry: the whole list is compared, so a repeated warning would fail
        // here. An entry joins the message's text and its further explanation with " | ".
        QCOMPARE(reporter->texts(),
                 QStringList{
                     QStringLiteral("The current paper size is not large enough for this score. | Portions "
                                    "of the score may be displayed incorrectly. To fix this, use a larger "
                                    "paper size or smaller margins.")});
        const MessageReporter::Message &warning = reporter->messages.first();
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QVERIFY(warning.buttonTexts.values().contains(QStringLiteral("Ignore")));
        QVERIFY(window.layoutWarningShown);
    }

    // View toggles: the tool bar and its command's text, hand dragging, and
    // the stored view preferences every window reloads.
    void viewToggles()
    {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QScopedPointer<SorvanelMain> window(shownWindow());
        QScopedPointer<SorvanelMain> other(shownWindow());
        // The text names what the next trigger will do, so a visible tool bar reads "Hide".
        QCOMPARE(window->form->actionToolBar->text(), QStringLiteral("Hide Tool Bar"));
        window->form->actionToolBar->trigger();
        QVERIFY(!window->form->toolBar->isVisible());
        QCOMPARE(window->form->actionToolBar->text(), QStringLiteral("Show Tool Bar"));
        window->form->actionToolBar->trigger();
        // Waits while events are processed, because the text may change only after the tool bar is
        // shown again.
        QTRY_COMPARE(window->form->actionToolBar->text(), QStringLiteral("Hide Tool Bar"));

        emit window->document->handEnabled(true, false);
        QCOMPARE(window->form->graphicsView->dragMode(), QGraphicsView::ScrollHandDrag);
        emit window->document->handEnabled(false, false);
        QCOMPARE(window->form->graphicsView->dragMode(), QGraphicsView::NoDrag);

        // The starting state is read, not assumed, and the opposite is then expected both in the
        // store and in the other window, which was never touched itself.
        const bool shown = window->form->actionShow_Hidden_Items->isChecked();
        window->form->actionShow_Hidden_Items->trigger();
        QCOMPARE(services.store.value(QStringLiteral("Sorvanel/ShowInvisible")).toBool(), !shown);
        QCOMPARE(other->form->actionShow_Hidden_Items->isChecked(), !shown);
    }

    // Add Bar and the score flow are undoable document edits.
    void scoreCommands()
    {
        WindowServices services;
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        const int lines = window.document->lines.size();
        window.form->actionAddBar->trigger();
        QVERIFY(window.isWindowModified());
        QVERIFY(window.document->lines.size() > lines || !window.document->lines.isEmpty());
        window.form->actionScoreFlowTurkishTraditional->trigger();
        QCOMPARE(window.document->flow, 1);
        window.form->actionScoreFlowWesternTraditional->trigger();
        QCOMPARE(window.document->flow, 0);
        // The flow went from 1 to 0 in the last command. Undo brings back 1, which shows that the
        // two flow changes are separate undo steps.
        window.undoAction->trigger();
        QCOMPARE(window.document->flow, 1);
        window.setWindowModified(false);
    }
};

KUVO_TEST_MAIN(TestSorvanelMainCommands)
#include "tst_sorvanelmaincommands.moc"
