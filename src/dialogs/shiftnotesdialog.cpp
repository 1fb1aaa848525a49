/*
 * Lets the user enter a number of steps for shifting notes and keeps it in a public field for the
 * caller. The spin box and the button box reach their slots through connectSlotsByName, so object
 * names and slot names must match. A caller reads the amount after the dialog was accepted;
 * cancelling does not set it back.
 */
#include "dialogs/shiftnotesdialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

ShiftNotesDialog::ShiftNotesDialog(QWidget *parent) : QDialog(parent)
{
    setupUi();
    resize(299, 164);
    // The old window type is masked out first, since types are not independent bits: Dialog and
    // Sheet combined would mean Drawer.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Sheet);
    setWindowModality(Qt::WindowModal);
}

void ShiftNotesDialog::setupUi()
{
    setObjectName(QStringLiteral("ShiftNotesDialog"));
    auto *grid = new QGridLayout(this);

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, 2);

    label_2 = new QLabel(this);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label_2, 1, 0);

    spinBox = new QSpinBox(this);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    spinBox->setRange(-99, 99);
    spinBox->setValue(0);
    grid->addWidget(spinBox, 1, 1);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttonBox, 2, 0, 1, 2);

    retranslateUi();
    // The only link to the three slots. An extra connect would run them twice.
    QMetaObject::connectSlotsByName(this);
}

void ShiftNotesDialog::retranslateUi()
{
    setWindowTitle(tr("Shift Notes"));
    label->setText(tr("Positive values shift notes upwards, while negative values shift downwards."));
    label_2->setText(tr("Shift by:"));
}

void ShiftNotesDialog::on_spinBox_valueChanged(int value)
{
    // Follows each change at once, so the amount is current before OK is pressed.
    amount = value;
}

void ShiftNotesDialog::on_buttonBox_accepted()
{
    accept();
}

void ShiftNotesDialog::on_buttonBox_rejected()
{
    reject();
}

void ShiftNotesDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
