/*
 * Edits page lengths, staff scale, title-area switches and extra pages in centimetres and percent,
 * while the public fields hold scene units and fractions. The constructor builds the controls and
 * fills them from its arguments through unitsToCm; from then on the edits live in the controls and
 * the fields keep the incoming values. An OK that passes both size checks copies the controls
 * back, converting with cmToUnits at the newly entered scale, and sets accepted. Texts are set
 * apart from construction, in retranslateUi, so that they can be set again in another language.
 */
#include "dialogs/pagelayoutdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "kit/namedwidget.h"

#include "kit/messagereporter.h"

namespace {

// Two decimals mean that a length comes back rounded to 0.01 cm, which is 0.435 units at scale 1.
// The spin box raises a value below the minimum to it: a page width of 0.4 cm shows as 1, while
// margins may be 0.
QDoubleSpinBox *lengthSpin(QWidget *parent, const char *name, double minimum, double step)
{
    auto *spin = namedWidget<QDoubleSpinBox>(parent, name);
    spin->setRange(minimum, 99999.99);
    spin->setSingleStep(step);
    spin->setDecimals(2);
    return spin;
}

// One boxed cell of the title area's picture.
QFrame *cell(QWidget *parent, const char *name, QCheckBox *box)
{
    QFrame *frame = namedWidget<QFrame>(parent, name);
    frame->setStyleSheet(QStringLiteral("border: 1px solid silver;"));
    auto *layout = new QVBoxLayout(frame);
    box->setParent(frame);
    // A style sheet without a selector also reaches child widgets, so the check box needs its own
    // rule to avoid drawing the frame's silver border.
    box->setStyleSheet(QStringLiteral("border: none;"));
    layout->addWidget(box, 0, Qt::AlignCenter);
    return frame;
}

} // namespace

// The factor is 1 / 43.5, so this undoes cmToUnits: at scale 0.5, 1827 units give 1827 * 0.5 /
// 43.5 = 21 cm.
float PageLayoutDialog::unitsToCm(float units, float scale)
{
    return units * scale * 0.022988506f;
}

// The scale must not be zero. 21 cm is 913.5 units at scale 1 and 1827 at scale 0.5, so smaller
// staves get a page of more units.
float PageLayoutDialog::cmToUnits(double cm, double scale)
{
    return float(cm * 43.5 / scale);
}

// The fields start as copies of the arguments, so a cancelled dialog still holds what it was
// given. setupUi has to run first because it creates the controls used after it. A tab of 1 opens
// the paper size with the focus on the width; 0 opens the page layout with the focus on the title
// height.
PageLayoutDialog::PageLayoutDialog(float pageWidth, float pageHeight, float topMargin, float bottomMargin,
                                   float leftMargin, float rightMargin, float titleHeight, bool showTitle,
                                   bool showSubtitle, bool showComposer, bool showLyricist, bool showMaqam,
                                   bool showUsul, float staffScale, int extraPages, bool showBarNumbers,
                                   bool showPageNumbers, QWidget *parent, int tab)
    : SheetDialog(parent), pageWidth(pageWidth), pageHeight(pageHeight), topMargin(topMargin),
      bottomMargin(bottomMargin), leftMargin(leftMargin), rightMargin(rightMargin), titleHeight(titleHeight),
      showTitle(showTitle), showSubtitle(showSubtitle), showComposer(showComposer),
      showLyricist(showLyricist), showMaqam(showMaqam), showUsul(showUsul), staffScale(staffScale),
      extraPages(extraPages), showBarNumbers(showBarNumbers), showPageNumbers(showPageNumbers)
{
    setupUi();
    setFixedSize(350, 433);
    tabWidget->setCurrentIndex(tab);
    (tab == 1 ? spinWidth : spinTitleHeight)->setFocus(Qt::OtherFocusReason);

    // Lengths are shown at the incoming scale. Changing the scale in the dialog leaves these
    // centimetres alone, and OK then turns them into different unit values. comboSize stays on its
    // first entry even if the page is A4.
    spinWidth->setValue(unitsToCm(pageWidth, staffScale));
    spinHeight->setValue(unitsToCm(pageHeight, staffScale));
    spinTop->setValue(unitsToCm(topMargin, staffScale));
    spinBottom->setValue(unitsToCm(bottomMargin, staffScale));
    spinLeft->setValue(unitsToCm(leftMargin, staffScale));
    spinRight->setValue(unitsToCm(rightMargin, staffScale));
    spinTitleHeight->setValue(unitsToCm(titleHeight, staffScale));
    checkTitle->setChecked(showTitle);
    checkSubtitle->setChecked(showSubtitle);
    checkComposer->setChecked(showComposer);
    checkLyricist->setChecked(showLyricist);
    checkMaqam->setChecked(showMaqam);
    checkUsul->setChecked(showUsul);
    chkBarNumbers->setChecked(showBarNumbers);
    chkPageNumbers->setChecked(showPageNumbers);
    // The field is a fraction and the control a percentage: 0.75 shows as 75.00%.
    spinStaffScale->setValue(100.0 * double(staffScale));
    spinExtraPages->setValue(extraPages);
    relabelButtons();
}

// Creates the controls mostly without their visible texts, which retranslateUi puts in at the end.
void PageLayoutDialog::setupUi()
{
    setObjectName(QStringLiteral("PageLayoutDialog"));
    auto *outer = new QVBoxLayout(this);
    tabWidget = namedWidget<QTabWidget>(this, "tabWidget");
    outer->addWidget(tabWidget);
    // Records each label with its untranslated text, so that retranslateUi can look up the
    // translation again. QT_TR_NOOP only marks the literal for extraction; storing the bare
    // pointer works because string literals live as long as the program.
    auto label = [this](QWidget *parent, const char *text) {
        auto *widget = new QLabel(parent);
        labelTexts.append({widget, text});
        return widget;
    };

    QWidget *tabLayout = namedWidget<QWidget>(tabWidget, "tabLayout");
    auto *layoutPage = new QVBoxLayout(tabLayout);
    groupBox_3 = namedWidget<QGroupBox>(tabLayout, "groupBox_3");
    auto *title = new QGridLayout(groupBox_3);
    spinTitleHeight = lengthSpin(groupBox_3, "spinTitleHeight", 0, 0.25);
    title->addWidget(label(groupBox_3, QT_TR_NOOP("Height:")), 0, 0);
    title->addWidget(spinTitleHeight, 0, 1);
    checkTitle = namedWidget<QCheckBox>(groupBox_3, "checkTitle");
    checkSubtitle = namedWidget<QCheckBox>(groupBox_3, "checkSubtitle");
    checkComposer = namedWidget<QCheckBox>(groupBox_3, "checkComposer");
    checkLyricist = namedWidget<QCheckBox>(groupBox_3, "checkLyricist");
    checkMaqam = namedWidget<QCheckBox>(groupBox_3, "checkMaqam");
    checkUsul = namedWidget<QCheckBox>(groupBox_3, "checkUsul");
    // Laid out as the title area of a page: title and subtitle across,
    // lyricist left and composer right, maqam left and usul right.
    title->addWidget(cell(groupBox_3, "frame", checkTitle), 1, 0, 1, 2);
    title->addWidget(cell(groupBox_3, "frame_2", checkSubtitle), 2, 0, 1, 2);
    title->addWidget(cell(groupBox_3, "frame_3", checkLyricist), 3, 0);
    title->addWidget(cell(groupBox_3, "frame_4", checkComposer), 3, 1);
    title->addWidget(cell(groupBox_3, "frame_5", checkMaqam), 4, 0);
    title->addWidget(cell(groupBox_3, "frame_6", checkUsul), 4, 1);
    layoutPage->addWidget(groupBox_3);
    auto *other = new QFormLayout;
    spinStaffScale = namedWidget<QDoubleSpinBox>(tabLayout, "spinStaffScale");
    // The lower limit keeps the scale at 0.01 or more on OK, so cmToUnits never divides by zero
    // there.
    spinStaffScale->setRange(1, 300);
    spinStaffScale->setSingleStep(10);
    spinStaffScale->setDecimals(2);
    spinStaffScale->setSuffix(QStringLiteral("%"));
    other->addRow(label(tabLayout, QT_TR_NOOP("Scale Staves by:")), spinStaffScale);
    chkBarNumbers = namedWidget<QCheckBox>(tabLayout, "chkBarNumbers");
    // Puts the box to the right of its text, so the row reads like the labelled rows around it.
    chkBarNumbers->setLayoutDirection(Qt::RightToLeft);
    other->addRow(chkBarNumbers);
    chkPageNumbers = namedWidget<QCheckBox>(tabLayout, "chkPageNumbers");
    chkPageNumbers->setLayoutDirection(Qt::RightToLeft);
    other->addRow(chkPageNumbers);
    spinExtraPages = namedWidget<QDoubleSpinBox>(tabLayout, "spinExtraPages");
    spinExtraPages->setRange(0, 999);
    // Without decimals the double holds a whole number, so the cast to int on OK loses nothing.
    spinExtraPages->setDecimals(0);
    other->addRow(label(tabLayout, QT_TR_NOOP("Extra Pages:")), spinExtraPages);
    layoutPage->addLayout(other);
    layoutPage->addStretch();
    tabWidget->addTab(tabLayout, QString());

    QWidget *tabSize = namedWidget<QWidget>(tabWidget, "tabSize");
    auto *sizePage = new QVBoxLayout(tabSize);
    groupBox_2 = namedWidget<QGroupBox>(tabSize, "groupBox_2");
    auto *size = new QFormLayout(groupBox_2);
    comboSize = namedWidget<QComboBox>(groupBox_2, "comboSize");
    // The entries must exist before retranslateUi, which sets their texts by position.
    for (int i = 0; i < 3; ++i)
        comboSize->addItem(QString());
    size->addRow(label(groupBox_2, QT_TR_NOOP("Presets:")), comboSize);
    spinWidth = lengthSpin(groupBox_2, "spinWidth", 1, 0.5);
    size->addRow(label(groupBox_2, QT_TR_NOOP("Width:")), spinWidth);
    spinHeight = lengthSpin(groupBox_2, "spinHeight", 1, 0.5);
    size->addRow(label(groupBox_2, QT_TR_NOOP("Height:")), spinHeight);
    sizePage->addWidget(groupBox_2);
    groupBox = namedWidget<QGroupBox>(tabSize, "groupBox");
    auto *margins = new QFormLayout(groupBox);
    spinTop = lengthSpin(groupBox, "spinTop", 0, 0.5);
    margins->addRow(label(groupBox, QT_TR_NOOP("Top:")), spinTop);
    spinBottom = lengthSpin(groupBox, "spinBottom", 0, 0.5);
    margins->addRow(label(groupBox, QT_TR_NOOP("Bottom:")), spinBottom);
    spinLeft = lengthSpin(groupBox, "spinLeft", 0, 0.5);
    margins->addRow(label(groupBox, QT_TR_NOOP("Left:")), spinLeft);
    spinRight = lengthSpin(groupBox, "spinRight", 0, 0.5);
    margins->addRow(label(groupBox, QT_TR_NOOP("Right:")), spinRight);
    sizePage->addWidget(groupBox);
    sizePage->addStretch();
    tabWidget->addTab(tabSize, QString());

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttonBox);

    // The tab order follows the title area's picture row by row, so lyricist comes before composer
    // although it was created after it.
    setTabOrder(spinTitleHeight, checkTitle);
    QWidget *order[] = {checkTitle,     checkSubtitle, checkLyricist,  checkComposer,  checkMaqam, checkUsul,
                        spinStaffScale, chkBarNumbers, chkPageNumbers, spinExtraPages, comboSize,  spinWidth,
                        spinHeight,     spinTop,       spinBottom,     spinLeft,       spinRight};
    // Links neighbours from front to back: 17 controls make 16 links. Testing i + 1 keeps order[i
    // + 1] inside the array.
    for (size_t i = 0; i + 1 < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i], order[i + 1]);

    retranslateUi();
    // Finds the on_comboSize_activated and on_buttonBox_clicked slots through the senders' object
    // names. Renaming a slot or an object breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

// Touches texts only, so it can run again after setupUi without losing what the user has entered.
void PageLayoutDialog::retranslateUi()
{
    setWindowTitle(tr("Layout"));
    tabWidget->setTabText(0, tr("Page Layout"));
    tabWidget->setTabText(1, tr("Paper Size"));
    groupBox_3->setTitle(tr("Title Area"));
    checkTitle->setText(tr("Show Title"));
    checkSubtitle->setText(tr("Show Subtitle"));
    checkComposer->setText(tr("Show Composer"));
    checkLyricist->setText(tr("Show Lyricist"));
    checkMaqam->setText(tr("Show Maqam"));
    checkUsul->setText(tr("Show Usul"));
    chkBarNumbers->setText(tr("Show Bar Numbers:"));
    chkPageNumbers->setText(tr("Show Page Numbers:"));
    groupBox_2->setTitle(tr("Size"));
    // on_comboSize_activated relies on these positions: 1 is portrait and 2 is landscape.
    comboSize->setItemText(0, tr("-"));
    comboSize->setItemText(1, tr("A4 (portrait)"));
    comboSize->setItemText(2, tr("A4 (landscape)"));
    groupBox->setTitle(tr("Margins"));
    for (QDoubleSpinBox *spin :
         {spinTitleHeight, spinWidth, spinHeight, spinTop, spinBottom, spinLeft, spinRight})
        spin->setSuffix(tr("cm"));
    for (const auto &label : qAsConst(labelTexts))
        label.first->setText(tr(label.second));
}

void PageLayoutDialog::relabelButtons()
{
    relabel(buttonBox, tr("OK"), tr("Cancel"));
}

// activated comes from a choice by the user, even of the entry already shown, so a preset can be
// applied again after the sizes were edited. Entry 0 changes nothing. Margins and title height
// stay as they are, and OK checks them against the new size.
void PageLayoutDialog::on_comboSize_activated(int index)
{
    if (index == 1) {
        spinWidth->setValue(21);
        spinHeight->setValue(29.7);
    } else if (index == 2) {
        spinWidth->setValue(29.7);
        spinHeight->setValue(21);
    }
}

// Turns down an OK. It calls neither accept nor reject, so the dialog stays open with the entries
// as typed. The tab is switched before the focus is set because the field may be on the hidden
// page.
void PageLayoutDialog::refuse(const QString &text, int tab, QWidget *field)
{
    MessageReporter::warning(this, text);
    tabWidget->setCurrentIndex(tab);
    field->setFocus(Qt::OtherFocusReason);
    accepted = false;
}

void PageLayoutDialog::on_buttonBox_clicked(QAbstractButton *button)
{
    if (buttonBox->buttonRole(button) != QDialogButtonBox::AcceptRole) {
        accepted = false;
        reject();
        return;
    }
    // Both checks compare centimetres as entered, so the scale plays no part. Equality is refused
    // too, since no room would be left: side margins of 10.5 and 10.5 fail on a width of 21.
    if (spinTitleHeight->value() + spinTop->value() + spinBottom->value() >= spinHeight->value()) {
        refuse(tr("The title space cannot be larger than the page height."), 0, spinTitleHeight);
        return;
    }
    if (spinLeft->value() + spinRight->value() >= spinWidth->value()) {
        refuse(tr("Page margins cannot be larger than the page's dimensions."), 1, spinWidth);
        return;
    }
    // The scale comes first because the lengths below are converted with it. It is read back from
    // the float, so that they match the exact value handed out.
    staffScale = float(spinStaffScale->value() * 0.01);
    const double scale = double(staffScale);
    pageWidth = cmToUnits(spinWidth->value(), scale);
    pageHeight = cmToUnits(spinHeight->value(), scale);
    topMargin = cmToUnits(spinTop->value(), scale);
    bottomMargin = cmToUnits(spinBottom->value(), scale);
    leftMargin = cmToUnits(spinLeft->value(), scale);
    rightMargin = cmToUnits(spinRight->value(), scale);
    titleHeight = cmToUnits(spinTitleHeight->value(), scale);
    showTitle = checkTitle->isChecked();
    showSubtitle = checkSubtitle->isChecked();
    showComposer = checkComposer->isChecked();
    showLyricist = checkLyricist->isChecked();
    showMaqam = checkMaqam->isChecked();
    showUsul = checkUsul->isChecked();
    showBarNumbers = chkBarNumbers->isChecked();
    showPageNumbers = chkPageNumbers->isChecked();
    extraPages = int(spinExtraPages->value());
    // Set before accept(), like the fields, so that code run by the closing of the dialog sees the
    // final values.
    accepted = true;
    accept();
}
