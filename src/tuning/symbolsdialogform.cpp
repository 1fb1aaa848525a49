/*
 * Builds the widgets of the accidental editor and gives them their texts. setupUi creates the list
 * side, the edit side and the button box, then calls retranslateUi, and connects the dialog's
 * slots as its last step. The object names are part of the logic: Qt finds the slots through them,
 * so renaming a widget means renaming its slot as well. The widgets that need a current accidental
 * sit in two containers, which SymbolsDialog switches as a whole, apart from three list buttons it
 * switches one by one.
 */
#include "tuning/symbolsdialogform.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "kit/namedwidget.h"
#include "score/pitch.h"
#include "score/textlimit.h"
#include "tuning/accidentallistwidget.h"

void Ui_SymbolsDialog::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("SymbolsDialog"));
    dialog->resize(780, 521);
    dialog->setSizeGripEnabled(true);
    auto *outer = new QVBoxLayout(dialog);

    tabWidget = namedWidget<QTabWidget>(dialog, "tabWidget");
    // Created without a parent; addTab makes it a child of the tab widget. The empty tab title is
    // filled in by retranslateUi.
    tabAccd = namedWidget<QWidget>(nullptr, "tabAccd");
    tabWidget->addTab(tabAccd, QString());
    outer->addWidget(tabWidget);
    auto *page = new QHBoxLayout(tabAccd);

    // The list with the buttons that change it.
    auto *listSide = new QVBoxLayout;
    listAccidentals = namedWidget<AccidentalListWidget>(tabAccd, "listAccidentals");
    // Names are changed in the name field only. An edit in the list itself would act on the label,
    // which also holds the value.
    listAccidentals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Items can be dragged and dropped. SymbolsDialog::moveAccidental carries a drop over to the
    // vector, which holds the real order.
    listAccidentals->setDragDropMode(QAbstractItemView::DragDrop);
    listAccidentals->setDropIndicatorShown(false);
    // SymbolsDialog reads this size when it draws the icons, so a change here changes the pictures
    // as well.
    listAccidentals->setIconSize(QSize(24, 24));
    // Lets the view measure one item and use that size for the rest, which holds because the items
    // share one icon size and a single line of text.
    listAccidentals->setUniformItemSizes(true);
    listSide->addWidget(listAccidentals);
    auto *listButtons = new QGridLayout;
    btnAccdAdd = namedWidget<QPushButton>(tabAccd, "btnAccdAdd");
    btnAccdRemove = namedWidget<QPushButton>(tabAccd, "btnAccdRemove");
    btnAccdDuplicate = namedWidget<QPushButton>(tabAccd, "btnAccdDuplicate");
    btnAccdImport = namedWidget<QPushButton>(tabAccd, "btnAccdImport");
    btnAccdExport = namedWidget<QPushButton>(tabAccd, "btnAccdExport");
    // These three act on the current accidental and there is none yet.
    // SymbolsDialog::setEditingEnabled turns them on and off later.
    btnAccdRemove->setEnabled(false);
    btnAccdDuplicate->setEnabled(false);
    btnAccdExport->setEnabled(false);
    listButtons->addWidget(btnAccdAdd, 0, 0);
    listButtons->addWidget(btnAccdRemove, 0, 1);
    listButtons->addWidget(btnAccdDuplicate, 0, 2);
    listButtons->addWidget(btnAccdImport, 1, 0);
    listButtons->addWidget(btnAccdExport, 1, 1);
    listSide->addLayout(listButtons);
    label_5 = namedWidget<QLabel>(tabAccd, "label_5");
    label_5->setWordWrap(true);
    listSide->addWidget(label_5);
    // Both sides get a stretch of 1, so they share the extra width equally.
    page->addLayout(listSide, 1);

    // The fields and the preview of the accidental under edit.
    auto *editSide = new QVBoxLayout;
    // The parent of the fields and the preview: disabling it disables them all without a call for
    // each.
    accidentalEditors = namedWidget<QWidget>(tabAccd, "accidentalEditors");
    accidentalEditors->setMinimumWidth(300);
    auto *editors = new QVBoxLayout(accidentalEditors);
    editors->setContentsMargins(0, 0, 0, 0);
    auto *fields = new QFormLayout;
    labelName = namedWidget<QLabel>(accidentalEditors, "labelName");
    editAccdName = namedWidget<QLineEdit>(accidentalEditors, "editAccdName");
    TextLimit::hold(editAccdName);
    fields->addRow(labelName, editAccdName);
    labelValue = namedWidget<QLabel>(accidentalEditors, "labelValue");
    spinAccdValue = namedWidget<QDoubleSpinBox>(accidentalEditors, "spinAccdValue");
    // One octave down to one octave up. A stored value beyond that shows as the nearest limit, and
    // the dialog blocks the signal while it fills the field, so the stored value survives.
    spinAccdValue->setRange(-Pitch::centsPerOctave, Pitch::centsPerOctave);
    spinAccdValue->setDecimals(6);
    spinAccdValue->setSingleStep(0.1);
    fields->addRow(labelValue, spinAccdValue);
    labelScale = namedWidget<QLabel>(accidentalEditors, "labelScale");
    spinAccdScale = namedWidget<QDoubleSpinBox>(accidentalEditors, "spinAccdScale");
    // In percent, and tied to smallestScale and largestScale in the dialog: 0.01 % is 0.0001 and
    // 1000 % is 10. Change them together. The lower limit is also the smallest number two decimals
    // can hold; 0.001 would be rounded to 0.
    spinAccdScale->setRange(0.01, 1000);
    spinAccdScale->setDecimals(2);
    spinAccdScale->setSingleStep(1);
    // Runs before the slots are connected, so it does not reach on_spinAccdScale_valueChanged.
    spinAccdScale->setValue(100);
    fields->addRow(labelScale, spinAccdScale);
    editors->addLayout(fields);
    label_4 = namedWidget<QLabel>(accidentalEditors, "label_4");
    label_4->setWordWrap(true);
    editors->addWidget(label_4);
    viewAccdSymbol = namedWidget<QGraphicsView>(accidentalEditors, "viewAccdSymbol");
    viewAccdSymbol->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                   QPainter::SmoothPixmapTransform);
    // The only stretch in this column, so the preview takes the height that the fields leave.
    editors->addWidget(viewAccdSymbol, 1);
    editSide->addWidget(accidentalEditors, 1);

    // A second container, for the buttons that change the picture, so they can be disabled
    // together like the fields.
    accidentalAcquirers = namedWidget<QWidget>(tabAccd, "accidentalAcquirers");
    auto *acquirers = new QVBoxLayout(accidentalAcquirers);
    acquirers->setContentsMargins(0, 0, 0, 0);
    label_6 = namedWidget<QLabel>(accidentalAcquirers, "label_6");
    label_6->setWordWrap(true);
    acquirers->addWidget(label_6);
    auto *pictureButtons = new QHBoxLayout;
    btnAccdAcquireFont = namedWidget<QPushButton>(accidentalAcquirers, "btnAccdAcquireFont");
    btnAccdAcquireFont->setFixedSize(120, 32);
    btnAccdAcquireSVG = namedWidget<QPushButton>(accidentalAcquirers, "btnAccdAcquireSVG");
    btnAccdReset = namedWidget<QPushButton>(accidentalAcquirers, "btnAccdReset");
    pictureButtons->addWidget(btnAccdAcquireFont);
    pictureButtons->addWidget(btnAccdAcquireSVG);
    pictureButtons->addWidget(btnAccdReset);
    acquirers->addLayout(pictureButtons);
    editSide->addWidget(accidentalAcquirers);
    page->addLayout(editSide, 1);

    // SymbolsDialog sets the texts of OK and Cancel in its constructor, so retranslateUi leaves
    // them alone.
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // Needed for on_buttonBox_accepted and on_buttonBox_rejected. No other connection leads from
    // these buttons to the dialog's result.
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttonBox);

    retranslateUi(dialog);
    // Looks through the dialog's children for names that match its slots: a click on "btnAccdAdd"
    // goes to on_btnAccdAdd_clicked. It has to follow the creation of the widgets, as a child
    // added later would not be connected.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets texts only, no values or enabled states, so it can run again at any time after setupUi.
// SymbolsDialog calls it when the language changes. The context "SymbolsDialog" is the one tr()
// uses in that class, which keeps the dialog's translations in one place.
void Ui_SymbolsDialog::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("SymbolsDialog", "Symbols"));
    tabWidget->setTabText(tabWidget->indexOf(tabAccd),
                          QCoreApplication::translate("SymbolsDialog", "Accidentals"));
    labelName->setText(QCoreApplication::translate("SymbolsDialog", "Name:"));
    labelValue->setText(QCoreApplication::translate("SymbolsDialog", "Value:"));
    // A suffix is only displayed; value() still returns the bare number.
    spinAccdValue->setSuffix(QCoreApplication::translate("SymbolsDialog", "c"));
    labelScale->setText(QCoreApplication::translate("SymbolsDialog", "Scale:"));
    spinAccdScale->setSuffix(QCoreApplication::translate("SymbolsDialog", "%"));
    label_4->setText(QCoreApplication::translate(
        "SymbolsDialog", "Accidentals with a value of 0 cents act as natural signs."));
    label_6->setText(QCoreApplication::translate("SymbolsDialog",
                                                 "Drag an accidental to fine-tune its vertical position. "
                                                 "Drag from its corner to adjust its scale."));
    btnAccdAcquireFont->setText(QCoreApplication::translate("SymbolsDialog", "Acquire from Font..."));
    btnAccdAcquireSVG->setText(QCoreApplication::translate("SymbolsDialog", "Acquire from SVG..."));
    btnAccdReset->setText(QCoreApplication::translate("SymbolsDialog", "Reset"));
    btnAccdAdd->setText(QCoreApplication::translate("SymbolsDialog", "Add"));
    btnAccdRemove->setText(QCoreApplication::translate("SymbolsDialog", "Remove"));
    btnAccdDuplicate->setText(QCoreApplication::translate("SymbolsDialog", "Duplicate"));
    btnAccdImport->setText(QCoreApplication::translate("SymbolsDialog", "Import..."));
    btnAccdExport->setText(QCoreApplication::translate("SymbolsDialog", "Export..."));
    label_5->setText(QCoreApplication::translate("SymbolsDialog",
                                                 "Drag accidentals to change their order in the toolstrip."));
}
