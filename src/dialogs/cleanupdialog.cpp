/*
 * Shows two check boxes and mirrors them in two public flags for the caller to read. The
 * constructor takes the starting flags, builds the widgets, ticks the boxes to match and labels
 * the buttons. After that, slots connected by object name copy each toggle into its flag. Cancel
 * does not restore the flags, so the dialog's result has to tell whether they count.
 */
#include "dialogs/cleanupdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

CleanUpDialog::CleanUpDialog(bool accidentals, bool tunings, QWidget *parent)
    : SheetDialog(parent), accidentals(accidentals), tunings(tunings)
{
    setupUi();
    setFixedSize(370, 206);
    // The names here mean the constructor's parameters. Ticking a box runs its toggled slot, which
    // stores the same value again; a false argument changes nothing on a new box and emits no
    // signal, but the initialiser list has already set the flag.
    checkAccidentals->setChecked(accidentals);
    checkTuning->setChecked(tunings);
    relabelButtons();
}

void CleanUpDialog::setupUi()
{
    setObjectName(QStringLiteral("CleanUpDialog"));
    auto *grid = new QGridLayout(this);
    label_3 = new QLabel(this);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setPixmap(QPixmap(QStringLiteral(":/pix/img/broom.png")));
    label_3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(label_3, 0, 0, 2, 1);
    auto *column = new QVBoxLayout;
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    column->addWidget(label);
    checkAccidentals = new QCheckBox(this);
    checkAccidentals->setObjectName(QStringLiteral("checkAccidentals"));
    column->addWidget(checkAccidentals);
    checkTuning = new QCheckBox(this);
    checkTuning->setObjectName(QStringLiteral("checkTuning"));
    column->addWidget(checkTuning);
    label_2 = new QLabel(this);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_2->setWordWrap(true);
    column->addWidget(label_2);
    grid->addLayout(column, 0, 1);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttonBox, 2, 0, 1, 2);
    retranslateUi();
    // Pairs slots such as on_checkTuning_toggled with the child of that name, so it must follow
    // the creation and naming of the widgets. Renaming only one side drops the connection without
    // a compile error.
    QMetaObject::connectSlotsByName(this);
}

void CleanUpDialog::retranslateUi()
{
    setWindowTitle(tr("Clean Up Score"));
    label->setText(tr("Select the types of items to clean up:"));
    checkAccidentals->setText(tr("Accidentals"));
    checkTuning->setText(tr("Tunings"));
    label_2->setText(tr("Any unused items from those selected above will be removed from your score."));
}

void CleanUpDialog::relabelButtons()
{
    relabel(buttonBox, tr("Clean Up"), tr("Cancel"));
}

void CleanUpDialog::on_checkAccidentals_toggled(bool checked)
{
    accidentals = checked;
}

void CleanUpDialog::on_checkTuning_toggled(bool checked)
{
    tunings = checked;
}

void CleanUpDialog::on_buttonBox_accepted()
{
    accept();
}

void CleanUpDialog::on_buttonBox_rejected()
{
    reject();
}
