/*
 * Drives TuningDialog through its widgets and checks that an edit reaches the caller's vector of
 * TuningRecord as well as the list on screen. The dialog tests build a score, then the vector,
 * then the dialog, because the dialog works on that vector through a pointer and so has to be
 * destroyed first. Message boxes and file dialogs end up in a shared RecordingReporter, which
 * hands out queued file answers and keeps the texts shown for checking. Typing is imitated by
 * setting a line edit's text and calling the slot, as setText does not emit textEdited. The pitch
 * preview is also tested alone in a scene of its own.
 */
#include "common/testmain.h"
#include "common/turkishinterface.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsSceneMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cmath>

#include "common/testartefacts.h"
#include "common/windowservices.h"
#include "score/itemkind.h"
#include "score/items/naccidentalcluster.h"
#include "score/npaper.h"
#include "score/scorefixture.h"
#include "score/sharedconstants.h"
#include "tuning/ahenklist.h"
#include "tuning/nkeysigpreview.h"
#include "tuning/npitchpreview.h"
#include "tuning/tuningarithmetic.h"
#include "tuning/tuningdialog.h"

using namespace NObjects;

namespace {

// Returns the texts in the order of the rows, so a comparison with a fixed list checks the sorting
// as well as the content.
QStringList listTexts(QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Goes by name because the list is sorted and a row number says nothing about the place in the
// vector. With equal names the first match is taken. A failed QVERIFY leaves only this helper, not
// the test that called it.
void selectByName(TuningDialog &dialog, const QString &name)
{
    const QList<QListWidgetItem *> found = dialog.ui->tuningList->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    dialog.ui->tuningList->setCurrentItem(found.first());
}

// A click on the pitch preview at a height of the item, through its scene.
void clickPreview(NPitchPreview *preview, qreal y)
{
    // The scene delivers mouse events by scene position, so the item's point is mapped first. The
    // preview must already be in a scene. Only the height varies; x stays at 100.
    const QPointF at = preview->mapToScene(QPointF(100, y));
    // Press and release are both sent, as a real click would give them. On release the left button
    // is the cause of the event but is no longer held, hence NoButton in setButtons.
    for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setPos(QPointF(100, y));
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        QCoreApplication::sendEvent(preview->scene(), &event);
    }
}

// A record with default values apart from its name, so tests can compare its levels with those of
// a plain TuningRecord().
TuningRecord named(const QString &name)
{
    return TuningRecord(name);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data supplies the rows for the slot of the same name without the ending.
class TestTuningDialog : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();
    // Owned by this class: made once before the first test and deleted after the last one, so
    // values stored in it by one test are still there in the next.
    WindowServices *services = nullptr;

private slots:
    void initTestCase() { services = new WindowServices; }
    void cleanupTestCase() { delete services; }
    // Runs before each test and each data row, so counts such as messages.size() and calls such as
    // messages.first() see only what the current test caused.
    void init() { reporter->clear(); }

    void opensSortedWithNothingSelected()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QVector<TuningRecord> tunings{named(QStringLiteral("b")), named(QStringLiteral("A")),
                                      named(QStringLiteral("c"))};
        // The second argument lists the ids of tunings in use by the score. Here it is the id of
        // "c", which therefore stands in red in row 2 after sorting.
        TuningDialog dialog(&tunings, {tunings.at(2).id}, paper.data());
        QCOMPARE(listTexts(dialog.ui->tuningList), (QStringList{"A", "b", "c"}));
        QCOMPARE(dialog.ui->tuningList->item(2)->foreground().color(), QColor(255, 0, 0));
        QVERIFY(dialog.ui->tuningList->selectedItems().isEmpty());
        QVERIFY(!dialog.ui->tabPitch->isEnabled());
        QVERIFY(!dialog.ui->btnRemove->isEnabled());
        // currentIndex is a position in the vector, not a row of the list; -1 means that no tuning
        // is chosen, and the pitch tab and the remove button are then disabled.
        QCOMPARE(dialog.currentIndex, -1);
        QCOMPARE(dialog.ui->tabWidget->currentIndex(), 2);
    }

    // Showing every tuning of a score, without an edit, changes none of them.
    void viewingChangesNothing()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QVector<TuningRecord> tunings = paper->tunings;
        TuningRecord odd(QStringLiteral("odd"));
        // With six decimals this shows as 2.000000, although the nearest float is about
        // 2.00000024. Writing the shown text back into the record would turn it into exactly 2 and
        // fail the test.
        odd.octave = 2.00000012f; // more than six decimals
        odd.levels.clear();
        // A spin box clamps what it is given to its range, so a start level of -150 would come
        // back changed if merely loading the box counted as an edit.
        odd.levels.insert(-150, 20.0f); // below the start-level box's range
        // QPlainTextEdit hands back line breaks as a plain \n, so storing its text without a real
        // edit would lose the \r.
        odd.description = QStringLiteral("line\r\nbreak");
        tunings.append(odd);
        // A copy by value: QVector shares its data until one side is written to, so later changes
        // to tunings do not reach it.
        const QVector<TuningRecord> before = tunings;
        TuningDialog dialog(&tunings, {}, paper.data());
        // Selecting a row loads that record into the editing widgets, which is where an unwanted
        // write back could happen. OK is clicked afterwards so that accepting the dialog is
        // covered too.
        for (int row = 0; row < dialog.ui->tuningList->count(); ++row) {
            dialog.ui->tuningList->setCurrentRow(row);
            QVERIFY(dialog.ui->tabPitch->isEnabled());
        }
        dialog.ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(TuningArithmetic::identical(tunings, before));
    }

    void removal()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QVector<TuningRecord> tunings{named(QStringLiteral("only"))};
        TuningDialog dialog(&tunings, {}, paper.data());
        dialog.ui->tuningList->setCurrentRow(0);
        // With one tuning left the click is refused with a message and the vector keeps its
        // record.
        dialog.ui->btnRemove->click();
        QCOMPARE(tunings.size(), 1);
        QCOMPARE(reporter->messages.size(), 1);
        QCOMPARE(reporter->messages.first().text,
                 QStringLiteral("This tuning cannot be removed because you must have at least one tuning in "
                                "your score."));

        QVector<TuningRecord> three{named(QStringLiteral("a")), named(QStringLiteral("b")),
                                    named(QStringLiteral("c"))};
        // The id is taken before the rename below. Use is judged by id, so "a" stays protected
        // after it has become "z".
        TuningDialog used(&three, {three.at(0).id}, paper.data());
        used.ui->tuningList->setCurrentRow(0);
        used.ui->editName->setText(QStringLiteral("z"));
        used.on_editName_textEdited(QStringLiteral("z")); // renamed: now the last row
        QCOMPARE(listTexts(used.ui->tuningList), (QStringList{"b", "c", "z"}));
        // Renaming moves the row from first to last, and the selection has to move with it, or the
        // next click on remove would hit another tuning.
        QCOMPARE(used.ui->tuningList->currentItem()->text(), QStringLiteral("z"));
        used.ui->btnRemove->click();
        // last() is needed because the message from the first dialog is still in the reporter.
        QCOMPARE(reporter->messages.last().text,
                 QStringLiteral("This tuning is used in the score and cannot be removed."));
        QCOMPARE(three.size(), 3);
        selectByName(used, QStringLiteral("c"));
        used.ui->btnRemove->click();
        QCOMPARE(three.size(), 2);
        // After "c" goes from b, c, z, the row that followed it becomes current, so the dialog is
        // not left without a selection.
        QCOMPARE(used.ui->tuningList->currentItem()->text(), QStringLiteral("z"));
    }

    void addAndDuplicate()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QVector<TuningRecord> tunings{named(QStringLiteral("A (Copy)"))};
        TuningDialog dialog(&tunings, {}, paper.data());
        // Adding puts "New Tuning" into the list but leaves nothing selected, so a source has to
        // be chosen before duplicating.
        dialog.ui->btnAdd->click();
        QVERIFY(dialog.ui->tuningList->selectedItems().isEmpty());
        selectByName(dialog, QStringLiteral("A (Copy)"));
        // The first menu action makes a plain copy. The suffix is added even when the name already
        // ends in it: "A (Copy)" becomes "A (Copy) (Copy)".
        dialog.duplicateMenu.actions().at(0)->trigger();
        QVERIFY(
            !dialog.ui->tuningList->findItems(QStringLiteral("A (Copy) (Copy)"), Qt::MatchExactly).isEmpty());

        // Duplicate in Harmony, first row of the table, on a new tuning.
        selectByName(dialog, QStringLiteral("New Tuning"));
        dialog.duplicateMenu.actions().last()->trigger();
        // The table opens as a child of the dialog and trigger() returns while it is still open,
        // which is why it can be found and operated here.
        AhenkList *table = dialog.findChild<AhenkList *>();
        QVERIFY(table);
        QCOMPARE(table->twAhenkList->rowCount(), 24);
        QVERIFY(!table->pbOK->isEnabled());
        table->twAhenkList->setCurrentCell(0, 0);
        // setCurrentCell does not emit cellClicked, so the slot is called by hand. Until it has
        // run, the OK button stays disabled.
        table->on_twAhenkList_cellClicked(0, 0);
        QVERIFY(table->pbOK->isEnabled());
        table->pbOK->click();
        const QList<QListWidgetItem *> found = dialog.ui->tuningList->findItems(
            QStringLiteral("New Tuning (Bolâhenk Nısfiye)"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // New records go to the end of the vector whatever their place in the sorted list. This
        // reference must not be used after chooseAhenk below, which appends again and may move the
        // elements.
        const TuningRecord &copy = tunings.last();
        QCOMPARE(copy.name, found.first()->text());
        QVERIFY(std::fabs(copy.levels.value(3) - 660.017f) < 0.0005f);

        // The default row's difference of 0 is a plain copy.
        selectByName(dialog, QStringLiteral("New Tuning"));
        // A difference of 0 leaves the levels as they were, and the name gets "(Copy)" instead of
        // the row's name.
        dialog.chooseAhenk(true, QStringLiteral("Mansur Nısfiyesi"), 0);
        QCOMPARE(tunings.last().name, QStringLiteral("New Tuning (Copy)"));
        QCOMPARE(tunings.last().levels, TuningRecord().levels);
    }

    void frequencyEditor()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QVector<TuningRecord> tunings{named(QStringLiteral("t"))};
        // The intervals entered below are counted from this frequency: 1200 cents give 261.63 * 2
        // = 523.26, and 3/2 gives 392.445.
        tunings[0].levels.insert(-2, 261.63f);
        TuningDialog dialog(&tunings, {}, paper.data());
        dialog.ui->tuningList->setCurrentRow(0);
        clickPreview(dialog.pitchPreview, 10); // the top row: level 4
        QVERIFY(dialog.ui->widgetPitchEditor->isEnabled());
        QCOMPARE(dialog.selectedLevel, 4);
        dialog.ui->editCent->setText(QStringLiteral("1200"));
        dialog.on_editCent_textEdited(QStringLiteral("1200"));
        QVERIFY(dialog.ui->btnCent->isEnabled());
        // Typing cents only enables the button; the level changes when it is clicked. The text is
        // kept as typed beside the frequency it produced.
        dialog.ui->btnCent->click();
        QCOMPARE(tunings[0].levels.value(4), 523.26f);
        QCOMPARE(tunings[0].centsTexts.value(4), QStringLiteral("1200"));
        // The box shows six decimals of a float, and the float nearest to 523.26 prints as
        // 523.260010.
        QCOMPARE(dialog.ui->editFrequency->text(), QStringLiteral("523.260010"));

        // A missing denominator, a second slash and a part that is no number each leave the button
        // disabled, so none of them can be applied.
        for (const char *bad : {"3/", "3/2/1", "x/2"}) {
            dialog.on_editFraction_textEdited(QString::fromLatin1(bad));
            dialog.ui->editFraction->setText(QString::fromLatin1(bad));
            dialog.on_editFraction_textEdited(QString::fromLatin1(bad));
            QVERIFY2(!dialog.ui->btnFraction->isEnabled(), bad);
        }
        dialog.ui->editFraction->setText(QStringLiteral("3/2"));
        dialog.on_editFraction_textEdited(QStringLiteral("3/2"));
        dialog.ui->btnFraction->click();
        QCOMPARE(tunings[0].levels.value(4), 1.5f * 261.63f);

        // Unlike cents and fractions, a frequency takes effect while it is typed. Unreadable text
        // marks the box with a style sheet and keeps the last good value; the next valid number,
        // 440, is stored and clears the mark.
        dialog.on_editFrequency_textEdited(QStringLiteral("abc"));
        QVERIFY(!dialog.ui->editFrequency->styleSheet().isEmpty());
        QCOMPARE(tunings[0].levels.value(4), 1.5f * 261.63f);
        dialog.on_editFrequency_textEdited(QStringLiteral("440"));
        QVERIFY(dialog.ui->editFrequency->styleSheet().isEmpty());
        QCOMPARE(tunings[0].levels.value(4), 440.0f);
        QVERIFY(dialog.pitchPreview->hasSelection);

        // 53 Holdrian commas double every level; the selection goes.
        const QMap<int, float> before = tunings[0].levels;
        dialog.ui->editTransposeAllHoldrian->setText(QStringLiteral("53"));
        dialog.on_editTransposeAllHoldrian_textEdited(QStringLiteral("53"));
        dialog.ui->btnTransposeAllHoldrian->click();
        // The factor comes from a calculation in floating point. QCOMPARE compares floats with a
        // small tolerance, so rounding in the last digits does not fail the test.
        for (int level : before.keys())
            QCOMPARE(tunings[0].levels.value(level), 2 * before.value(level));
        QVERIFY(!dialog.pitchPreview->hasSelection);
        QVERIFY(!dialog.ui->widgetPitchEditor->isEnabled());

        // A spin box emits valueChanged on setValue, so no slot needs to be called by hand here.
        dialog.ui->spinPitchCount->setValue(5);
        QCOMPARE(tunings[0].levels.size(), 5);
        dialog.ui->spinStartLevel->setValue(0);
        QCOMPARE(tunings[0].levels.firstKey(), 0);
    }

    void pitchPreviewRows_data()
    {
        // first and last bound the scale, bottom and top the rows drawn. The rows always reach
        // level 0: a scale from 3 to 10 is drawn from 0 to 10, one from -10 to -3 up to 0.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("top");
        QTest::newRow("-2 to 4") << -2 << 4 << -2 << 4;
        QTest::newRow("3 to 10") << 3 << 10 << 0 << 10;
        QTest::newRow("-10 to -3") << -10 << -3 << -10 << 0;
    }
    void pitchPreviewRows()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, bottom);
        QFETCH(int, top);
        QGraphicsScene scene;
        auto *preview = new NPitchPreview;
        // The scene takes ownership of the preview and deletes it, so there is no delete in this
        // test.
        scene.addItem(preview);
        QSignalSpy selected(preview, &NPitchPreview::selected);
        QMap<int, float> levels;
        for (int level = first; level <= last; ++level)
            levels.insert(level, 100.0f + level);
        preview->setLevels(levels);
        QCOMPARE(preview->minLevel, bottom);
        QCOMPARE(preview->maxLevel, top);
        // Each row is 20 high: levels -2 to 4 make 7 rows and a height of 140.
        QCOMPARE(preview->height, float((top - bottom + 1) * 20));
        // Every row: a click selects the levels of the scale only.
        for (int level = bottom; level <= top; ++level) {
            // Rows run from the top level downwards, and 10 is the middle of a row. With top 10,
            // level 3 is clicked at 7 * 20 + 10 = 150.
            clickPreview(preview, (top - level) * 20 + 10);
            const bool inScale = level >= first && level <= last;
            QCOMPARE(selected.size() > 0 && selected.last().first().toInt() == level, inScale);
            // Without this, a click outside the scale could be judged by the signal left from an
            // earlier row.
            selected.clear();
        }
        // A click on a border belongs to the row below it on screen.
        clickPreview(preview, 20);
        // y = 20 is the border between the top row and the next. For levels -10 to -3 the row
        // below is -1, which is not in the scale, so there is nothing to select or check.
        if (top - 1 >= first && top - 1 <= last)
            QCOMPARE(preview->selectedLevel, top - 1);
        QImage picture(int(preview->width), int(preview->height), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        // An empty target rectangle makes the scene fill the whole picture. The painter has to end
        // before the picture is saved.
        scene.render(&painter, QRectF(), preview->boundingRect());
        painter.end();
        TestArtefacts::save(picture, QStringLiteral("tuning-pitchpreview-%1-%2.png").arg(first).arg(last));
    }

    void keyMap()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QVector<TuningRecord> tunings{named(QStringLiteral("t"))};
        TuningDialog dialog(&tunings, {}, paper.data());
        QTableWidget *table = dialog.ui->tableKeyMap;
        QCOMPARE(table->rowCount(), 128);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("G9"));
        // Rows run from the highest key down, so key k is in row 127 - k: key 60, C4, is in row
        // 67, and row 68, current at the start, is key 59.
        QCOMPARE(table->item(127 - 60, 0)->text(), QStringLiteral("C4"));
        QCOMPARE(table->item(127, 0)->text(), QStringLiteral("C-1"));
        QCOMPARE(table->item(68, 0)->text(), QStringLiteral("B3"));
        QCOMPARE(table->currentRow(), 68);
        // The black keys of the octave from C4 have a gray background; the white key 60 checked
        // below has no brush at all.
        for (int key : {61, 63, 66, 68, 70})
            QCOMPARE(table->item(127 - key, 0)->background().color(), QColor(Qt::gray));
        QCOMPARE(table->item(127 - 60, 0)->background().style(), Qt::NoBrush);

        dialog.ui->tuningList->setCurrentRow(0);
        // Column 1 holds the accidental boxes and column 2 the level fields. The casts are
        // unchecked, so the columns must keep these widget types.
        auto combo = [&](int key) { return static_cast<QComboBox *>(table->cellWidget(127 - key, 1)); };
        auto level = [&](int key) { return static_cast<QLineEdit *>(table->cellWidget(127 - key, 2)); };
        QCOMPARE(level(60)->text(), QStringLiteral("-2"));
        QCOMPARE(combo(60)->currentIndex(), -1);
        const int sharp = paper->accidentalIndex(QUuid(SharedConstants::accidentalSemitoneSharp));
        QVERIFY(sharp >= 0);
        // Entry 0 of the box stands for no accidental, so accidental i of the score is entry i +
        // 1.
        QCOMPARE(combo(61)->currentIndex(), sharp + 1);
        // Key 59 has no mapping, and its level field is empty rather than showing 0.
        QCOMPARE(level(59)->text(), QString());

        int flat = -1;
        // Takes the last accidental with a negative value; which flat it is does not matter to the
        // checks below.
        for (int i = 0; i < paper->accidentals.size(); ++i)
            if (paper->accidentals.at(i).value < 0)
                flat = i;
        QVERIFY(flat >= 0);
        // Sharp to flat raises the level, and back again.
        combo(61)->setCurrentIndex(flat + 1);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // test emits it. Key 61 goes from a sharp on level -2 to a flat on level -1, the same key
        // spelled from the next note up.
        emit combo(61)->activated(flat + 1);
        QCOMPARE(tunings[0].keyMap.value(61), LevelAccidental(-1, paper->accidentals.at(flat).id));
        QCOMPARE(level(61)->text(), QStringLiteral("-1"));
        emit combo(61)->activated(sharp + 1);
        QCOMPARE(tunings[0].keyMap.value(61).level, -2);
        // Entry 0 stores a null id and leaves the level at -2.
        emit combo(61)->activated(0);
        QCOMPARE(tunings[0].keyMap.value(61), LevelAccidental(-2, QUuid()));
        // Without the check box the level stays.
        dialog.ui->chkAutoAdjustMidiKeyLevel->setChecked(false);
        emit combo(63)->activated(flat + 1);
        QCOMPARE(tunings[0].keyMap.value(63).level, -1);

        emit combo(20)->activated(sharp + 1);
        QCOMPARE(tunings[0].keyMap.value(20), LevelAccidental(0, paper->accidentals.at(sharp).id));
        // Spaces around the number are ignored. Text that is no number, as in the next step,
        // leaves the stored level at 5.
        emit level(21)->textEdited(QStringLiteral(" 5 "));
        QCOMPARE(tunings[0].keyMap.value(21).level, 5);
        emit level(21)->textEdited(QStringLiteral("x"));
        QCOMPARE(tunings[0].keyMap.value(21).level, 5);
    }

    // The key-signature preview engraves a key where the score's treble
    // staves do, whatever octave the tuning stores each accidental in, and
    // keeps the stored levels: Hicaz's F sharp on the top line though the
    // tuning keeps it on F4, Segâh's E koma flat in the top space.
    void keySignaturePreviewEngravesAsTheStaff_data()
    {
        QTest::addColumn<QString>("makam");
        QTest::addColumn<QList<int>>("places"); // staff levels, in the key's order
        // Level 8 is the top line and 7 the space under it. F4 would be level 1, seven below the F
        // on the top line. The row tags are plain ASCII because they also go into the picture's
        // file name.
        QTest::newRow("Hicaz") << QStringLiteral("Hicaz") << QList<int>{4, 8, 5};
        QTest::newRow("Segah") << QStringLiteral("Segâh") << QList<int>{4, 7, 8};
    }

    void keySignaturePreviewEngravesAsTheStaff()
    {
        QFETCH(QString, makam);
        QFETCH(QList<int>, places);
        // The makam library with the AEU accidentals its keys use.
        QScopedPointer<NPaper> paper(new NPaper(nullptr, 96, false, true, true, false, true, true, true,
                                                QString(), NObjects::NPaper::InputScoreXml, 0, QString(),
                                                QString(), QStringLiteral("new"), QStringLiteral("kuvo")));
        QVector<TuningRecord> tunings = paper->tunings;
        TuningDialog dialog(&tunings, {}, paper.data());
        selectByName(dialog, makam);
        QVERIFY(dialog.currentIndex >= 0);
        // Points into the vector, so it holds only while no tuning is added or removed, and it
        // shows the edit made at the end of the test.
        const TuningRecord *tuning = &tunings[dialog.currentIndex];
        QCOMPARE(tuning->name, makam);
        NAccidentalCluster *cluster = dialog.keySigPreview->cluster;
        // The cluster keeps the levels as stored; only the places of the glyphs, read below,
        // follow the staff.
        QCOMPARE(cluster->levelList, tuning->keySignature);

        // Each glyph's staff level, from where it stands, left to right.
        QList<QGraphicsItem *> glyphs;
        for (QGraphicsItem *item : cluster->childItems())
            if (item->data(AccidentalIdKey).isValid())
                glyphs << item;
        // The order of childItems() is not the order on the staff. Sorting by x gives the order of
        // the key, which the expected places use.
        std::sort(glyphs.begin(), glyphs.end(),
                  [](QGraphicsItem *a, QGraphicsItem *b) { return a->pos().x() < b->pos().x(); });
        QList<int> shown;
        for (QGraphicsItem *glyph : qAsConst(glyphs)) {
            const int index = paper->accidentalIndex(QUuid(glyph->data(AccidentalIdKey).toString()));
            QVERIFY(index >= 0);
            const float yOffset = paper->accidentals.at(index).yOffset;
            // One staff level is 4 units high, and y grows downwards. After taking off the
            // accidental's own offset, a glyph at y = 8 lies 8 / 4 = 2 levels below highPosition.
            shown << cluster->highPosition - qRound((glyph->pos().y() - yOffset) / 4.0);
        }
        QCOMPARE(shown, places);

        QImage image(400, 120, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        dialog.keySigScene.render(&painter);
        painter.end();
        QVERIFY(TestArtefacts::save(
            image, QStringLiteral("key-preview-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));

        // Erasing one accidental keeps the others on their stored levels.
        const QList<LevelAccidental> stored = tuning->keySignature;
        // With a null id as the current accidental, an edit on a glyph erases it. The first glyph
        // is hit, so the rest of the stored key, mid(1), must remain.
        cluster->setCurrentAccidental(QUuid());
        cluster->editAt(cluster->glyphRects.at(0).center());
        QCOMPARE(tunings[dialog.currentIndex].keySignature, stored.mid(1));
    }

    void scalaImport()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QVector<TuningRecord> tunings{named(QStringLiteral("t"))};
        TuningDialog dialog(&tunings, {}, paper.data());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Scale.old.scl"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file states three pitches but gives two and a blank line. That is an error to
        // report, yet the tuning is still added.
        file.write("d\n3\n3/2\n\n2/1\n");
        // Closing writes the buffered bytes to disk before the import opens the file by its path.
        file.close();
        dialog.importTuningFile(path);
        QCOMPARE(tunings.size(), 2);
        // The name is the part of the file name before the first dot, so "Scale.old.scl" gives
        // "Scale".
        QCOMPARE(dialog.ui->tuningList->currentItem()->text(), QStringLiteral("Scale"));
        QCOMPARE(reporter->messages.size(), 1);
        QCOMPARE(
            reporter->messages.first().text,
            QStringLiteral("The scale file Scale.old.scl was imported but there were one or more errors."));
        QCOMPARE(reporter->messages.first().icon, QMessageBox::Warning);

        dialog.importTuningFile(folder.filePath(QStringLiteral("missing.scl")));
        QCOMPARE(reporter->messages.last().text, QStringLiteral("The scale file could not be opened."));
        // A file that cannot be opened adds no tuning; the count is still that of the first
        // import.
        QCOMPARE(tunings.size(), 2);
    }

    void exportAndImportThroughTheButtons()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QVector<TuningRecord> tunings = paper->tunings;
        TuningDialog dialog(&tunings, {}, paper.data());
        dialog.ui->tuningList->setCurrentRow(0);
        // Row 0 of the sorted list need not be record 0, so the record is found through
        // currentIndex.
        const TuningRecord chosen = tunings.at(dialog.currentIndex);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("t.stu"));
        // The answer has to be queued before the click, because the click runs the whole export,
        // file dialog included, before it returns.
        reporter->fileAnswers.enqueue(path);
        dialog.ui->btnExport->click();
        QCOMPARE(reporter->fileDialogs.last().caption, QStringLiteral("Export Tuning"));
        QCOMPARE(reporter->fileDialogs.last().filter, QStringLiteral("Kuvo tuning (*.stu)"));
        QVERIFY(reporter->messages.isEmpty());
        reporter->fileAnswers.enqueue(path);
        dialog.ui->btnImport->click();
        QCOMPARE(reporter->fileDialogs.last().caption, QStringLiteral("Import Tuning"));
        QCOMPARE(reporter->fileDialogs.last().filter,
                 QStringLiteral("All supported tuning files (*.stu *.kuvo *.svl *.scl);;Kuvo tuning (*.stu);;"
                                "Kuvo score (*.kuvo *.svl);;Scala scale (*.scl);;All files (*.*)"));
        QCOMPARE(tunings.size(), paper->tunings.size() + 1);
        TuningRecord imported = tunings.last();
        // An imported tuning gets a new id, so it can stand beside the one it was exported from.
        // The list item carries that id in its UserRole data.
        QVERIFY(imported.id != chosen.id);
        QCOMPARE(QUuid(dialog.ui->tuningList->currentItem()->data(Qt::UserRole).toString()), imported.id);
        // The id is the one field meant to differ; once it is made equal, the records can be
        // compared as a whole.
        imported.id = chosen.id;
        QVERIFY(TuningArithmetic::identical(imported, chosen));
        // The folder of the chosen file is remembered in the settings as the working folder.
        QCOMPARE(services->store.value(QStringLiteral("MainWindow/WorkingFolder")).toString(), folder.path());

        // A folder that is not there: the box, and the list as it was.
        reporter->fileAnswers.enqueue(folder.filePath(QStringLiteral("no/t.stu")));
        dialog.ui->btnExport->click();
        QCOMPARE(reporter->messages.size(), 1);
        QCOMPARE(reporter->messages.first().text, QStringLiteral("The tuning file could not be exported."));
        QVERIFY(reporter->messages.first().informativeText.startsWith(QStringLiteral("Make sure the disk")));

        // In Turkish, the explanation is Turkish too.
        reporter->clear();
        // Turkish applies while this object lives, here until the end of the test. The dialog was
        // built before it, so the text has to be looked up when the message is raised.
        TurkishInterface turkish;
        reporter->fileAnswers.enqueue(folder.filePath(QStringLiteral("no/t.stu")));
        dialog.ui->btnExport->click();
        QCOMPARE(reporter->messages.size(), 1);
        QVERIFY2(
            reporter->messages.first().informativeText.startsWith(QStringLiteral("Kaydettiğiniz diskte")),
            qPrintable(reporter->messages.first().informativeText));
    }
};

// The Q_OBJECT class is declared in a .cpp file, so its moc output has to be included after the
// class.
KUVO_TEST_MAIN(TestTuningDialog)
#include "tst_tuningdialog.moc"
