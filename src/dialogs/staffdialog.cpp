/*
 * Edits the groups and staves of a score in a tree, with a panel beside it for the selected entry.
 * The list belongs to the caller and each edit is written straight into it, so the dialog itself
 * has nothing to restore on Cancel. Selecting an entry runs updatePanels and loadSelection, which
 * set currentGroup and currentStaff; the edit slots then reach the record through group() and
 * staff(). Adding, removing and dragging change the list first and then call rebuildTree. Tree
 * positions double as list indexes, so the list must not change its order without a rebuild.
 */
#include "dialogs/staffdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSizeGrip>
#include <QSpinBox>
#include <QVBoxLayout>

#include "kit/namedwidget.h"

#include "dialogs/nstaffpreview.h"
#include "dialogs/qstafftreewidget.h"
#include "playback/sorvanelsampler.h"
#include "score/textlimit.h"

namespace {

// The instruments of the list in entry order, separators left out; the
// constructor puts the separators at 8 and 13.
const char *const instrumentNames[] = {
    QT_TRANSLATE_NOOP("StaffDialog", "Kanun"),
    QT_TRANSLATE_NOOP("StaffDialog", "Ney"),
    QT_TRANSLATE_NOOP("StaffDialog", "Ud"),
    QT_TRANSLATE_NOOP("StaffDialog", "Tanbur"),
    QT_TRANSLATE_NOOP("StaffDialog", "Ba\xc4\x9flama"),
    QT_TRANSLATE_NOOP("StaffDialog", "Kemen\xc3\xa7"
                                     "e"),
    QT_TRANSLATE_NOOP("StaffDialog", "Violin"),
    QT_TRANSLATE_NOOP("StaffDialog", "Piano"),
    QT_TRANSLATE_NOOP("StaffDialog", "Bendir"),
    QT_TRANSLATE_NOOP("StaffDialog", "Darbuka"),
    QT_TRANSLATE_NOOP("StaffDialog", "Kud\xc3\xbcm"),
    QT_TRANSLATE_NOOP("StaffDialog", "Tef"),
    QT_TRANSLATE_NOOP("StaffDialog", "Sine wave"),
    QT_TRANSLATE_NOOP("StaffDialog", "Sawtooth"),
};

// Makes an entry without a parent; the caller adds it to the tree or to a group. The GroupRole
// flag set here is what the panels, the loading and the drop code use to tell a group from a
// staff.
QTreeWidgetItem *entry(const QString &label, bool isGroup)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, label);
    item->setData(
        0, Qt::DecorationRole,
        QIcon(isGroup ? QStringLiteral(":/pix/img/staff-group.png") : QStringLiteral(":/pix/img/staff.png")));
    item->setData(0, QStaffTreeWidget::GroupRole, isGroup);
    return item;
}

// Indexes start at 0 and labels at 1, so index 0 with the name Ney gives "1. Ney".
QString numbered(int index, const QString &name)
{
    return QString::number(index + 1) + QStringLiteral(". ") + name;
}

} // namespace

StaffDialog::StaffDialog(QVector<StaffGroupRecord> *groups, QWidget *parent)
    : SheetDialog(parent), groups(groups)
{
    setupUi();
    setModal(true);
    // The form's retranslateUi leaves the buttons alone and SheetDialog calls this only on a
    // language change, so the first texts have to be set here.
    relabelButtons();
    comboInst->insertSeparator(8);
    comboInst->insertSeparator(13);
    // The slots of the spin boxes use the preview without a check. No value may change between
    // their connection in setupUi and this line.
    preview = new NStaffPreview(staffPreview);
    scene.addItem(preview);
    staffPreview->setScene(&scene);
    loadSelection();
    updatePanels();
    resize(702, height());
    // Fills the tree with nothing selected, so the dialog opens with the disabled group panel.
    rebuildTree(-1, -1);
}

// The body runs before the scene member is destroyed. A deleted item leaves its scene, so the
// scene does not delete the preview a second time.
StaffDialog::~StaffDialog()
{
    delete preview;
}

// Adds a row whose label stays blank until retranslateUi. The untranslated text is kept beside the
// label, so that it can be translated again after a language change; callers mark it with
// QT_TR_NOOP because tr() gets it here only as a variable.
void StaffDialog::addRow(QFormLayout *form, const char *text, QWidget *field)
{
    auto *label = new QLabel(form->parentWidget());
    labelTexts.append({label, text});
    form->addRow(label, field);
}

// Builds the part that the staff and the group panel share: a box with two names and a choice.
// Assigning to a widget field fills the dialog's own pointer, which is why setupUi can use
// widgetStaff right after the call. The form is returned so that the caller can append further
// rows.
QFormLayout *StaffDialog::addNamePanel(Named<QWidget> panel, Named<QGroupBox> box, Named<QLineEdit> longName,
                                       Named<QLineEdit> shortName, Named<QComboBox> choices, int choiceCount,
                                       const char *choicesLabel)
{
    panel.widget = namedWidget<QWidget>(this, panel.name);
    panel.widget->setFixedWidth(370);
    auto *column = new QVBoxLayout(panel.widget);
    column->setContentsMargins(0, 0, 0, 0);
    box.widget = namedWidget<QGroupBox>(panel.widget, box.name);
    auto *form = new QFormLayout(box.widget);
    longName.widget = namedWidget<QLineEdit>(box.widget, longName.name);
    addRow(form, QT_TR_NOOP("Long Name:"), longName.widget);
    shortName.widget = namedWidget<QLineEdit>(box.widget, shortName.name);
    addRow(form, QT_TR_NOOP("Short Name:"), shortName.widget);
    choices.widget = namedWidget<QComboBox>(box.widget, choices.name);
    for (int i = 0; i < choiceCount; ++i)
        choices.widget->addItem(QString());
    addRow(form, choicesLabel, choices.widget);
    column->addWidget(box.widget);
    return form;
}

void StaffDialog::setupUi()
{
    setObjectName(QStringLiteral("StaffDialog"));
    setSizeGripEnabled(true);
    resize(702, 599);
    auto *outer = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns);

    auto *left = new QVBoxLayout;
    treeWidget = namedWidget<QStaffTreeWidget>(this, "treeWidget");
    treeWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeWidget->setDragEnabled(true);
    treeWidget->setDragDropMode(QAbstractItemView::DragDrop);
    treeWidget->setDefaultDropAction(Qt::MoveAction);
    treeWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    treeWidget->setIconSize(QSize(20, 20));
    treeWidget->setIndentation(35);
    treeWidget->setRootIsDecorated(false);
    treeWidget->setUniformRowHeights(true);
    // The user cannot fold a group; rebuildTree opens each one with setExpanded, which works
    // regardless of this setting.
    treeWidget->setItemsExpandable(false);
    treeWidget->setAnimated(true);
    treeWidget->setHeaderHidden(true);
    treeWidget->header()->setDefaultSectionSize(130);
    left->addWidget(treeWidget);
    auto *buttons = new QHBoxLayout;
    btnAddGroup = namedWidget<QPushButton>(this, "btnAddGroup");
    btnAddStaff = namedWidget<QPushButton>(this, "btnAddStaff");
    btnAddStaff->setEnabled(false);
    btnRemove = namedWidget<QPushButton>(this, "btnRemove");
    btnRemove->setEnabled(false);
    buttons->addWidget(btnAddGroup);
    buttons->addWidget(btnAddStaff);
    buttons->addWidget(btnRemove);
    left->addLayout(buttons);
    label_7 = namedWidget<QLabel>(this, "label_7");
    label_7->setWordWrap(true);
    left->addWidget(label_7);
    columns->addLayout(left, 1);

    QFormLayout *staffForm = addNamePanel(
        {widgetStaff, "widgetStaff"}, {groupName, "groupName"}, {editStaffLongName, "editStaffLongName"},
        {editStaffShortName, "editStaffShortName"}, {comboInst, "comboInst"}, 14, QT_TR_NOOP("Instrument:"));
    checkBoxQuiet = namedWidget<QCheckBox>(groupName, "checkBoxQuiet");
    // Right to left puts the text before the box, like the captions of the rows above.
    checkBoxQuiet->setLayoutDirection(Qt::RightToLeft);
    staffForm->addRow(checkBoxQuiet);
    // The column made by addNamePanel; the appearance box goes below the name box in it.
    QLayout *staffColumn = widgetStaff->layout();

    groupStaff = namedWidget<QGroupBox>(widgetStaff, "groupStaff");
    auto *look = new QFormLayout(groupStaff);
    spinStaffLines = namedWidget<QSpinBox>(groupStaff, "spinStaffLines");
    spinStaffLines->setRange(1, 99);
    addRow(look, QT_TR_NOOP("Staff Lines:"), spinStaffLines);
    spinLevelsAbove = namedWidget<QSpinBox>(groupStaff, "spinLevelsAbove");
    spinLevelsAbove->setRange(0, 99);
    addRow(look, QT_TR_NOOP("Levels Above:"), spinLevelsAbove);
    spinLevelsBelow = namedWidget<QSpinBox>(groupStaff, "spinLevelsBelow");
    spinLevelsBelow->setRange(0, 99);
    addRow(look, QT_TR_NOOP("Levels Below:"), spinLevelsBelow);
    checkDyna = namedWidget<QCheckBox>(groupStaff, "checkDyna");
    look->addRow(checkDyna);
    checkThicken = namedWidget<QCheckBox>(groupStaff, "checkThicken");
    look->addRow(checkThicken);
    auto *thickenRow = new QHBoxLayout;
    auto *every = new QLabel(groupStaff);
    labelTexts.append({every, QT_TR_NOOP("Alternate one of every")});
    spinThicken = namedWidget<QSpinBox>(groupStaff, "spinThicken");
    // Starts at 2, because loadSelection takes a value of 1 or less as no alternation.
    spinThicken->setRange(2, 99);
    spinThicken->setEnabled(false);
    auto *linesWord = new QLabel(groupStaff);
    labelTexts.append({linesWord, QT_TR_NOOP("lines")});
    thickenRow->addWidget(every);
    thickenRow->addWidget(spinThicken);
    thickenRow->addWidget(linesWord);
    thickenRow->addStretch();
    look->addRow(thickenRow);
    staffPreview = namedWidget<QGraphicsView>(groupStaff, "staffPreview");
    staffPreview->setMinimumHeight(150);
    staffPreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    staffPreview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Items get no mouse events, yet the hand drag set below still scrolls the view, even with its
    // scroll bars hidden.
    staffPreview->setInteractive(false);
    staffPreview->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                 QPainter::SmoothPixmapTransform);
    staffPreview->setDragMode(QGraphicsView::ScrollHandDrag);
    look->addRow(staffPreview);
    staffColumn->addWidget(groupStaff);
    columns->addWidget(widgetStaff);

    addNamePanel({widgetGroup, "widgetGroup"}, {groupName_2, "groupName_2"},
                 {editGroupLongName, "editGroupLongName"}, {editGroupShortName, "editGroupShortName"},
                 {comboGroupLine, "comboGroupLine"}, 3, QT_TR_NOOP("Grouping Line:"));
    // The cast relies on addNamePanel giving its panel a QVBoxLayout. The stretch keeps the short
    // group box at the top.
    static_cast<QVBoxLayout *>(widgetGroup->layout())->addStretch();
    columns->addWidget(widgetGroup);
    // Names are laid out beside the staves: they keep what a score text may.
    for (QLineEdit *name : {editStaffLongName, editStaffShortName, editGroupLongName, editGroupShortName})
        TextLimit::hold(name);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    retranslateUi();
    // Connected last for a reason: setRange(1, 99) lifts a new spin box from 0 to 1 and emits
    // valueChanged, which would otherwise reach a slot before the preview exists.
    QMetaObject::connectSlotsByName(this);
}

void StaffDialog::retranslateUi()
{
    setWindowTitle(tr("Staves"));
    groupName->setTitle(tr("Staff"));
    checkBoxQuiet->setText(tr("Quiet:"));
    groupStaff->setTitle(tr("Appearance"));
    checkDyna->setText(tr("Dynamic Staff Height"));
    checkThicken->setText(tr("Alternating lines"));
    groupName_2->setTitle(tr("Group"));
    // The index of an entry is the value stored in groupLine, so 1 means a brace and 2 a bracket.
    // Another order here would change what existing records show.
    comboGroupLine->setItemText(0, tr("None"));
    comboGroupLine->setItemText(1, tr("Brace"));
    comboGroupLine->setItemText(2, tr("Bracket"));
    btnAddGroup->setText(tr("Add Group"));
    btnAddStaff->setText(tr("Add Staff"));
    btnRemove->setText(tr("Remove"));
    label_7->setText(tr("Drag staves and staff groups to change their order."));
    for (const auto &label : qAsConst(labelTexts))
        label.first->setText(tr(label.second));
    // Each instrument keeps its entry; the separators stay where they are.
    for (int entry = 0, name = 0; entry < comboInst->count(); ++entry)
        if (entry != 8 && entry != 13)
            comboInst->setItemText(entry, tr(instrumentNames[name++]));
}

void StaffDialog::relabelButtons()
{
    relabel(buttonBox, tr("OK"), tr("Cancel"));
}

// The record of the selected group, or of the group around the selected staff; null when nothing
// is selected. The pointer leads into the vector and is not valid after an insertion or removal.
StaffGroupRecord *StaffDialog::group()
{
    return currentGroup >= 0 && currentGroup < groups->size() ? &(*groups)[currentGroup] : nullptr;
}

// Null also while a group itself is selected, because currentStaff is -1 then. This lets the edit
// slots do nothing when there is no staff to change.
StaffRecord *StaffDialog::staff()
{
    StaffGroupRecord *g = group();
    return g && currentStaff >= 0 && currentStaff < g->staves.size() ? &g->staves[currentStaff] : nullptr;
}

// ---- tree and panels -------------------------------------------------------------

void StaffDialog::rebuildTree(int groupToSelect, int staffToSelect)
{
    // Clearing a tree that has a selection reports a selection change, and loadSelection then sets
    // both current indexes to -1. The positions to select therefore arrive as values.
    treeWidget->clear();
    for (int g = 0; g < groups->size(); ++g) {
        const StaffGroupRecord &record = groups->at(g);
        QTreeWidgetItem *groupEntry = entry(numbered(g, record.longName), true);
        for (int s = 0; s < record.staves.size(); ++s) {
            const StaffRecord &staffRecord = record.staves.at(s);
            QString label = numbered(s, staffRecord.longName);
            if (staffRecord.quiet)
                label += QLatin1Char(' ') + tr("(Quiet)");
            groupEntry->addChild(entry(label, false));
        }
        treeWidget->addTopLevelItem(groupEntry);
        groupEntry->setExpanded(true);
    }

    // After a removal the same position names the next entry, or the one before if the last was
    // removed: with staff 2 of three gone, two are left and child 1 is chosen. A group without
    // staves is chosen itself. If the group position is past the end, the last staff of the last
    // group is chosen, or that group if it is empty. A groupToSelect of -1 selects nothing.
    QTreeWidgetItem *chosen = nullptr;
    if (groupToSelect >= 0) {
        QTreeWidgetItem *groupEntry = treeWidget->topLevelItem(groupToSelect);
        if (groupEntry) {
            chosen = groupEntry;
            const int n = groupEntry->childCount();
            if (staffToSelect >= 0 && n > 0)
                chosen = groupEntry->child(staffToSelect < n ? staffToSelect : staffToSelect - 1);
        } else if (treeWidget->topLevelItemCount() > 0) {
            QTreeWidgetItem *last = treeWidget->topLevelItem(treeWidget->topLevelItemCount() - 1);
            chosen = last->childCount() > 0 ? last->child(last->childCount() - 1) : last;
        }
    }
    // Selecting fires the selection slot, which shows the right panel and loads the record.
    if (chosen)
        chosen->setSelected(true);
    btnAddStaff->setEnabled(!groups->isEmpty());
    // A score needs a staff: OK waits for one.
    bool anyStaff = false;
    for (const StaffGroupRecord &record : qAsConst(*groups))
        anyStaff = anyStaff || !record.staves.isEmpty();
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(anyStaff);
}

void StaffDialog::on_treeWidget_itemSelectionChanged()
{
    updatePanels();
    loadSelection();
    btnRemove->setEnabled(!treeWidget->selectedItems().isEmpty());
}

// Both panels are hidden first, so that at most one shows. Without a selection the group panel
// stays visible but disabled, and its fields cannot be edited.
void StaffDialog::updatePanels()
{
    widgetStaff->hide();
    widgetStaff->setEnabled(false);
    widgetGroup->hide();
    widgetGroup->setEnabled(false);
    const QList<QTreeWidgetItem *> selected = treeWidget->selectedItems();
    if (selected.isEmpty()) {
        widgetGroup->show();
    } else if (selected.first()->data(0, QStaffTreeWidget::GroupRole).toBool()) {
        widgetGroup->show();
        widgetGroup->setEnabled(true);
    } else {
        widgetStaff->show();
        widgetStaff->setEnabled(true);
    }
}

// Finds the selected entry's place in the list and copies its record into the panel. Without a
// selection it only resets the indexes to -1 and leaves the fields as they were.
void StaffDialog::loadSelection()
{
    currentGroup = -1;
    currentStaff = -1;
    const QList<QTreeWidgetItem *> selected = treeWidget->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.first();
    // Holds back applyLevelsRule while the fields belong partly to the old staff. Going from 5
    // lines to a staff with 1 line and 0 levels above, the 0 is set while the line count still
    // says 5, and the rule would raise it to 8.
    loading = true;
    if (item->data(0, QStaffTreeWidget::GroupRole).toBool()) {
        currentGroup = treeWidget->indexOfTopLevelItem(item);
        const StaffGroupRecord &record = groups->at(currentGroup);
        // setText does not emit textEdited and setCurrentIndex does not emit activated, so loading
        // a group writes nothing back. The check boxes and spin boxes of a staff do emit, which is
        // why that branch works from a copy.
        editGroupLongName->setText(record.longName);
        editGroupShortName->setText(record.shortName);
        comboGroupLine->setCurrentIndex(record.groupLine);
    } else {
        currentGroup = treeWidget->indexOfTopLevelItem(item->parent());
        currentStaff = item->parent()->indexOfChild(item);
        // A copy: the handlers the widgets fire store what is shown.
        const StaffRecord record = groups->at(currentGroup).staves.at(currentStaff);
        editStaffLongName->setText(record.longName);
        editStaffShortName->setText(record.shortName);
        checkBoxQuiet->setChecked(record.quiet);
        // The position in the list is not the stored timbre; on_comboInst_activated converts the
        // other way.
        comboInst->setCurrentIndex(NSampler::SorvanelSampler::staffInstrumentForInstrument(record.timbre));
        spinLevelsAbove->setValue(record.max);
        // Levels below the staff are stored as a negative minimum and shown as a positive number:
        // -4 appears as 4.
        spinLevelsBelow->setValue(-record.min);
        spinStaffLines->setValue(record.lines);
        checkDyna->setChecked(record.dynamicHeight);
        if (record.black > 1) {
            spinThicken->setValue(record.black);
            spinThicken->setEnabled(true);
            checkThicken->setChecked(true);
        } else {
            spinThicken->setEnabled(false);
            checkThicken->setChecked(false);
        }
        *staff() = record;
        // Set directly, since a spin box emits nothing when its value stays the same and cuts off
        // values outside its range. The preview thus gets exactly what the record holds.
        preview->setLines(record.lines);
        preview->setBlack(record.black);
        preview->setMax(record.max);
        preview->setMin(record.min);
    }
    loading = false;
}

// ---- edits -----------------------------------------------------------------------

void StaffDialog::on_editGroupLongName_textEdited(const QString &text)
{
    if (StaffGroupRecord *record = group()) {
        record->longName = text;
        // Only the text of the entry changes. A rebuild on each keystroke would drop the selection
        // in the middle of typing.
        if (QTreeWidgetItem *item = treeWidget->topLevelItem(currentGroup))
            item->setText(0, numbered(currentGroup, text));
    }
}

void StaffDialog::on_editGroupShortName_textEdited(const QString &text)
{
    if (StaffGroupRecord *record = group())
        record->shortName = text;
}

void StaffDialog::on_comboGroupLine_activated(int index)
{
    // The slot follows activated, so only a choice made by the user gets here.
    if (StaffGroupRecord *record = group())
        record->groupLine = index;
}

void StaffDialog::on_editStaffLongName_textEdited(const QString &text)
{
    StaffRecord *record = staff();
    if (!record)
        return;
    record->longName = text;
    if (QTreeWidgetItem *groupEntry = treeWidget->topLevelItem(currentGroup))
        if (QTreeWidgetItem *item = groupEntry->child(currentStaff))
            item->setText(0, numbered(currentStaff, text));
}

void StaffDialog::on_editStaffShortName_textEdited(const QString &text)
{
    if (StaffRecord *record = staff())
        record->shortName = text;
}

void StaffDialog::on_comboInst_activated(int index)
{
    if (StaffRecord *record = staff())
        record->timbre = NSampler::SorvanelSampler::instrumentForStaffInstrument(index);
}

void StaffDialog::on_checkBoxQuiet_toggled(bool checked)
{
    if (StaffRecord *record = staff())
        record->quiet = checked;
}

void StaffDialog::on_checkDyna_toggled(bool checked)
{
    if (StaffRecord *record = staff())
        record->dynamicHeight = checked;
}

// Keeps the levels above at least as high as the top line. There are two levels from one line to
// the next, so 5 lines need 2 * 5 - 2 = 8 and a single line needs 0. The spin box ends at 99, so
// from 51 lines on, where the formula gives 100 or more, the value stays at 99.
void StaffDialog::applyLevelsRule()
{
    const int topLine = 2 * spinStaffLines->value() - 2;
    if (!loading && spinLevelsAbove->value() < topLine)
        spinLevelsAbove->setValue(topLine);
}

void StaffDialog::on_spinStaffLines_valueChanged(int value)
{
    if (StaffRecord *record = staff())
        record->lines = value;
    preview->setLines(value);
    // More lines can push the levels up; that change then runs on_spinLevelsAbove_valueChanged,
    // which stores the new maximum.
    applyLevelsRule();
}

void StaffDialog::on_spinLevelsAbove_valueChanged(int value)
{
    if (StaffRecord *record = staff())
        record->max = value;
    preview->setMax(value);
    // May enter this slot once more. With 5 lines, stepping from 8 down to 7 stores 7, then the
    // rule sets 8 and the inner call stores 8. The rule is met by then, so it stops.
    applyLevelsRule();
}

void StaffDialog::on_spinLevelsBelow_valueChanged(int value)
{
    if (StaffRecord *record = staff())
        record->min = -value;
    preview->setMin(-value);
}

void StaffDialog::on_checkThicken_toggled(bool checked)
{
    spinThicken->setEnabled(checked);
    // -1 stands for no alternation. When checked, the number still in the spin box is used, which
    // may come from a staff shown earlier.
    const int black = checked ? spinThicken->value() : -1;
    if (StaffRecord *record = staff())
        record->black = black;
    preview->setBlack(black);
}

void StaffDialog::on_spinThicken_valueChanged(int value)
{
    if (StaffRecord *record = staff())
        record->black = value;
    preview->setBlack(value);
}

// ---- structure -------------------------------------------------------------------

void StaffDialog::on_btnAddStaff_clicked()
{
    if (groups->isEmpty())
        return;
    if (currentGroup < 0) {
        // Without a selection the staff goes to the end of the last group and nothing gets
        // selected, so further clicks keep appending there.
        groups->last().staves.append(StaffRecord(groups->last()));
        rebuildTree(-1, -1);
    } else if (currentStaff >= 0) {
        StaffGroupRecord &record = (*groups)[currentGroup];
        // The new staff goes right below the selected one and becomes the selection, so repeated
        // clicks add staves downwards in order.
        record.staves.insert(currentStaff + 1, StaffRecord(record));
        rebuildTree(currentGroup, currentStaff + 1);
    } else {
        StaffGroupRecord &record = (*groups)[currentGroup];
        record.staves.append(StaffRecord(record));
        // A staff position of -1 keeps the group selected, so the next click appends to it again.
        rebuildTree(currentGroup, -1);
    }
}

void StaffDialog::on_btnAddGroup_clicked()
{
    if (currentGroup < 0) {
        groups->append(StaffGroupRecord());
        rebuildTree(-1, -1);
    } else if (currentStaff >= 0) {
        // The new group comes after the one that holds the selected staff, and the selection stays
        // on that staff.
        const int g = currentGroup, s = currentStaff;
        groups->insert(g + 1, StaffGroupRecord());
        rebuildTree(g, s);
    } else {
        const int g = currentGroup;
        groups->insert(g + 1, StaffGroupRecord());
        // Here the selection moves on to the new group, ready to be named or given staves.
        rebuildTree(g + 1, -1);
    }
}

void StaffDialog::on_btnRemove_clicked()
{
    if (currentGroup < 0)
        return;
    // Kept in locals because the rebuild resets both members on its way.
    const int g = currentGroup, s = currentStaff;
    if (s >= 0) {
        (*groups)[g].staves.remove(s);
        // Passing the old position selects the staff that moved up, the previous one if the last
        // was removed, or the group once it is empty.
        rebuildTree(g, s);
    } else {
        // The staves of the group go with it. If it was the last group, rebuildTree falls back to
        // the end of the list; with no group left, OK and Add Staff are disabled.
        groups->remove(g);
        rebuildTree(g, -1);
    }
}
