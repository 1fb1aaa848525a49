/*
 * Builds the widgets of the tuning dialog and gives them their texts. setupUi creates the list
 * with its buttons on the left and the tabs on the right, and keeps the widgets in members that
 * TuningDialog reaches through ui. It leaves the texts to retranslateUi, its last step, which
 * TuningDialog calls again after a language change. The names passed to namedWidget must match the
 * on_ slots of TuningDialog, which are joined to the widgets by object name.
 */
#include "tuning/tuningdialogform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFormLayout>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "kit/namedwidget.h"
#include "score/textlimit.h"

namespace {
// Gives the buttons under the list one common size, so that their two rows line up.
QPushButton *listButton(QWidget *parent, const char *name)
{
    auto *button = namedWidget<QPushButton>(parent, name);
    button->setMinimumWidth(80);
    button->setMaximumHeight(25);
    return button;
}
} // namespace

void Ui_TuningDialog::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("TuningDialog"));
    // TuningDialog fixes the dialog at this width right after setupUi, so a change here changes
    // the final width as well.
    dialog->resize(851, 603);
    dialog->setWindowModality(Qt::WindowModal);
    // setModal chooses a modality only if none is set. Because the window modality is set before
    // it, the dialog blocks its parent window and not the whole application.
    dialog->setModal(true);
    dialog->setSizeGripEnabled(true);
    // Two columns: the list spans rows 0 and 1 on the left with its buttons in row 2, and on the
    // right the tabs, the hint and the button box take one row each.
    auto *grid = new QGridLayout(dialog);

    tuningList = namedWidget<QListWidget>(dialog, "tuningList");
    // With sorting on, an item moves to its place as soon as its text changes, for example while a
    // tuning is being renamed.
    tuningList->setSortingEnabled(true);
    grid->addWidget(tuningList, 0, 0, 2, 1);

    widget = namedWidget<QWidget>(dialog, "widget");
    auto *buttons = new QGridLayout(widget);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnAdd = listButton(widget, "btnAdd");
    btnRemove = listButton(widget, "btnRemove");
    // Remove, Duplicate and Export start disabled, because they act on the selected tuning and
    // nothing is selected at first. Add and Import stay enabled.
    btnRemove->setEnabled(false);
    btnDuplicate = listButton(widget, "btnDuplicate");
    btnDuplicate->setEnabled(false);
    btnImport = listButton(widget, "btnImport");
    btnExport = listButton(widget, "btnExport");
    btnExport->setEnabled(false);
    buttons->addWidget(btnAdd, 0, 0);
    buttons->addWidget(btnRemove, 0, 1);
    buttons->addWidget(btnDuplicate, 0, 2);
    buttons->addWidget(btnImport, 1, 0);
    buttons->addWidget(btnExport, 1, 1);
    grid->addWidget(widget, 2, 0);

    tabWidget = namedWidget<QTabWidget>(dialog, "tabWidget");
    tabWidget->setMinimumWidth(570);
    tabWidget->setMaximumWidth(700);
    grid->addWidget(tabWidget, 0, 1);
    label_2 = namedWidget<QLabel>(dialog, "label_2");
    label_2->setWordWrap(true);
    grid->addWidget(label_2, 1, 1);
    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    grid->addWidget(buttonBox, 2, 1);
    // OK and Cancel only close the dialog with their result. The edits are already in the caller's
    // list by then, so it is the caller who keeps or drops them.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    // Info
    tabTuning = namedWidget<QWidget>(tabWidget, "tabTuning");
    auto *info = new QFormLayout(tabTuning);
    // The labels that are created with plain new get no object name; retranslateUi reaches them
    // through their members.
    labelName = new QLabel(tabTuning);
    labelAuthor = new QLabel(tabTuning);
    labelComments = new QLabel(tabTuning);
    editName = namedWidget<QLineEdit>(tabTuning, "editName");
    TextLimit::hold(editName);
    editAuthor = namedWidget<QLineEdit>(tabTuning, "editAuthor");
    editComments = namedWidget<QPlainTextEdit>(tabTuning, "editComments");
    info->addRow(labelName, editName);
    info->addRow(labelAuthor, editAuthor);
    info->addRow(labelComments, editComments);
    // The tab title stays empty here and is set by retranslateUi, as with the other three tabs.
    tabWidget->addTab(tabTuning, QString());

    // Pitch
    tabPitch = namedWidget<QWidget>(tabWidget, "tabPitch");
    auto *pitch = new QGridLayout(tabPitch);
    groupBox_2 = namedWidget<QGroupBox>(tabPitch, "groupBox_2");
    auto *scale = new QFormLayout(groupBox_2);
    labelPitchCount = new QLabel(groupBox_2);
    spinPitchCount = namedWidget<QSpinBox>(groupBox_2, "spinPitchCount");
    // The minimum of 1 keeps the user from emptying the scale, whose lowest level is the base for
    // cents and fractions.
    spinPitchCount->setRange(1, 99);
    labelStartLevel = new QLabel(groupBox_2);
    spinStartLevel = namedWidget<QSpinBox>(groupBox_2, "spinStartLevel");
    // A first level outside this range is clamped in the display alone; the record changes only
    // when the user changes the box.
    spinStartLevel->setRange(-99, 99);
    labelOctave = new QLabel(groupBox_2);
    spinOctave = namedWidget<QDoubleSpinBox>(groupBox_2, "spinOctave");
    // The decimals have to be set before the minimum. A double spin box rounds its minimum to the
    // current decimals, and with the default of two 0.000001 would become 0.
    spinOctave->setDecimals(6);
    // Keeps the octave ratio above zero.
    spinOctave->setMinimum(0.000001);
    spinOctave->setSingleStep(0.1);
    spinOctave->setValue(2);
    scale->addRow(labelPitchCount, spinPitchCount);
    scale->addRow(labelStartLevel, spinStartLevel);
    scale->addRow(labelOctave, spinOctave);
    pitch->addWidget(groupBox_2, 0, 0);

    groupBox_3 = namedWidget<QGroupBox>(tabPitch, "groupBox_3");
    auto *transpose = new QGridLayout(groupBox_3);
    labelByCents = new QLabel(groupBox_3);
    editTransposeAllCent = namedWidget<QLineEdit>(groupBox_3, "editTransposeAllCent");
    btnTransposeAllCent = namedWidget<QPushButton>(groupBox_3, "btnTransposeAllCent");
    // Enabled by the text slot of the field beside it once the text reads as a number; the
    // Holdrian button below works the same way.
    btnTransposeAllCent->setEnabled(false);
    labelByCommas = new QLabel(groupBox_3);
    editTransposeAllHoldrian = namedWidget<QLineEdit>(groupBox_3, "editTransposeAllHoldrian");
    btnTransposeAllHoldrian = namedWidget<QPushButton>(groupBox_3, "btnTransposeAllHoldrian");
    btnTransposeAllHoldrian->setEnabled(false);
    transpose->addWidget(labelByCents, 0, 0);
    transpose->addWidget(editTransposeAllCent, 0, 1);
    transpose->addWidget(btnTransposeAllCent, 0, 2);
    transpose->addWidget(labelByCommas, 1, 0);
    transpose->addWidget(editTransposeAllHoldrian, 1, 1);
    transpose->addWidget(btnTransposeAllHoldrian, 1, 2);
    pitch->addWidget(groupBox_3, 0, 1);

    group_PitchEditor = namedWidget<QGroupBox>(tabPitch, "group_PitchEditor");
    auto *frequencies = new QGridLayout(group_PitchEditor);
    labelSelectHint = new QLabel(group_PitchEditor);
    frequencies->addWidget(labelSelectHint, 0, 0);
    viewPitch = namedWidget<QGraphicsView>(group_PitchEditor, "viewPitch");
    viewPitch->setMinimumHeight(180);
    // The vertical bar is always there and the horizontal one never, so the usable width of the
    // view stays the same however many levels it shows.
    viewPitch->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewPitch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Spans two rows, so that the view stands beside both the pitch editor and the hint below it.
    frequencies->addWidget(viewPitch, 1, 0, 2, 1);
    widgetPitchEditor = namedWidget<QWidget>(group_PitchEditor, "widgetPitchEditor");
    // All pitch fields sit in this one widget, so enabling or disabling it switches them together.
    // It stays disabled until a level is selected in the preview.
    widgetPitchEditor->setEnabled(false);
    auto *editor = new QGridLayout(widgetPitchEditor);
    QFont bold;
    bold.setBold(true);
    labelSelectedPitch = new QLabel(widgetPitchEditor);
    labelSelectedPitch->setFont(bold);
    labelFrequency = new QLabel(widgetPitchEditor);
    editFrequency = namedWidget<QLineEdit>(widgetPitchEditor, "editFrequency");
    labelHz = new QLabel(widgetPitchEditor);
    labelRelative = new QLabel(widgetPitchEditor);
    labelRelative->setFont(bold);
    labelFraction = new QLabel(widgetPitchEditor);
    editFraction = namedWidget<QLineEdit>(widgetPitchEditor, "editFraction");
    btnFraction = namedWidget<QPushButton>(widgetPitchEditor, "btnFraction");
    // The Calculate buttons have a state of their own besides that of the whole editor: each needs
    // a readable text in its field.
    btnFraction->setEnabled(false);
    labelCents = new QLabel(widgetPitchEditor);
    editCent = namedWidget<QLineEdit>(widgetPitchEditor, "editCent");
    btnCent = namedWidget<QPushButton>(widgetPitchEditor, "btnCent");
    btnCent->setEnabled(false);
    label_23 = namedWidget<QLabel>(widgetPitchEditor, "label_23");
    // Three columns hold label, field and unit or button; the headings and the note span all of
    // them.
    editor->addWidget(labelSelectedPitch, 0, 0, 1, 3);
    editor->addWidget(labelFrequency, 1, 0);
    editor->addWidget(editFrequency, 1, 1);
    editor->addWidget(labelHz, 1, 2);
    editor->addWidget(labelRelative, 2, 0, 1, 3);
    editor->addWidget(labelFraction, 3, 0);
    editor->addWidget(editFraction, 3, 1);
    editor->addWidget(btnFraction, 3, 2);
    editor->addWidget(labelCents, 4, 0);
    editor->addWidget(editCent, 4, 1);
    editor->addWidget(btnCent, 4, 2);
    editor->addWidget(label_23, 5, 0, 1, 3);
    // Row 6 is empty and takes up the spare height, which keeps the fields together at the top.
    editor->setRowStretch(6, 1);
    frequencies->addWidget(widgetPitchEditor, 1, 1);
    label_18 = namedWidget<QLabel>(group_PitchEditor, "label_18");
    label_18->setWordWrap(true);
    frequencies->addWidget(label_18, 2, 1);
    pitch->addWidget(group_PitchEditor, 1, 0, 1, 2);
    // Gives spare height to the frequencies, while the scale and transpose boxes above keep their
    // natural height.
    pitch->setRowStretch(1, 1);
    tabWidget->addTab(tabPitch, QString());

    // Key signature
    tabKey = namedWidget<QWidget>(tabWidget, "tabKey");
    auto *key = new QVBoxLayout(tabKey);
    groupBox = namedWidget<QGroupBox>(tabKey, "groupBox");
    auto *preview = new QGridLayout(groupBox);
    viewKeySig = namedWidget<QGraphicsView>(groupBox, "viewKeySig");
    preview->addWidget(viewKeySig, 0, 0, 1, 4);
    labelMinLevel = new QLabel(groupBox);
    spinMinLevel = namedWidget<QSpinBox>(groupBox, "spinMinLevel");
    // This range ends at 0 where that of the maximum begins, so the lowest level shown can never
    // lie above the highest.
    spinMinLevel->setRange(-99, 0);
    spinMinLevel->setValue(0);
    labelMaxLevel = new QLabel(groupBox);
    spinMaxLevel = namedWidget<QSpinBox>(groupBox, "spinMaxLevel");
    spinMaxLevel->setRange(0, 99);
    spinMaxLevel->setValue(8);
    preview->addWidget(labelMinLevel, 1, 0);
    preview->addWidget(spinMinLevel, 1, 1);
    preview->addWidget(labelMaxLevel, 1, 2);
    preview->addWidget(spinMaxLevel, 1, 3);
    // The stretch of 1 lets the staff preview grow, while the accidental strip below is held
    // between its own height limits.
    key->addWidget(groupBox, 1);
    accdList = namedWidget<QListWidget>(tabKey, "accdList");
    // Lays the accidentals out as a strip that fills from left to right and wraps into further
    // rows.
    accdList->setViewMode(QListView::ListMode);
    accdList->setFlow(QListView::LeftToRight);
    accdList->setIconSize(QSize(24, 24));
    // The cell of 26 leaves one pixel on each side of an icon of 24. The height limits below fit
    // this cell: 50 shows one full row and 70 shows two, so a larger cell needs larger limits.
    accdList->setGridSize(QSize(26, 26));
    accdList->setWrapping(true);
    accdList->setWordWrap(true);
    accdList->setMinimumHeight(50);
    accdList->setMaximumHeight(70);
    // The rows serve as tools to choose from, so they can be neither edited nor dragged.
    accdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    accdList->setDragDropMode(QAbstractItemView::NoDragDrop);
    key->addWidget(accdList);
    label = namedWidget<QLabel>(tabKey, "label");
    label->setWordWrap(true);
    key->addWidget(label);
    tabWidget->addTab(tabKey, QString());

    // MIDI key map
    tabKeyMap = namedWidget<QWidget>(tabWidget, "tabKeyMap");
    auto *keyMap = new QVBoxLayout(tabKeyMap);
    // No rows or columns are set here; the constructor of TuningDialog calls buildKeyMapRows once
    // the form exists.
    tableKeyMap = namedWidget<QTableWidget>(tabKeyMap, "tableKeyMap");
    chkAutoAdjustMidiKeyLevel = namedWidget<QCheckBox>(tabKeyMap, "chkAutoAdjustMidiKeyLevel");
    chkAutoAdjustMidiKeyLevel->setChecked(true);
    keyMap->addWidget(tableKeyMap);
    keyMap->addWidget(chkAutoAdjustMidiKeyLevel);
    tabWidget->addTab(tabKeyMap, QString());

    // Counts from 0 in the order of the addTab calls: Info, Pitch, Key Signature, MIDI Key Map.
    // The dialog therefore opens on Key Signature, and adding or moving a tab before it means
    // changing this number.
    tabWidget->setCurrentIndex(2);
    // Each call puts its second widget right after its first, so the pairs have to follow one
    // another as a chain. A new widget in the middle needs its neighbours' pairs changed too.
    QWidget::setTabOrder(tuningList, btnAdd);
    QWidget::setTabOrder(btnAdd, btnRemove);
    QWidget::setTabOrder(btnRemove, btnDuplicate);
    QWidget::setTabOrder(btnDuplicate, tabWidget);
    QWidget::setTabOrder(tabWidget, editName);
    QWidget::setTabOrder(editName, editAuthor);
    QWidget::setTabOrder(editAuthor, editComments);
    QWidget::setTabOrder(editComments, viewKeySig);
    // In this order the maximum level comes before the minimum, although the minimum stands
    // further left in the layout.
    QWidget::setTabOrder(viewKeySig, spinMaxLevel);
    QWidget::setTabOrder(spinMaxLevel, spinMinLevel);

    // Comes last, because it sets a text on widgets from every tab and they all have to exist by
    // then.
    retranslateUi(dialog);
}

// Can be run any number of times: it creates nothing and sets only titles, labels, hints and
// button texts, so a language change does not disturb values or the selection. A new widget with a
// fixed text needs its line here, or it stays blank.
void Ui_TuningDialog::retranslateUi(QDialog *dialog)
{
    // The context is the class name of the dialog, the same one that tr() uses inside
    // TuningDialog, so both draw on one set of translations.
    auto tr = [](const char *text) { return QCoreApplication::translate("TuningDialog", text); };
    dialog->setWindowTitle(tr("Tuning"));
    label_2->setText(
        tr("To assign tunings and key signatures to bars, click Key & Rhythm in the toolstrip and "
           "choose the Tuning and Key Signature option."));
    btnAdd->setText(tr("Add"));
    btnRemove->setText(tr("Remove"));
    btnDuplicate->setText(tr("Duplicate..."));
    btnImport->setText(tr("Import..."));
    btnExport->setText(tr("Export..."));
    labelName->setText(tr("Name:"));
    labelAuthor->setText(tr("Author:"));
    labelComments->setText(tr("Comments:"));
    groupBox_2->setTitle(tr("Scale"));
    groupBox_3->setTitle(tr("Transpose All"));
    group_PitchEditor->setTitle(tr("Frequencies"));
    labelPitchCount->setText(tr("Number of Pitches:"));
    labelStartLevel->setText(tr("Scale starts on level:"));
    labelOctave->setText(tr("Octave Ratio:"));
    labelByCents->setText(tr("By Cents:"));
    btnTransposeAllCent->setText(tr("Transpose"));
    labelByCommas->setText(tr("By Holdrian Commas:"));
    btnTransposeAllHoldrian->setText(tr("Transpose"));
    labelSelectHint->setText(tr("Select a pitch to change its frequency."));
    labelSelectedPitch->setText(tr("Selected Pitch:"));
    labelFrequency->setText(tr("Frequency:"));
    labelHz->setText(tr("Hz"));
    labelRelative->setText(tr("Relative to the First Step:"));
    labelFraction->setText(tr("As a Fraction:"));
    labelCents->setText(tr("In Cents:"));
    btnFraction->setText(tr("Calculate"));
    btnCent->setText(tr("Calculate"));
    label_18->setText(tr("Staff level 0 is the lowermost staff line for a staff with a treble clef in its "
                         "standard position."));
    groupBox->setTitle(tr("Preview Staff"));
    labelMinLevel->setText(tr("Min Level:"));
    labelMaxLevel->setText(tr("Max Level:"));
    label->setText(
        tr("Select an accidental above and click on the staff to place it in the key signature. To "
           "remove an accidental, use the Eraser tool."));
    chkAutoAdjustMidiKeyLevel->setText(
        tr("Raise or lower note levels when changing between sharps and flats"));
    // Looks up each tab by its widget instead of a fixed number, so the titles stay right if the
    // tabs change their order.
    tabWidget->setTabText(tabWidget->indexOf(tabTuning), tr("Info"));
    tabWidget->setTabText(tabWidget->indexOf(tabPitch), tr("Pitch"));
    tabWidget->setTabText(tabWidget->indexOf(tabKey), tr("Key Signature"));
    tabWidget->setTabText(tabWidget->indexOf(tabKeyMap), tr("MIDI Key Map"));
}
