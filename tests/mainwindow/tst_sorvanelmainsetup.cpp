/*
 * Drives the set-up commands of a score window through its menu actions, and checks that language
 * and preferences reach all windows concerned. The dialogs wait for an answer, so a test first
 * queues a handler on the shared RecordingReporter and then triggers the action. The handler
 * receives the dialog, works its widgets and returns the result; after that the test looks at the
 * paper, its undo stack and the store. A handler queued after the trigger would come too late.
 * Some tests also point globals at local objects, and set them back to null at their end.
 */
#include "common/testmain.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextEdit>
#include <QTranslator>

#include "common/windowservices.h"
#include "dialogs/cleanupdialog.h"
#include "dialogs/metadatadialog.h"
#include "dialogs/pagelayoutdialog.h"
#include "dialogs/preferenceswindow.h"
#include "dialogs/preferenceswindowform.h"
#include "dialogs/qstafftreewidget.h"
#include "dialogs/staffdialog.h"
#include "mainwindow/npalettebutton.h"
#include "mainwindow/palettestrip.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "playback/samplertrack.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"
#include "score/textlimit.h"

namespace {

// The window has no parent that would delete it: the caller owns it, and the tests hold it in a
// QScopedPointer. Without a path the window starts with an untitled score.
SorvanelMain *newWindow(const QString &path = QString())
{
    return new SorvanelMain(nullptr, path, QString(), QString(), QString());
}

// The nine fields of Score Information, and the score's nine texts they
// edit, in the dialog's order.
QList<QTextEdit *> fields(const MetaDataDialog *dialog)
{
    return {dialog->editTitle,    dialog->editSubtitle, dialog->editComposer,
            dialog->editLyricist, dialog->editMaqam,    dialog->editUsul,
            dialog->editAuthor,   dialog->editDesc,     dialog->editKeywords};
}

// The order must match fields(), because the tests use one index for both lists. Indexes 0 to 5
// are text items on the page, 6 to 8 are plain strings of the paper: 6 is the author in both
// lists.
QStringList scoreTexts(const NObjects::NPaper *paper)
{
    QStringList texts;
    for (const NObjects::NSyllable *item : {paper->titleItem, paper->subtitleItem, paper->composerItem,
                                            paper->lyricistItem, paper->maqamItem, paper->usulItem})
        texts << item->toPlainText();
    return texts << paper->author << paper->description << paper->keywords;
}

// Queues work for the next dialog, which is expected to be of type Dialog. The value returned is
// the dialog's own result, so work has to close it through a button, accept() or reject(); a
// dialog left alone counts as rejected. Whatever work captures by reference must live until the
// action has been triggered.
template <typename Dialog> void answer(const std::function<void(Dialog *)> &work)
{
    RecordingReporter::instance()->dialogHandlers.enqueue([work](QDialog *dialog) {
        auto *typed = qobject_cast<Dialog *>(dialog);
        // A dialog of another type is turned down without running work, so the checks inside work
        // are not reached either. What the test checks after the trigger has to reveal that.
        if (!typed)
            return int(QDialog::Rejected);
        work(typed);
        return dialog->result();
    });
}

// Going through the button, instead of calling accept(), runs whatever the dialog has tied to OK.
// The box must have an OK button, since button() returns null for one it lacks.
void clickOk(QDialogButtonBox *box)
{
    box->button(QDialogButtonBox::Ok)->click();
}

// Builds the performance from the paper as it stands now, so calls before and after an undo can
// differ. The maps are there only because buildPerformance() takes them; the callers look at the
// tracks alone.
QVector<SamplerTrack> performance(NObjects::NPaper *paper)
{
    QMultiMap<int, QGraphicsItem *> follow;
    QMap<int, float> tempi;
    QMap<int, QPair<int, int>> signatures, beats;
    return paper->buildPerformance(false, false, false, follow, tempi, signatures, beats, false);
}

// The preferences the score windows follow, as a window holds them.
QString followed(SorvanelMain *window)
{
    // One text for all seven settings lets two windows be compared in a single check, and a
    // failure shows which setting differs. Booleans come out as 0 or 1, the colour as its hex
    // name.
    NObjects::NPaper *paper = window->document;
    return QStringLiteral(
               "invisible %1 autobeam %2 paper %3 floater %4 antialiased %5 autopan %6 metronome %7")
        .arg(paper->showInvisible)
        .arg(paper->autobeam)
        .arg(paper->paperColor.name())
        .arg(paper->floaterFont.family())
        .arg(window->form->graphicsView->renderHints().testFlag(QPainter::Antialiasing))
        .arg(window->autopan)
        .arg(paper->metronomeInstrument);
}

} // namespace

// The score set-up commands of the window, each one undo step, and the
// preferences every open and every later window follows.
class TestSorvanelMainSetup : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    // Qt Test calls this before each test function and each data row. The recorder is a single
    // shared instance, so without it one test would see the dialogs and messages of another.
    void init() { reporter->clear(); }

    void theCommandsAreAvailable()
    {
        WindowServices services;
        PreferencesWindow preferences;
        // The Preferences action finds its window through this global pointer, so it is set before
        // the trigger. It points at a local object and is set back to null before that object is
        // gone.
        GlobalServices::preferencesWindow = &preferences;
        QScopedPointer<SorvanelMain> window(newWindow());
        Ui_SorvanelMain &f = *window->form;
        for (QAction *action :
             {f.actionPage_Layout, f.actionLayoutMenu, f.actionStaffLayout, f.actionStavesMenu,
              f.actionScoreInfo, f.actionScoreInfoMenu, f.actionCleanUpScore, f.actionPreferences})
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        f.actionPreferences->trigger();
        QVERIFY(preferences.isVisible());
        QCOMPARE(preferences.windowModality(), Qt::ApplicationModal);
        preferences.hide();
        GlobalServices::preferencesWindow = nullptr;
    }

    void pageLayoutIsOneUndoStep()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(newWindow());
        NObjects::NPaper *paper = window->document;
        QCOMPARE(paper->pageWidth, 913.5f);
        const int pages = paper->pageCount;
        answer<PageLayoutDialog>([](PageLayoutDialog *dialog) {
            QCOMPARE(dialog->tabWidget->currentIndex(), 0);
            QCOMPARE(dialog->spinWidth->value(), 21.0);
            QCOMPARE(dialog->spinHeight->value(), 29.7);
            dialog->spinStaffScale->setValue(50);
            // Added to the value already there, so the check for two more pages holds whatever
            // number the dialog starts with.
            dialog->spinExtraPages->setValue(dialog->spinExtraPages->value() + 2);
            clickOk(dialog->buttonBox);
        });
        window->form->actionLayoutMenu->trigger();
        QCOMPARE(reporter->dialogs, QStringList{QStringLiteral("PageLayoutDialog")});
        QCOMPARE(paper->undoStack.count(), 1);
        // Half the staff scale makes the page twice as large in the score's own units. The width
        // of 21.0 cm is 913.5 units at full scale, or 43.5 a centimetre, and 913.5 / 0.5 gives
        // 1827. The height is 29.7 * 43.5 / 0.5 = 2583.9.
        QCOMPARE(paper->staffScale, 0.5f);
        QCOMPARE(paper->pageWidth, 1827.0f);
        QCOMPARE(paper->pageHeight, 2583.9f);
        // The page count may follow later than the scale, so it is polled while the event loop
        // runs.
        QTRY_COMPARE(paper->pageCount, pages + 2);
        paper->undoStack.undo();
        QCOMPARE(paper->staffScale, 1.0f);
        QCOMPARE(paper->pageWidth, 913.5f);
        QTRY_COMPARE(paper->pageCount, pages);
    }

    // The small-paper warning leads to the paper size; an accepted layout
    // lets the warning come again.
    void smallPaperWarningOffersThePaperSize()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(newWindow());
        // Two questions come in turn: the warning takes this answer, and its OK then opens the
        // layout dialog, which takes the handler queued next.
        reporter->answers.enqueue(QMessageBox::Ok);
        answer<PageLayoutDialog>([](PageLayoutDialog *dialog) {
            QCOMPARE(dialog->tabWidget->currentIndex(), 1);
            clickOk(dialog->buttonBox);
        });
        window->document->appendBar();
        // The signal is raised by hand, so the test needs no score that really fails to fit its
        // page.
        emit window->document->layoutBroken();
        QCOMPARE(reporter->messages.size(), 1);
        QCOMPARE(reporter->messages.first().buttonTexts.value(QMessageBox::Ok),
                 QStringLiteral("Change Paper Size"));
        QCOMPARE(reporter->dialogs, QStringList{QStringLiteral("PageLayoutDialog")});
        QVERIFY(!window->layoutWarningShown);
        // The count covers the whole test, the appended bar as well as the accepted layout.
        QCOMPARE(window->document->undoStack.count(), 2);
    }

    // An instrument chosen in the dialog is what the staff then plays.
    void stavesAreOneUndoStep()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(newWindow());
        NObjects::NPaper *paper = window->document;
        QCOMPARE(performance(paper).first().instrument, 7);
        answer<StaffDialog>([](StaffDialog *dialog) {
            // The top level of the tree holds the staff groups and their children are the staves.
            // This is the first staff of the first group, the one whose timbre is checked below.
            dialog->treeWidget->topLevelItem(0)->child(0)->setSelected(true);
            dialog->comboInst->setCurrentIndex(9);
            // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the
            // user, so the signal is sent by hand.
            emit dialog->comboInst->activated(9);
            dialog->editStaffLongName->setText(QStringLiteral("Bendir"));
            // In the same way setText() does not send textEdited(); only typing does.
            emit dialog->editStaffLongName->textEdited(QStringLiteral("Bendir"));
            clickOk(dialog->buttonBox);
        });
        window->form->actionStavesMenu->trigger();
        QCOMPARE(paper->undoStack.count(), 1);
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Change Staves"));
        // The position in the list is not the timbre: entry 9 gives timbre 8. The performance must
        // carry the same number, and after the undo the former 7.
        QCOMPARE(paper->staffGroups.first().staves.first().timbre, 8);
        QCOMPARE(performance(paper).first().instrument, 8);
        paper->undoStack.undo();
        QCOMPARE(performance(paper).first().instrument, 7);

        // Cancel changes nothing.
        answer<StaffDialog>([](StaffDialog *dialog) {
            dialog->treeWidget->topLevelItem(0)->setSelected(true);
            dialog->btnRemove->click();
            dialog->reject();
        });
        window->form->actionStaffLayout->trigger();
        // The index is checked and not the count, because the undone "Change Staves" stays on the
        // stack for a redo and the count is still 1. Had Cancel pushed a command, the index would
        // be 1.
        QCOMPARE(paper->undoStack.index(), 0);
        QCOMPARE(paper->staffGroups.size(), 1);
    }

    void scoreInformation()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(newWindow());
        NObjects::NPaper *paper = window->document;
        // Set directly on the paper and not through a command, so the single undo step counted
        // below is the dialog's own.
        paper->author = QStringLiteral("Before");
        answer<MetaDataDialog>([](MetaDataDialog *dialog) {
            // The title items show their placeholders: the fields are empty.
            for (QTextEdit *edit : {dialog->editTitle, dialog->editSubtitle, dialog->editComposer,
                                    dialog->editLyricist, dialog->editMaqam, dialog->editUsul})
                QVERIFY2(edit->toPlainText().isEmpty(), qPrintable(edit->objectName()));
            QCOMPARE(dialog->editAuthor->toPlainText(), QStringLiteral("Before"));
            dialog->editTitle->setPlainText(QStringLiteral("Hicaz Peşrev"));
            dialog->editAuthor->setPlainText(QStringLiteral("After"));
            dialog->editKeywords->setPlainText(QStringLiteral("peşrev"));
            clickOk(dialog->buttonBox);
        });
        window->form->actionScoreInfoMenu->trigger();
        QCOMPARE(paper->undoStack.count(), 1);
        QCOMPARE(paper->author, QStringLiteral("After"));
        QCOMPARE(paper->keywords, QStringLiteral("peşrev"));
        QCOMPARE(paper->titleItem->toPlainText(), QStringLiteral("Hicaz Peşrev"));
        QVERIFY(!paper->showsPlaceholder(paper->titleItem));
        paper->undoStack.undo();
        QCOMPARE(paper->author, QStringLiteral("Before"));
        // The undo takes back the author but leaves the title, so the title's text is not part of
        // this undo step.
        QCOMPARE(paper->titleItem->toPlainText(), QStringLiteral("Hicaz Peşrev"));
    }

    // A text pasted beyond the limit into a field laid out on the page: the
    // field takes out the rest at once and the user is told; the score
    // keeps what the field showed. Author, comments and keywords are never
    // laid out: they take the whole text, and nothing is told.
    void scoreInformationBeyondTheLimit_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("held");
        const char *names[] = {"title", "subtitle", "composer", "lyricist", "maqam",
                               "usul",  "author",   "comments", "keywords"};
        // The first six names are the texts laid out on the page, which are held to the limit; the
        // last three are not. The order of the names must be that of fields().
        for (int field = 0; field < 9; ++field)
            QTest::newRow(names[field]) << field << (field < 6);
    }

    void scoreInformationBeyondTheLimit()
    {
        QFETCH(int, field);
        QFETCH(bool, held);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(newWindow());
        RecordingReporter *reporter = RecordingReporter::instance();
        reporter->clear();
        QString shown;
        QStringList told;
        answer<MetaDataDialog>([&](MetaDataDialog *dialog) {
            // The 12000 characters have to exceed TextLimit::maxLength, or nothing would be cut in
            // the first six rows. The text goes in by way of the clipboard, as a user's paste
            // would.
            QGuiApplication::clipboard()->setText(QString(12000, QLatin1Char('t')));
            QTextEdit *edit = fields(dialog).at(field);
            edit->setFocus();
            edit->paste();
            QCoreApplication::processEvents();
            // Message and field are read while the dialog is still open. This shows that the cut
            // comes with the paste and not only with OK.
            told = reporter->texts();
            shown = edit->toPlainText();
            clickOk(dialog->buttonBox);
        });
        window->form->actionScoreInfoMenu->trigger();
        QCOMPARE(told, held ? QStringList{TextLimit::message() + QStringLiteral(" | ")} : QStringList());
        QCOMPARE(shown, QString(held ? TextLimit::maxLength : 12000, QLatin1Char('t')));
        QCOMPARE(scoreTexts(window->document).at(field), shown);
    }

    // A score whose author, comments or keywords hold more than a laid-out
    // text may opens with all of them; Score Information shows them whole,
    // says nothing, and OK keeps them whole, in the score, in its file and
    // in its MusicXML export.
    void scoreInformationKeepsStoredTexts_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("author") << 6;
        QTest::newRow("comments") << 7;
        QTest::newRow("keywords") << 8;
    }

    void scoreInformationKeepsStoredTexts()
    {
        QFETCH(int, field);
        WindowServices services;
        // One line: MusicXML keeps no line breaks in its texts.
        QString stored;
        // The numbered sentences make each stretch of the text different, so a piece lost or moved
        // in the middle would show. The Turkish letters also test the encoding of both file
        // formats.
        for (int sentence = 1; stored.size() < 12000; ++sentence)
            stored += QStringLiteral("Hüzzam şarkı, cümle %1: gönül ne bu gam. ").arg(sentence);
        stored.truncate(12000);
        // The cut at 12000 may fall on a space. With a full stop as the last character, the
        // comparison does not hang on how XML treats white space at the end.
        stored[11999] = QLatin1Char('.');
        QString texts[3];
        // Fields 6, 7 and 8 become 0, 1 and 2, the order in which setMetaData() takes author,
        // comments and keywords. The other two texts stay empty.
        texts[field - 6] = stored;
        const QString path = services.folder.filePath(QStringLiteral("notlar.kuvo"));
        {
            // The writing window is destroyed at the end of this block, before the file is opened,
            // so the text found later can only have come from the file.
            QScopedPointer<SorvanelMain> writer(newWindow());
            writer->document->setMetaData(texts[0], texts[1], texts[2]);
            QVERIFY(writer->saveScore(path));
        }
        QScopedPointer<SorvanelMain> window(newWindow(path));
        QVERIFY(window->document);
        QCOMPARE(scoreTexts(window->document).at(field), stored);
        RecordingReporter *reporter = RecordingReporter::instance();
        reporter->clear();
        QString shown;
        QStringList told;
        answer<MetaDataDialog>([&](MetaDataDialog *dialog) {
            QCoreApplication::processEvents();
            told = reporter->texts();
            shown = fields(dialog).at(field)->toPlainText();
            clickOk(dialog->buttonBox);
        });
        window->form->actionScoreInfoMenu->trigger();
        QCOMPARE(told, QStringList());
        QCOMPARE(shown.size(), stored.size());
        QCOMPARE(shown, stored);
        QCOMPARE(scoreTexts(window->document).at(field), stored);

        // What the window writes, it reads back: its score, and its MusicXML.
        const QString again = services.folder.filePath(QStringLiteral("notlar-2.kuvo"));
        QVERIFY(window->saveScore(again));
        const QString exported = services.folder.filePath(QStringLiteral("notlar.xml"));
        // The export asks for a file name, and the queued path is the answer, so it has to be
        // there before the trigger.
        reporter->fileAnswers.enqueue(exported);
        window->form->actionExportXML->trigger();
        for (const QString &path : {again, exported}) {
            QScopedPointer<SorvanelMain> reopened(newWindow(path));
            // A window that could not read its file is caught here, before the document is used,
            // and the recorded messages tell why.
            QVERIFY2(reopened->document, qPrintable(reporter->texts().join(QLatin1Char('\n'))));
            QCOMPARE(scoreTexts(reopened->document).at(field), stored);
        }
    }

    // The store's group is closed while the dialog runs; the choice is
    // kept whether or not the score was cleaned.
    void cleanUp()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(newWindow());
        NObjects::NPaper *paper = window->document;
        bool groupClosed = false;
        answer<CleanUpDialog>([&](CleanUpDialog *dialog) {
            // An empty group() means that no beginGroup() is open. While one is, it is put in
            // front of every key used through this QSettings object, so other code running during
            // the dialog would read and write the wrong keys.
            groupClosed = services.store.group().isEmpty();
            QVERIFY(dialog->checkTuning->isChecked());
            QVERIFY(!dialog->checkAccidentals->isChecked());
            // Both boxes are turned away from their defaults, so the values found in the store
            // after Cancel can only be the choices made here.
            dialog->checkAccidentals->setChecked(true);
            dialog->checkTuning->setChecked(false);
            dialog->buttonBox->button(QDialogButtonBox::Cancel)->click();
        });
        window->form->actionCleanUpScore->trigger();
        QVERIFY(groupClosed);
        QCOMPARE(paper->undoStack.count(), 0);
        QCOMPARE(services.store.value(QStringLiteral("Sorvanel/CleanUpAccidentals")).toBool(), true);
        QCOMPARE(services.store.value(QStringLiteral("Sorvanel/CleanUpTunings")).toBool(), false);

        // A new score already has accidental symbols that the clean-up can drop, so no notes are
        // needed. Only a smaller number is asked for, and the undo must bring back exactly this
        // one.
        const int symbols = paper->accidentals.size();
        answer<CleanUpDialog>([](CleanUpDialog *dialog) {
            QVERIFY(dialog->checkAccidentals->isChecked());
            clickOk(dialog->buttonBox);
        });
        window->form->actionCleanUpScore->trigger();
        QCOMPARE(paper->undoStack.count(), 1);
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Clean Up Score"));
        QVERIFY(paper->accidentals.size() < symbols);
        paper->undoStack.undo();
        QCOMPARE(paper->accidentals.size(), symbols);
    }

    // A language chosen in the preferences reaches every score window,
    // hidden ones too, and is no preference the windows reload. All the
    // window wrote changes at once: title, position label, palette and
    // accidental tooltips, the title placeholders of the page.
    void languageReachesEveryWindow()
    {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QTranslator translator;
        // Loading only reads the catalogue. Texts change once the translator is installed in the
        // application, which the choice of language below brings about.
        QVERIFY(translator.load(QStringLiteral(":/tr/sorvanel_tr")));
        GlobalServices::appTranslator = &translator;
        PreferencesWindow preferences;
        GlobalServices::preferencesWindow = &preferences;
        QScopedPointer<SorvanelMain> shown(newWindow());
        shown->show();
        QScopedPointer<SorvanelMain> hidden(newWindow());
        QSignalSpy announced(&preferences, &PreferencesWindow::appPrefsChanged);
        const PaletteStrip::Button &firstTool =
            PaletteStrip::of(&Ui_SorvanelMain::paletteTools).buttons.first();
        auto toolTips = [](SorvanelMain *window) {
            return QStringList{
                window->form->paletteTools->findChildren<NPaletteButton *>().first()->toolTip(),
                window->accidentalButtons.first()->toolTip()};
        };
        // Key & Rhythm is on "=", which a Turkish keyboard has elsewhere.
        auto takesEquals = [](SorvanelMain *window) {
            // All palette buttons are searched, because the question is whether the window takes
            // the key at all, not which button has it.
            for (NPaletteButton *button : window->form->paletteTools->findChildren<NPaletteButton *>())
                if (button->shortcut() == QKeySequence(QStringLiteral("=")))
                    return true;
            return false;
        };
        QVERIFY(takesEquals(shown.data()));
        preferences.ui->comboLang->setCurrentIndex(1);
        // Qt posts the language change to the top-level widgets, so the new texts appear only
        // after the waiting events have been handled.
        QCoreApplication::processEvents();
        QCOMPARE(shown->form->menuFile->title(), QStringLiteral("Dosya"));
        QCOMPARE(hidden->form->menuFile->title(), QStringLiteral("Dosya"));
        QCOMPARE(services.store.value(QStringLiteral("Sorvanel/Language")).toString(), QStringLiteral("Tr"));
        for (SorvanelMain *window : {shown.data(), hidden.data()}) {
            // The [*] is Qt's place for the mark of unsaved changes; windowTitle() returns it as
            // written, so it belongs in the expected text.
            QCOMPARE(window->windowTitle(), QStringLiteral("Adsız[*] - Kuvo - 3.3.3"));
            QCOMPARE(window->form->labelTime->text(), QStringLiteral("[00:00]   Ölçü: 0  Vuruş: 0"));
            QCOMPARE(toolTips(window),
                     (QStringList{QCoreApplication::translate("NPaletteButton", firstTool.toolTip),
                                  QStringLiteral("Değiştirici Yok")}));
            // translate() returns the source text when the catalogue has no entry, and the
            // comparison above would then hold without any translation. This line rules that out.
            QVERIFY(toolTips(window).first() != QLatin1String(firstTool.toolTip));
            QCOMPARE(window->document->titleItem->toPlainText(), QStringLiteral("[Başlık]"));
            QVERIFY(!takesEquals(window));
        }
        preferences.ui->comboLang->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QCOMPARE(shown->form->menuFile->title(), QStringLiteral("File"));
        QCOMPARE(shown->windowTitle(), QStringLiteral("Untitled[*] - Kuvo - 3.3.3"));
        QCOMPARE(toolTips(shown.data()),
                 (QStringList{QLatin1String(firstTool.toolTip), QStringLiteral("No Accidental")}));
        QCOMPARE(shown->document->titleItem->toPlainText(), QStringLiteral("[Title]"));
        QVERIFY(takesEquals(shown.data()));
        // The spy has watched both changes of language, there and back, and neither may send
        // appPrefsChanged().
        QCOMPARE(announced.count(), 0);
        GlobalServices::preferencesWindow = nullptr;
        GlobalServices::appTranslator = nullptr;
    }

    // Every followed preference reaches both open windows at once, and a
    // window opened afterwards starts with it.
    void preferencesReachEveryWindow()
    {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        PreferencesWindow preferences;
        GlobalServices::preferencesWindow = &preferences;
        QScopedPointer<SorvanelMain> first(newWindow());
        QScopedPointer<SorvanelMain> second(newWindow());
        // Both windows must start out equal, or equal texts after the changes would prove little.
        const QString defaults = followed(first.data());
        QCOMPARE(followed(second.data()), defaults);

        // These two settings are changed by actions of the first window and not in the preferences
        // window; the second window must follow all the same.
        first->form->actionShow_Hidden_Items->trigger();
        first->form->actionAutobeamToggle->trigger();
        Ui_PreferencesWindow &ui = *preferences.ui;
        // The handler is queued before the click that opens the colour dialog. No button is
        // pressed in it, so it returns Accepted itself instead of the dialog's result.
        reporter->dialogHandlers.enqueue([](QDialog *dialog) {
            qobject_cast<QColorDialog *>(dialog)->setCurrentColor(QColor(250, 240, 200));
            return int(QDialog::Accepted);
        });
        emit preferences.paperColor.colorClicked();
        QFont font(QStringLiteral("Liberation Serif"));
        reporter->dialogHandlers.enqueue([font](QDialog *dialog) {
            qobject_cast<QFontDialog *>(dialog)->setCurrentFont(font);
            return int(QDialog::Accepted);
        });
        ui.btnFloaterFnt->click();
        ui.comboRender->setCurrentIndex(0);
        // Sent by hand, since setCurrentIndex() leaves activated() out.
        emit ui.comboRender->activated(0);
        ui.checkAutopan->setChecked(true);
        ui.comboMetroInstrument->setCurrentIndex(2);

        // The colour (250, 240, 200) is fa, f0 and c8 in hex. The metronome's list entry 2 stands
        // for instrument 9, and entry 0 of the render list turns antialiasing off.
        const QString changed = QStringLiteral("invisible 1 autobeam 0 paper #faf0c8 floater Liberation "
                                               "Serif antialiased 0 autopan 1 metronome 9");
        QCOMPARE(followed(first.data()), changed);
        QCOMPARE(followed(second.data()), changed);
        // This window did not exist when the changes were announced, so it can only have them from
        // what was stored.
        QScopedPointer<SorvanelMain> later(newWindow());
        QCOMPARE(followed(later.data()), changed);
        GlobalServices::preferencesWindow = nullptr;
    }
};

KUVO_TEST_MAIN(TestSorvanelMainSetup)
#include "tst_sorvanelmainsetup.moc"
