/*
 * Drives score windows through their actions and signals and checks three things: text dumps of
 * the score model, the undo stack, and what the user was told. The window tests first set up
 * EditServices, which supplies a folder and the shared clipboard, then have writeScore save a
 * score there and open windows on it. No dialog waits for a person: a test queues a handler or an
 * answer in the shared reporter, triggers the action, and the handler runs inside that call. The
 * chord helpers walk the score in one fixed order, so lists taken before and after an edit can be
 * compared item by item.
 */
#include "common/testmain.h"

#include <QAction>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <QUndoStack>

#include "common/modeldump.h"
#include "common/scoregenerator.h"
#include "common/turkishinterface.h"
#include "common/windowservices.h"
#include "dialogs/shiftnotesdialog.h"
#include "fileformat/scorecontainer.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/commands/ncmdcreatedynamic.h"
#include "score/commands/ncmdcreateslur.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"
#include "score/sorvanelclipboard.h"

using NObjects::NBar;
using NObjects::NBarSlot;
using NObjects::NLine;
using NObjects::NLineSlot;
using NObjects::NPaper;
using NObjects::NSyllable;

namespace {

// The window services with the process's clipboard, as start-up makes them.
struct EditServices : WindowServices
{
    // Owned here and only pointed to by sharedClipboard, so the object must outlive the windows
    // that use it. The tests declare their services before the windows for that reason: locals are
    // destroyed in reverse order.
    SorvanelClipboard clipboard;
    EditServices() { sharedClipboard = &clipboard; }
    // The body of a destructor runs before the members are destroyed, so the shared pointer is
    // null by the time the clipboard goes away and cannot reach the next test row.
    ~EditServices() { sharedClipboard = nullptr; }
};

// Opens a window without a parent, so the caller owns it and keeps it in a scoped pointer. An
// empty path gives a window that is not opened from a score file.
SorvanelMain *newWindow(const QString &path)
{
    return new SorvanelMain(nullptr, path, QString(), QString(), QString());
}

// A score file of two staves whose first staff carries lyrics, a slur, a
// dynamic and a hairpin, and one floating text: generated, then given its
// spanners in a window as the user would add them, and saved.
QString writeScore(const QTemporaryDir &folder)
{
    // Two staves and four bars leave enough chords for the spanners added below, which reach as
    // far as the fourth chord of a voice.
    ScoreGenerator::Options options;
    options.bars = 4;
    options.staves = 2;
    options.spanners = true;
    QScopedPointer<NPaper> generated(ScoreGenerator::generate(options));
    auto *floating =
        new NSyllable(generated.data(), generated.data(), NSyllable::FloatingText, -1, true, true);
    floating->setPlainText(QStringLiteral("Hicaz"), true);
    // The packed bytes are a copy independent of the paper, which is why the generated score can
    // be dropped before the file is written.
    const QByteArray bytes = ScoreContainer::pack(generated->toXml(nullptr));
    // Gone before any event runs: its columns have work pending.
    generated.reset();
    const QString path = folder.filePath(QStringLiteral("score.kuvo"));
    QFile file(path);
    // A short write counts as a failure too. The caller then gets an empty path, which
    // copyIntoAnotherWindow checks before it opens its windows.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    // Closing flushes what is still buffered; the window below reads the same path and would
    // otherwise find an incomplete file.
    file.close();

    QScopedPointer<SorvanelMain> window(newWindow(path));
    NPaper *paper = window->document;
    // The first staff's first voice in the second column of the first line. Indexes 0 to 3 are
    // used below, so this voice must hold at least four chords.
    const QList<NBarSlot *> chords = paper->lines.first()->lineSlots.at(1)->bars.first()->voices.first();
    // QUndoStack::push runs the command's redo at once and takes ownership of it, so the slur
    // exists in the model as soon as this returns.
    paper->undoStack.push(new NObjects::NCmdCreateSlur(paper, chords.at(0), chords.at(2)));
    // The hairpin spans the second to the fourth chord, while the F mark below begins and ends on
    // one chord, so the file holds both a stretched and a single-chord dynamic.
    paper->undoStack.push(new NObjects::NCmdCreateDynamic(paper, chords.at(1), chords.at(3),
                                                          NObjects::CrescendoHairpin, false, false, false));
    paper->undoStack.push(
        new NObjects::NCmdCreateDynamic(paper, chords.at(0), chords.at(0), NObjects::F, false, false, false));
    // The chords learn of their spanners in deferred work.
    QCoreApplication::sendPostedEvents();
    // Saves over the generated file, so the path now leads to the score with its spanners. A
    // failed save is reported in the same way as a failed write, by an empty path.
    return window->saveScore(path) ? path : QString();
}

// The dump once the deferred work of the last edit (reflowing the
// columns onto lines) is done, as the user sees the score.
QString settledDump(NPaper *paper)
{
    // A test body does not return to the event loop between triggering an action and taking the
    // dump, so posted work has to be delivered by hand here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    return ModelDump::dump(paper);
}

// Visits chords line by line, then column by column, and within a column bar by bar and voice by
// voice. With two staves the second staff's bar of a column therefore comes before the first
// staff's bar of the next column. The visitors capture by reference, which is how results get out
// although the visitor itself is passed by value.
template <typename Visit> void forEachChord(NPaper *paper, Visit visit)
{
    // qAsConst keeps the range loops from detaching, and so copying, the implicitly shared Qt
    // lists of the paper.
    for (NLine *line : qAsConst(paper->lines))
        for (NLineSlot *column : qAsConst(line->lineSlots))
            for (NBar *bar : qAsConst(column->bars))
                for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                    for (NBarSlot *chord : voice)
                        visit(chord);
}

// Every note level of the score in reading order.
QList<int> noteLevels(NPaper *paper)
{
    QList<int> levels;
    forEachChord(paper, [&](NBarSlot *chord) {
        // The key is the staff level and the value the note. Entries with a null note are skipped,
        // so a chord slot without notes adds nothing and a score emptied by Delete or Cut gives an
        // empty list.
        for (auto it = chord->notes.cbegin(); it != chord->notes.cend(); ++it)
            if (it.value())
                levels << it.key();
    });
    return levels;
}

// Counts chord slots whether or not they hold notes, which is the number Select All is expected to
// put into the selection.
int chordCount(NPaper *paper)
{
    int count = 0;
    forEachChord(paper, [&](NBarSlot *) { ++count; });
    return count;
}

// Collects the syllables chord by chord in the order of forEachChord, so the same index means the
// same lyric as long as the score's structure is unchanged.
QList<NSyllable *> lyrics(NPaper *paper)
{
    QList<NSyllable *> list;
    forEachChord(paper, [&](NBarSlot *chord) { list += chord->syllables; });
    return list;
}

// The paper keeps its title items among the free texts as well, so they have to be filtered out.
// For the score from writeScore one text remains.
QList<NSyllable *> floatingTexts(NPaper *paper)
{
    QList<NSyllable *> list;
    for (NSyllable *text : qAsConst(paper->freeTexts))
        if (!paper->isTitleItem(text))
            list << text;
    return list;
}

// A dialog handler that accepts the font dialog with `font` chosen and
// keeps what the dialog made of it.
std::function<int(QDialog *)> chooseFont(const QFont &font, QFont *chosen, QString *title)
{
    // The font and both pointers are copied into the handler, but what the pointers refer to
    // belongs to the test and must live until the dialog has been shown.
    return [=](QDialog *dialog) {
        auto *fonts = qobject_cast<QFontDialog *>(dialog);
        // For another kind of dialog nothing is stored and the dialog is cancelled, so the test's
        // later checks on the font fail instead of passing by chance.
        if (!fonts)
            return int(QDialog::Rejected);
        *title = fonts->windowTitle();
        // The font is read back after being set because the dialog may settle on a slightly
        // different one, for instance when the family is not installed. Tests compare texts with
        // this result, not with the font they asked for.
        fonts->setCurrentFont(font);
        *chosen = fonts->currentFont();
        return int(QDialog::Accepted);
    };
}

} // namespace

// The Edit menu's commands in score windows: the clipboard between
// windows, deleting, shifting, note positions, fonts and the time
// signature a column asks for.
class TestSorvanelMainEdit : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    // Qt Test calls this before each test function and each data row. The reporter is a single
    // shared instance, so without it checks on messages and dialogs would count those of earlier
    // rows.
    void init() { reporter->clear(); }

    void copyIntoAnotherWindow_data()
    {
        // Holds the object name of the action to look up in the window. The second column says
        // whether slur, dynamic and tuplet lines are expected in the dump after pasting.
        QTest::addColumn<QString>("paste");
        QTest::addColumn<bool>("spanners");
        QTest::newRow("paste") << "actionPaste" << true;
        QTest::newRow("paste notes") << "actionPasteNotes" << false;
    }

    // Select All and Delete empty one window; Copy in another and Paste
    // bring the music back as it was, with or without the slurs,
    // dynamics and tuplets.
    void copyIntoAnotherWindow()
    {
        QFETCH(QString, paste);
        QFETCH(bool, spanners);
        EditServices services;
        const QString path = writeScore(services.folder);
        QVERIFY(!path.isEmpty());
        QScopedPointer<SorvanelMain> source(newWindow(path));
        QScopedPointer<SorvanelMain> target(newWindow(path));
        const QString original = ModelDump::dump(source->document);
        // Both windows read the same file. Their dumps must agree here, since the source's dump
        // later serves as the expected result for the target.
        QCOMPARE(ModelDump::dump(target->document), original);

        Ui_SorvanelMain &t = *target->form;
        QVERIFY(!t.actionCopy->isEnabled() && !t.actionDelete->isEnabled());
        t.actionSelectAll->trigger();
        QCOMPARE(target->document->selection.size(), chordCount(target->document));
        QVERIFY(t.actionCopy->isEnabled() && t.actionCut->isEnabled() && t.actionDelete->isEnabled());
        // There is a selection now but nothing has been copied yet, so Paste depends on the
        // clipboard and not on the selection.
        QVERIFY(!t.actionPaste->isEnabled());
        t.actionDelete->trigger();
        QCOMPARE(target->document->undoStack.undoText(), QStringLiteral("Delete Selection"));
        QVERIFY(noteLevels(target->document).isEmpty());
        QVERIFY(!t.actionDelete->isEnabled());

        source->form->actionSelectAll->trigger();
        source->form->actionCopy->trigger();
        QCOMPARE(ModelDump::dump(source->document), original);
        // The copy was made in the other window; this one learns of it through the shared
        // clipboard, without any action of its own.
        QVERIFY(t.actionPaste->isEnabled() && t.actionPasteNotes->isEnabled());
        // A window opened later finds the clipboard filled.
        QScopedPointer<SorvanelMain> later(newWindow(QString()));
        QVERIFY(later->form->actionPaste->isEnabled());

        // findChild returns null for a name that matches nothing, so the names in the data rows
        // must be those of the form's actions.
        target->findChild<QAction *>(paste)->trigger();
        QVERIFY2(reporter->messages.isEmpty(), qPrintable(reporter->texts().join(QLatin1Char('\n'))));
        QCOMPARE(target->document->undoStack.undoText(), QStringLiteral("Paste"));
        QCOMPARE(noteLevels(target->document), noteLevels(source->document));
        QCOMPARE(lyrics(target->document).size(), lyrics(source->document).size());
        const QString pasted = ModelDump::dump(target->document);
        // Guards the comparison below: if the original held no slur or dynamic, the row that
        // pastes notes alone would pass without showing that they were left out.
        QVERIFY(original.contains(QLatin1String("\nslur ")) &&
                original.contains(QLatin1String("\ndynamic ")));
        QString expected = original;
        if (!spanners) {
            // The leading newline is part of the match, so a removed line leaves no blank one
            // behind: "a\nslur x\nb" becomes "a\nb". Matching at the line start also spares lines
            // that merely mention one of the words.
            static const QRegularExpression spannerLines(QStringLiteral("\n(slur|dynamic|tuplet) [^\n]*"));
            expected.remove(spannerLines);
        }
        const QString mismatch = ModelDump::compare(expected, pasted);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        for (SorvanelMain *window : {source.data(), target.data(), later.data()})
            window->setWindowModified(false);
    }

    // Cut fills the clipboard and empties the score; its undo brings the
    // score back whole, its redo takes it again.
    void cutAndUndo()
    {
        EditServices services;
        const QString path = writeScore(services.folder);
        QScopedPointer<SorvanelMain> window(newWindow(path));
        NPaper *paper = window->document;
        const QString before = ModelDump::dump(paper);
        window->form->actionSelectAll->trigger();
        window->form->actionCut->trigger();
        QCOMPARE(paper->undoStack.undoText(), QStringLiteral("Cut Selection"));
        QVERIFY(services.clipboard.hasContent());
        QVERIFY(noteLevels(paper).isEmpty());
        QVERIFY(window->form->actionPaste->isEnabled());
        QVERIFY(!window->form->actionCut->isEnabled());
        // Taken after the deferred work, like the dumps it is compared with; the state after redo
        // is held against this one.
        const QString cut = settledDump(paper);
        // Undo and redo go through the window's own actions rather than the undo stack, so the
        // actions' connection to the stack is tested too.
        window->undoAction->trigger();
        QString mismatch = ModelDump::compare(before, settledDump(paper));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        window->redoAction->trigger();
        mismatch = ModelDump::compare(cut, settledDump(paper));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        window->setWindowModified(false);
    }

    // Pasting needs a line of bars to land in: without one the user is
    // told so and nothing changes.
    void pasteWithoutBars()
    {
        EditServices services;
        const QString path = writeScore(services.folder);
        QScopedPointer<SorvanelMain> window(newWindow(path));
        // The clipboard has to be filled first: a disabled action ignores trigger, and Paste is
        // disabled while there is nothing to paste.
        window->form->actionSelectAll->trigger();
        window->form->actionCopy->trigger();
        NPaper *paper = window->document;
        // The list is set aside and put back around the two triggers; the line objects themselves
        // are untouched. It is restored before the checks because a failed check returns at once
        // and would leave the window with a paper that has lost its lines.
        const QList<NLine *> lines = paper->lines;
        paper->lines.clear();
        const int commands = paper->undoStack.count();
        window->form->actionPaste->trigger();
        window->form->actionPasteNotes->trigger();
        paper->lines = lines;
        QCOMPARE(paper->undoStack.count(), commands);
        const QString warning =
            QStringLiteral("You must add bars to the score before you can paste notes. | ");
        // One warning for each of the two paste actions.
        QCOMPARE(reporter->texts(), QStringList({warning, warning}));
        QCOMPARE(reporter->messages.first().icon, QMessageBox::Warning);
    }

    void shift_data()
    {
        // The dialog's result, the number put into its spin box, and the shift the notes should
        // show. The cancelled row types 5 but expects 0, so a number taken over from a rejected
        // dialog would be noticed.
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("expected");
        QTest::newRow("two up") << int(QDialog::Accepted) << 2 << 2;
        QTest::newRow("seven down") << int(QDialog::Accepted) << -7 << -7;
        QTest::newRow("zero") << int(QDialog::Accepted) << 0 << 0;
        QTest::newRow("cancelled") << int(QDialog::Rejected) << 5 << 0;
    }

    // Shift Notes moves every note of the selected chords by the number
    // of staff positions the dialog was given; 0 or Cancel change nothing.
    void shift()
    {
        QFETCH(int, result);
        QFETCH(int, typed);
        QFETCH(int, expected);
        EditServices services;
        QScopedPointer<SorvanelMain> window(newWindow(writeScore(services.folder)));
        NPaper *paper = window->document;
        const QString before = ModelDump::dump(paper);
        const QList<int> levels = noteLevels(paper);
        window->form->actionSelectAll->trigger();
        // Counted after Select All, so that the comparison further down concerns the shift alone.
        const int commands = paper->undoStack.count();
        int limited = 0;
        // Captures locals by reference, which works because the handler is called during the
        // trigger below, before the function returns.
        reporter->dialogHandlers.enqueue([&](QDialog *dialog) {
            auto *shift = qobject_cast<ShiftNotesDialog *>(dialog);
            if (!shift)
                return int(QDialog::Rejected);
            // 150 lies beyond the spin box's limit, so the amount read next shows the clamped
            // value, expected to be 99. The typed number is set afterwards and is the one that
            // counts when the dialog closes.
            shift->spinBox->setValue(150);
            limited = shift->amount;
            shift->spinBox->setValue(typed);
            return result;
        });
        window->form->actionShift->trigger();
        QCOMPARE(reporter->dialogs, QStringList{QStringLiteral("ShiftNotesDialog")});
        QCOMPARE(limited, 99);
        QList<int> shifted;
        // Each level moves by the same number: a note at level 4 is expected at 6 for the row "two
        // up" and at -3 for "seven down".
        for (int level : levels)
            shifted << level + expected;
        QCOMPARE(noteLevels(paper), shifted);
        // Covers both the accepted 0 and the cancelled dialog. Neither may leave an empty step on
        // the undo stack.
        if (expected == 0) {
            QCOMPARE(paper->undoStack.count(), commands);
            return;
        }
        QCOMPARE(paper->undoStack.undoText(), QStringLiteral("Shift Selection"));
        const QString mismatch = ModelDump::undoRedoMismatch(paper, before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        window->setWindowModified(false);
    }

    // An open shift dialog takes up a change of language.
    void shiftDialogFollowsTheLanguage()
    {
        ShiftNotesDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Shift Notes"));
        QCOMPARE(dialog.amount, 0);
        // Declared after the dialog, so the dialog was built with its English texts and has to
        // change them while it exists.
        TurkishInterface turkish;
        QVERIFY(turkish.isLoaded());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Notaları Kaydır"));
        QCOMPARE(dialog.label_2->text(), QStringLiteral("Kaydırma miktarı:"));
    }

    // Reset Note Positions takes the selected chords back to where the
    // layout puts them, as one undoable step.
    void resetNotePositions()
    {
        EditServices services;
        QScopedPointer<SorvanelMain> window(newWindow(writeScore(services.folder)));
        NPaper *paper = window->document;
        // The offsets are set directly, without an undo command, and before the dump is taken. The
        // displaced positions are thus the state that undoing the reset must return to.
        forEachChord(paper, [](NBarSlot *chord) {
            chord->setGlobalHorizontalOffset(6);
            chord->setLocalHorizontalOffset(-3);
        });
        const QString before = ModelDump::dump(paper);
        window->form->actionSelectAll->trigger();
        window->form->actionResetNoteHoffsets->trigger();
        QCOMPARE(paper->undoStack.undoText(), QStringLiteral("Reset Note Positions"));
        forEachChord(paper, [](NBarSlot *chord) {
            QCOMPARE(chord->globalHorizontalOffset, 0.0f);
            QCOMPARE(chord->localHorizontalOffset, 0.0f);
        });
        const QString mismatch = ModelDump::undoRedoMismatch(paper, before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        window->setWindowModified(false);
    }

    void allFonts_data()
    {
        // The action's object name, whether it changes the lyrics or the floating text, and
        // whether the font dialog is accepted.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("lyricsChange");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("lyrics") << "actionChangeAllFonts1" << true << true;
        QTest::newRow("floating text") << "actionChangeAllFonts2" << false << true;
        QTest::newRow("cancelled") << "actionChangeAllFonts1" << true << false;
    }

    // The two font commands give every lyric, or every floating text but
    // the titles, the font chosen in the font dialog, as one undo step
    // named after the command.
    void allFonts()
    {
        QFETCH(QString, action);
        QFETCH(bool, lyricsChange);
        QFETCH(bool, accepted);
        EditServices services;
        QScopedPointer<SorvanelMain> window(newWindow(writeScore(services.folder)));
        NPaper *paper = window->document;
        QVERIFY(!lyrics(paper).isEmpty());
        // Together with the check above this makes sure both groups have members; otherwise the
        // loops over changed and kept texts could pass without comparing anything.
        QCOMPARE(floatingTexts(paper).size(), 1);
        const QString before = ModelDump::dump(paper);
        const QFont titleFont = paper->titleItem->font();
        const int commands = paper->undoStack.count();
        QFont wanted(QStringLiteral("DejaVu Sans Mono"));
        wanted.setPointSize(23);
        QFont chosen;
        // A starting value that differs from the empty title expected below, so that check also
        // proves the handler ran.
        QString title = QStringLiteral("unset");
        // With no handler queued the dialog is still recorded but counts as cancelled, which is
        // what the third row relies on.
        if (accepted)
            reporter->dialogHandlers.enqueue(chooseFont(wanted, &chosen, &title));
        QAction *command = window->findChild<QAction *>(action);
        command->trigger();
        QCOMPARE(reporter->dialogs, QStringList{QStringLiteral("QFontDialog")});
        if (!accepted) {
            QCOMPARE(paper->undoStack.count(), commands);
            QCOMPARE(ModelDump::dump(paper), before);
            return;
        }
        QCOMPARE(title, QString());
        QCOMPARE(chosen.pointSize(), 23);
        // The two groups swap roles with the action, so each command is checked for what it
        // changes as well as for what it must leave alone.
        const QList<NSyllable *> changed = lyricsChange ? lyrics(paper) : floatingTexts(paper);
        const QList<NSyllable *> kept = lyricsChange ? floatingTexts(paper) : lyrics(paper);
        for (NSyllable *text : changed)
            QCOMPARE(text->font(), chosen);
        for (NSyllable *text : kept)
            QVERIFY(text->font() != chosen);
        QCOMPARE(paper->titleItem->font(), titleFont);
        // Exactly one new step, however many texts took the font.
        QCOMPARE(paper->undoStack.count(), commands + 1);
        QCOMPARE(paper->undoStack.undoText(), command->text());
        const QString mismatch = ModelDump::undoRedoMismatch(paper, before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        window->setWindowModified(false);
    }

    // A text item that asks for a font gets the one chosen, alone.
    void oneTextFont()
    {
        EditServices services;
        QScopedPointer<SorvanelMain> window(newWindow(writeScore(services.folder)));
        NPaper *paper = window->document;
        const QList<NSyllable *> texts = lyrics(paper);
        // A second lyric is needed to show that the change does not spread to its neighbour.
        QVERIFY(texts.size() >= 2);
        const QFont other = texts.at(1)->font();
        // Starts from the lyric's own font and alters the size alone.
        QFont big = texts.first()->font();
        big.setPointSize(31);
        QFont chosen;
        QString title;
        reporter->dialogHandlers.enqueue(chooseFont(big, &chosen, &title));
        // Emits the item's signal directly in place of the user's request; the window is connected
        // to it and opens the font dialog before emit returns.
        emit texts.first()->fontChangeRequested();
        QCOMPARE(reporter->dialogs, QStringList{QStringLiteral("QFontDialog")});
        QCOMPARE(texts.first()->font(), chosen);
        QCOMPARE(texts.first()->font().pointSize(), 31);
        QCOMPARE(texts.at(1)->font(), other);
        QCOMPARE(paper->undoStack.undoText(), QStringLiteral("Change Font"));
        window->setWindowModified(false);
    }

    void timeSignature_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("three four") << true;
        QTest::newRow("cancelled") << false;
    }

    // A column's time signature goes through the dialog; the answer
    // reaches that column and the following ones of the same signature,
    // as one undo step.
    void timeSignature()
    {
        QFETCH(bool, answered);
        EditServices services;
        QScopedPointer<SorvanelMain> window(newWindow(writeScore(services.folder)));
        NPaper *paper = window->document;
        const QString before = ModelDump::dump(paper);
        const int commands = paper->undoStack.count();
        // Gathers the columns of all lines into one list, so the check further down also covers
        // columns that lie on later lines than the one changed.
        QList<NLineSlot *> columns;
        for (NLine *line : qAsConst(paper->lines))
            columns += line->lineSlots;
        QVERIFY(columns.size() >= 3);
        // Without a queued answer the question is still counted but comes back as cancelled.
        if (answered)
            reporter->timeSignatureAnswers.enqueue({QStringLiteral("3+2"), QStringLiteral("8")});
        emit columns.at(1)->timeSignatureRequested();
        QCOMPARE(reporter->timeSignatureQuestions, 1);
        if (!answered) {
            QCOMPARE(paper->undoStack.count(), commands);
            return;
        }
        // The change runs forward from the column that asked: index 0 keeps its 4, while index 1
        // and the ones after it read 3+2 over 8.
        QCOMPARE(columns.first()->beatNumber, QStringLiteral("4"));
        for (NLineSlot *column : columns.mid(1)) {
            QCOMPARE(column->beatNumber, QStringLiteral("3+2"));
            QCOMPARE(column->beatValue, QStringLiteral("8"));
        }
        QCOMPARE(paper->undoStack.undoText(), QStringLiteral("Change Time Signature"));
        const QString mismatch = ModelDump::undoRedoMismatch(paper, before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        window->setWindowModified(false);
    }
};

// The Q_OBJECT class is defined in a .cpp, so the code moc generates for it has to be included
// here, after the class definition.
KUVO_TEST_MAIN(TestSorvanelMainEdit)
#include "tst_sorvanelmainedit.moc"
