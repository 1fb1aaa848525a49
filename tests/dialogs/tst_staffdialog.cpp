/*
 * Exercises the staff dialog, its tree and its preview on a list of staff groups that the test
 * owns and the dialog edits in place. A test builds the list with groupsOf(), picks an entry with
 * select(), works a widget or calls moveEntry(), and then looks at the list, often through
 * layout(), which turns it into one short string. Selecting comes first because the editing
 * widgets act on the selected group or staff. The preview tests use NStaffPreview without the
 * dialog and check its line widths, its size and a rendered picture.
 */
#include "common/testmain.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "common/testartefacts.h"
#include "dialogs/nstaffpreview.h"
#include "dialogs/qstafftreewidget.h"
#include "dialogs/staffdialog.h"
#include "score/textlimit.h"

namespace {

// Building the staff from its group gives it that group's id, which layout() later compares.
StaffRecord namedStaff(const StaffGroupRecord &group, const QString &name)
{
    StaffRecord staff(group);
    staff.longName = name;
    return staff;
}

// Groups of named staves: {"A", "B", "C"} is one group of three.
QVector<StaffGroupRecord> groupsOf(const QList<QStringList> &names)
{
    // Names count up from the groups already in the list: the first is G1, the second G2. Staves
    // are added while the group is still a local, so its id has to survive the copy into the list.
    QVector<StaffGroupRecord> groups;
    for (const QStringList &staves : names) {
        StaffGroupRecord group;
        group.longName = QStringLiteral("G%1").arg(groups.size() + 1);
        for (const QString &name : staves)
            group.staves.append(namedStaff(group, name));
        groups.append(group);
    }
    return groups;
}

// Two groups holding A, B and D read "G1:A,B G2:D", and a group without staves leaves its colon,
// as in "G2:". The exclamation mark makes a move that forgets to update groupId fail the same
// comparison as a wrong order.
QString layout(const QVector<StaffGroupRecord> &groups)
{
    QStringList parts;
    for (const StaffGroupRecord &group : groups) {
        QStringList staves;
        for (const StaffRecord &staff : group.staves) {
            staves << staff.longName;
            if (staff.groupId != group.id)
                staves.last() += QLatin1Char('!'); // a staff that names another group
        }
        parts << group.longName + QLatin1Char(':') + staves.join(QLatin1Char(','));
    }
    return parts.join(QLatin1Char(' '));
}

// A negative staff asks for the group's own entry. An index out of range gives null, as the tree
// widget does. Look entries up again after a change instead of keeping the pointer, since the
// dialog rebuilds its tree.
QTreeWidgetItem *entryAt(StaffDialog &dialog, int group, int staff)
{
    QTreeWidgetItem *groupEntry = dialog.treeWidget->topLevelItem(group);
    return staff < 0 || !groupEntry ? groupEntry : groupEntry->child(staff);
}

// The old selection is cleared first so that one entry at most is selected. The entry must exist,
// because the pointer is used without a check.
void select(StaffDialog &dialog, int group, int staff)
{
    dialog.treeWidget->clearSelection();
    entryAt(dialog, group, staff)->setSelected(true);
}

} // namespace

// The staff dialog with its tree and preview, on its own list.
class TestStaffDialog : public QObject
{
    Q_OBJECT

private slots:
    void opensWithNothingSelected()
    {
        QVector<StaffGroupRecord> groups = groupsOf({{QStringLiteral("A")}});
        groups[0].staves[0].quiet = true;
        StaffDialog dialog(&groups);
        QVERIFY(dialog.treeWidget->selectedItems().isEmpty());
        // isHidden() is asked and not isVisible(): the dialog is never shown, so isVisible() would
        // be false for both panels. With nothing selected the group panel is on display but
        // disabled.
        QVERIFY(!dialog.widgetGroup->isHidden());
        QVERIFY(!dialog.widgetGroup->isEnabled());
        QVERIFY(dialog.widgetStaff->isHidden());
        QVERIFY(!dialog.btnRemove->isEnabled());
        QVERIFY(dialog.btnAddStaff->isEnabled());
        QCOMPARE(dialog.width(), 702);
        QCOMPARE(entryAt(dialog, 0, -1)->text(0), QStringLiteral("1. G1"));
        // The label is made of the position counted from 1, the name and a mark for a quiet staff.
        QCOMPARE(entryAt(dialog, 0, 0)->text(0), QStringLiteral("1. A (Quiet)"));
        // The count takes in the separators: 14 timbres (0 to 13) and 2 separators make 16.
        QCOMPARE(dialog.comboInst->count(), 16);
    }

    void drops_data()
    {
        QTest::addColumn<QPoint>("source"); // group, staff (-1: the group)
        QTest::addColumn<QPoint>("target"); // (-1, -1): below all entries
        QTest::addColumn<QString>("result");
        // Within a group the direction decides: moving down lands behind the target, moving up
        // lands in front of it. So A dropped on C gives B,C,A, and C dropped on A gives C,A,B.
        QTest::newRow("A onto C") << QPoint(0, 0) << QPoint(0, 2) << "G1:B,C,A G2:D";
        QTest::newRow("C onto A") << QPoint(0, 2) << QPoint(0, 0) << "G1:C,A,B G2:D";
        // A staff dropped on a group's own entry becomes the first staff of that group.
        QTest::newRow("onto another group's entry") << QPoint(0, 1) << QPoint(1, -1) << "G1:A,C G2:B,D";
        // Across groups the same rule holds: a target further down takes the staff behind it, a
        // target further up takes it in front. The second of these rows also leaves G2 empty, and
        // the group must stay in the list.
        QTest::newRow("onto a staff of a later group") << QPoint(0, 0) << QPoint(1, 0) << "G1:B,C G2:D,A";
        QTest::newRow("onto a staff of an earlier group") << QPoint(1, 0) << QPoint(0, 0) << "G1:D,A,B,C G2:";
        // Below all entries means the end: a staff joins the last group as its last staff, a group
        // becomes the last group.
        QTest::newRow("staff below all") << QPoint(0, 0) << QPoint(-1, -1) << "G1:B,C G2:D,A";
        QTest::newRow("group below all") << QPoint(0, -1) << QPoint(-1, -1) << "G2:D G1:A,B,C";
        QTest::newRow("group onto a group") << QPoint(1, -1) << QPoint(0, -1) << "G2:D G1:A,B,C";
        // Groups do not nest, so dropping one on a staff leaves the order as it was.
        QTest::newRow("group onto a staff") << QPoint(0, -1) << QPoint(1, 0) << "G1:A,B,C G2:D";
    }
    void drops()
    {
        QFETCH(QPoint, source);
        QFETCH(QPoint, target);
        QFETCH(QString, result);
        QVector<StaffGroupRecord> groups = groupsOf(
            {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {QStringLiteral("D")}});
        StaffDialog dialog(&groups);
        select(dialog, source.x(), source.y());
        // A null target stands for the empty area below all entries.
        dialog.treeWidget->moveEntry(entryAt(dialog, source.x(), source.y()),
                                     target.x() < 0 ? nullptr : entryAt(dialog, target.x(), target.y()));
        // The result is read from the test's own list, which the dialog has changed without OK
        // being clicked.
        QCOMPARE(layout(groups), result);
        // The tree is rebuilt from the list with nothing selected.
        QVERIFY(dialog.treeWidget->selectedItems().isEmpty());
        QCOMPARE(dialog.treeWidget->topLevelItemCount(), groups.size());
    }

    void droppingOntoItselfKeepsTheSelection()
    {
        QVector<StaffGroupRecord> groups = groupsOf({{QStringLiteral("A"), QStringLiteral("B")}});
        StaffDialog dialog(&groups);
        select(dialog, 0, 1);
        // False reports that nothing moved. The tree is then not rebuilt, which is why the
        // selection survives here, unlike after the drops above.
        QVERIFY(!dialog.treeWidget->moveEntry(entryAt(dialog, 0, 1), entryAt(dialog, 0, 1)));
        QCOMPARE(dialog.treeWidget->selectedItems(), QList<QTreeWidgetItem *>{entryAt(dialog, 0, 1)});
        QCOMPARE(layout(groups), QStringLiteral("G1:A,B"));
    }

    // Six lines need the top line's level 10: levels above follow, and
    // stay when the lines go down again.
    void levelsAboveFollowTheLines()
    {
        QVector<StaffGroupRecord> groups = groupsOf({{QStringLiteral("A")}});
        groups[0].staves[0].max = 8;
        StaffDialog dialog(&groups);
        select(dialog, 0, 0);
        QCOMPARE(dialog.spinLevelsAbove->value(), 8); // showing changes nothing
        QCOMPARE(groups[0].staves[0].max, 8);
        // The top line lies at level 2 * (lines - 1), so six lines need 2 * 5 = 10 and the old 8
        // is too low. The spin box, the list and the preview all have to follow.
        dialog.spinStaffLines->setValue(6);
        QCOMPARE(dialog.spinLevelsAbove->value(), 10);
        QCOMPARE(groups[0].staves[0].max, 10);
        QCOMPARE(dialog.preview->max, 10);
        // Three lines would need only level 4, but the levels are raised when needed and not
        // lowered.
        dialog.spinStaffLines->setValue(3);
        QCOMPARE(groups[0].staves[0].max, 10);
        // Sixty lines would need level 2 * 59 = 118. The levels stop at 99 while the line count is
        // stored in full.
        dialog.spinStaffLines->setValue(60); // the spin box stops at 99
        QCOMPARE(groups[0].staves[0].max, 99);
        QCOMPARE(groups[0].staves[0].lines, 60);
    }

    void alternatingLines()
    {
        QVector<StaffGroupRecord> groups = groupsOf({{QStringLiteral("A"), QStringLiteral("B")}});
        groups[0].staves[1].black = 1;
        StaffDialog dialog(&groups);
        // A stored 1 thickens every line, the same picture as no alternation, so the box is shown
        // unchecked. Filling the widgets must not write their state back over the 1.
        select(dialog, 0, 1);
        QVERIFY(!dialog.checkThicken->isChecked());
        QCOMPARE(groups[0].staves[1].black, 1); // shown, not changed
        select(dialog, 0, 0);
        // Checking the box starts at 2, every second line. Unchecking stores -1 for off and
        // disables the spin box.
        dialog.checkThicken->setChecked(true);
        QCOMPARE(groups[0].staves[0].black, 2);
        dialog.spinThicken->setValue(3);
        QCOMPARE(groups[0].staves[0].black, 3);
        dialog.checkThicken->setChecked(false);
        QCOMPARE(groups[0].staves[0].black, -1);
        QVERIFY(!dialog.spinThicken->isEnabled());
    }

    void previewLineWidths_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("black");
        QTest::addColumn<QString>("widths");
        QTest::newRow("every third line") << 5 << 3 << "1.25 0.5 0.5 1.25 0.5";
        QTest::newRow("every line") << 5 << 1 << "1.25 1.25 1.25 1.25 1.25";
        // Without alternation all lines take the thick width, not the thin one.
        QTest::newRow("off") << 5 << -1 << "1.25 1.25 1.25 1.25 1.25";
        QTest::newRow("one line") << 1 << 3 << "1.25";
    }
    void previewLineWidths()
    {
        QFETCH(int, lines);
        QFETCH(int, black);
        QFETCH(QString, widths);
        NStaffPreview preview(nullptr);
        preview.setLines(lines);
        preview.setBlack(black);
        QStringList drawn;
        for (int i = 0; i < preview.lines; ++i)
            drawn << QString::number(preview.lineWidth(i));
        QCOMPARE(drawn.join(QLatin1Char(' ')), widths);
    }

    // Drawn: thick lines hold more ink than thin ones, the bottom line is green.
    void previewPicture()
    {
        QGraphicsScene scene;
        // Adding the item to the scene hands it over, so the scene deletes it and the test must
        // not.
        auto *preview = new NStaffPreview(nullptr);
        scene.addItem(preview);
        preview->setBlack(3);
        const qreal scale = 4;
        const QImage picture = TestArtefacts::render(&scene, preview->boundingRect(), scale);
        TestArtefacts::save(picture, QStringLiteral("staff-preview-every-third.png"));
        // The ink of line i along the middle of the picture.
        auto ink = [&](int line) {
            // Line i lies at level 2 * i, a level is 4 units high, and the 2 makes up for the
            // picture starting 2 units above the staff. Neighbouring lines are therefore 2 * 4 * 4
            // = 32 pixels apart, and the window of 6 pixels to each side cannot catch the next
            // line.
            const int y = int(((preview->max - 2 * line) * 4 + 2) * scale);
            int dark = 0;
            for (int dy = -6; dy <= 6; ++dy)
                dark += qGray(picture.pixel(picture.width() / 2, y + dy)) < 160;
            return dark;
        };
        QVERIFY(ink(3) > ink(1));
        QVERIFY(ink(3) > ink(2));
        QCOMPARE(ink(1), ink(4));
        const QRgb bottom = picture.pixel(picture.width() / 2, int((preview->max * 4 + 2) * scale));
        // The margin of 20 rules out a grey line whose channels differ slightly.
        QVERIFY2(qGreen(bottom) > qRed(bottom) + 20, qPrintable(QColor(bottom).name()));
    }

    void previewSize()
    {
        NStaffPreview alone(nullptr);
        alone.refresh();
        QCOMPARE(alone.width, 330.0f);
        QCOMPARE(alone.height, 112.0f);
        // Changing the levels updates the height without another refresh().
        alone.setMax(0);
        alone.setMin(0);
        QCOMPARE(alone.height, 0.0f);
        // The bounding rectangle reaches 2 units beyond the staff above and below, so even a
        // height of 0 leaves 4 units for drawing a line.
        QCOMPARE(alone.boundingRect(), QRectF(0, -2, 330, 4));
        QGraphicsView view;
        view.resize(400, 150);
        NStaffPreview shown(&view);
        shown.refresh();
        // With a view the width follows it, 400 - 8 = 392; without one it is the fixed 330 checked
        // above.
        QCOMPARE(shown.width, 392.0f);
    }

    void instruments_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("timbre");
        QTest::newRow("Kanun") << 0 << 0;
        QTest::newRow("Piano") << 7 << 7;
        // List entries and timbres drift apart at the separators. Entry 8 is one, so entry 9 is
        // timbre 8; another at 13 puts entry 14 at timbre 12.
        QTest::newRow("Bendir") << 9 << 8;
        QTest::newRow("Tef") << 12 << 11;
        QTest::newRow("Sine wave") << 14 << 12;
        QTest::newRow("Sawtooth") << 15 << 13;
    }
    void instruments()
    {
        QFETCH(int, entry);
        QFETCH(int, timbre);
        QVector<StaffGroupRecord> groups = groupsOf({{QStringLiteral("A")}});
        StaffDialog dialog(&groups);
        select(dialog, 0, 0);
        QCOMPARE(dialog.comboInst->currentIndex(), 7); // piano, the default
        dialog.comboInst->setCurrentIndex(entry);
        // setCurrentIndex() does not emit activated(), which stands for a choice by the user, so
        // the test emits it.
        emit dialog.comboInst->activated(entry);
        QCOMPARE(groups[0].staves[0].timbre, timbre);
        // Going to the group and back makes the dialog compute the entry from the stored timbre,
        // the opposite of the step just checked.
        select(dialog, 0, -1);
        select(dialog, 0, 0);
        QCOMPARE(dialog.comboInst->currentIndex(), entry);
    }

    void editsRelabelAndStore()
    {
        QVector<StaffGroupRecord> groups = groupsOf({{QStringLiteral("A"), QStringLiteral("B")}});
        groups[0].staves[1].quiet = true;
        StaffDialog dialog(&groups);
        select(dialog, 0, 1);
        QTest::keyClicks(dialog.editStaffLongName, QStringLiteral("x"));
        QCOMPARE(groups[0].staves[1].longName, QStringLiteral("Bx"));
        QCOMPARE(entryAt(dialog, 0, 1)->text(0), QStringLiteral("2. Bx"));
        dialog.checkBoxQuiet->setChecked(false);
        QVERIFY(!groups[0].staves[1].quiet);
        dialog.spinLevelsBelow->setValue(4);
        // The spin box counts levels below as a positive number, the record stores them as a
        // negative level: 4 becomes -4.
        QCOMPARE(groups[0].staves[1].min, -4);
        dialog.checkDyna->setChecked(true);
        QVERIFY(groups[0].staves[1].dynamicHeight);
        select(dialog, 0, -1);
        QTest::keyClicks(dialog.editGroupLongName, QStringLiteral("!"));
        QCOMPARE(entryAt(dialog, 0, -1)->text(0), QStringLiteral("1. G1!"));
        dialog.comboGroupLine->setCurrentIndex(2);
        emit dialog.comboGroupLine->activated(2);
        QCOMPARE(groups[0].groupLine, 2);
    }

    // A name pasted beyond the limit: the field takes out the rest at once
    // and the user is told; the staff keeps what the field shows.
    void nameBeyondTheLimit()
    {
        RecordingReporter *reporter = RecordingReporter::instance();
        QVector<StaffGroupRecord> groups = groupsOf({{QStringLiteral("A")}});
        StaffDialog dialog(&groups);
        select(dialog, 0, 0);
        // This class has no init() that empties the reporter, so it is done here before the paste.
        reporter->clear();
        QGuiApplication::clipboard()->setText(QString(12000, QLatin1Char('n')));
        // Moves the cursor to the end without selecting, so the paste goes behind "A" and does not
        // replace it.
        dialog.editStaffLongName->end(false);
        dialog.editStaffLongName->paste();
        // Lets pending events run before the reporter is read.
        QCoreApplication::processEvents();
        QCOMPARE(reporter->texts(), QStringList{TextLimit::message() + QStringLiteral(" | ")});
        const QString shown = dialog.editStaffLongName->text();
        // The limit counts the whole name: "A" takes one place and leaves maxLength - 1 for the
        // pasted letters.
        QCOMPARE(shown, QStringLiteral("A") + QString(TextLimit::maxLength - 1, QLatin1Char('n')));
        QCOMPARE(groups[0].staves[0].longName, shown);
    }

    void addingAndRemoving()
    {
        QVector<StaffGroupRecord> groups = groupsOf({{QStringLiteral("A"), QStringLiteral("B")}});
        StaffDialog dialog(&groups);
        select(dialog, 0, 0);
        // The new staff goes directly behind the selected one: A, new, B. That makes it index 1.
        dialog.btnAddStaff->click();
        QCOMPARE(groups[0].staves.size(), 3);
        QCOMPARE(groups[0].staves[1].groupId, groups[0].id);
        QCOMPARE(dialog.currentStaff, 1); // the new staff is selected
        dialog.btnAddGroup->click();
        QCOMPARE(groups.size(), 2);
        QCOMPARE(dialog.currentStaff, 1); // the same staff stays selected
        // Removing the last staff selects the one before; a group's only
        // staff leaves the group selected.
        select(dialog, 0, 2);
        dialog.btnRemove->click();
        QCOMPARE(dialog.currentGroup, 0);
        QCOMPARE(dialog.currentStaff, 1);
        // Removing the last group selects the last staff before it.
        select(dialog, 1, -1);
        dialog.btnRemove->click();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(dialog.currentStaff, 1);
    }

    // A score needs a staff: with none left OK is not offered.
    void okNeedsAStaff()
    {
        QVector<StaffGroupRecord> groups = groupsOf({{QStringLiteral("A")}});
        StaffDialog dialog(&groups);
        // The button is looked up once and asked again after each step, so the test follows OK
        // from enabled to disabled and back.
        QPushButton *ok = dialog.buttonBox->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isEnabled());
        select(dialog, 0, 0);
        dialog.btnRemove->click();
        QCOMPARE(dialog.currentStaff, -1); // the group is selected
        QVERIFY(!ok->isEnabled());
        dialog.btnRemove->click();
        QVERIFY(groups.isEmpty());
        // With the list empty there is no group to put a staff in. A new group alone does not
        // bring OK back; only its first staff does.
        QVERIFY(!dialog.btnAddStaff->isEnabled());
        dialog.btnAddGroup->click();
        QVERIFY(!ok->isEnabled());
        dialog.btnAddStaff->click();
        QVERIFY(ok->isEnabled());
    }
};

KUVO_TEST_MAIN(TestStaffDialog)
#include "tst_staffdialog.moc"
