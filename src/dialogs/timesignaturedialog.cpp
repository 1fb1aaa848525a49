/*
 * Builds the time signature form, checks what was typed and turns the chosen radio button into two
 * texts. The constructor creates the widgets, sets their texts and connects the slot by name. From
 * then on a click in the button box leads to on_buttonBox_clicked, which either stores the texts
 * and closes the dialog or goes through refuse and leaves it open. ask wraps one whole run and
 * hands the texts out only when it ended in acceptance.
 */
#include "dialogs/timesignaturedialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "kit/messagereporter.h"

namespace {
// A beat number may join groups with "+", each group holding a number; a
// beat value is digits only and not zero. Digits of every script count, as
// the dialog's user may type them.
bool numbersOnly(const QString &text, bool plusAllowed)
{
    // split keeps empty parts, so "3++2", "+3" and an empty field each yield an empty group and
    // fail below, while "3+2+2" gives three good ones. Without plusAllowed the whole text is one
    // group, and a "+" in it fails as a non-number.
    const QStringList groups = plusAllowed ? text.split(QLatin1Char('+')) : QStringList{text};
    for (const QString &group : groups) {
        if (group.isEmpty())
            return false;
        for (const QChar c : group)
            if (!c.isNumber())
                return false;
    }
    return true;
}

// True for "0" and "00", but also for an empty text, so numbersOnly has to turn that away first.
// digitValue makes the zeros of other scripts count too.
bool isZero(const QString &digits)
{
    for (const QChar c : digits)
        if (c.digitValue() != 0)
            return false;
    return true;
}
} // namespace

TimeSignatureDialog::TimeSignatureDialog(QWidget *parent)
    : SheetDialog(parent), beatNumber(QStringLiteral("4")), beatValue(QStringLiteral("4"))
{
    // Has to come first: relabelButtons and the focus call below use widgets created here.
    setupUi();
    setFixedSize(461, 180);
    setModal(true);
    relabelButtons();
    editBeatNumber->setFocus(Qt::OtherFocusReason);
}

void TimeSignatureDialog::setupUi()
{
    setObjectName(QStringLiteral("TimeSignatureDialog"));
    auto *grid = new QGridLayout(this);

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(label, 0, 0, 1, 5);

    radioCommon = new QRadioButton(this);
    radioCommon->setObjectName(QStringLiteral("radioCommon"));
    radioCommon->setIcon(QIcon(QStringLiteral(":/pix/img/commontime.png")));
    radioCommon->setIconSize(QSize(48, 48));
    grid->addWidget(radioCommon, 1, 0, 2, 1);

    radioCut = new QRadioButton(this);
    radioCut->setObjectName(QStringLiteral("radioCut"));
    radioCut->setIcon(QIcon(QStringLiteral(":/pix/img/cuttime.png")));
    radioCut->setIconSize(QSize(48, 48));
    grid->addWidget(radioCut, 1, 1, 2, 1);

    radioCustom = new QRadioButton(this);
    radioCustom->setObjectName(QStringLiteral("radioCustom"));
    // The typed fraction is the starting choice, matching the focus on its upper field.
    radioCustom->setChecked(true);
    grid->addWidget(radioCustom, 1, 2, 2, 1);

    // The two fields stacked with the fraction bar between them.
    auto *fraction = new QVBoxLayout;
    editBeatNumber = new QLineEdit(this);
    editBeatNumber->setObjectName(QStringLiteral("editBeatNumber"));
    editBeatNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(2);
    editBeatValue = new QLineEdit(this);
    editBeatValue->setObjectName(QStringLiteral("editBeatValue"));
    editBeatValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fraction->addWidget(editBeatNumber);
    fraction->addWidget(line);
    fraction->addWidget(editBeatValue);
    grid->addLayout(fraction, 1, 3, 2, 1);

    radioNone = new QRadioButton(this);
    radioNone->setObjectName(QStringLiteral("radioNone"));
    grid->addWidget(radioNone, 1, 4, 2, 1);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // connectSlotsByName pairs this object name with on_buttonBox_clicked; changing only one of
    // them would leave both buttons without effect.
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttonBox, 3, 0, 1, 5);

    // Keeps the four choices exclusive, which lets the last branch of on_buttonBox_clicked take
    // the custom fraction for granted.
    auto *group = new QButtonGroup(this);
    group->addButton(radioCommon);
    group->addButton(radioCut);
    group->addButton(radioCustom);
    group->addButton(radioNone);

    // Each call puts its second widget right after its first, so the calls must follow the order
    // of the chain.
    setTabOrder(editBeatNumber, editBeatValue);
    setTabOrder(editBeatValue, radioCommon);
    setTabOrder(radioCommon, radioCut);
    setTabOrder(radioCut, buttonBox);
    setTabOrder(buttonBox, radioCustom);
    setTabOrder(radioCustom, radioNone);

    retranslateUi();
    // Only the click decides how the dialog ends; the box's own accepted
    // and rejected signals stay unconnected.
    QMetaObject::connectSlotsByName(this);
}

// Needs the widgets to exist. It also writes 4 into both fields, which is where they get their
// starting content.
void TimeSignatureDialog::retranslateUi()
{
    setWindowTitle(tr("Time Signature"));
    label->setText(tr("Choose a time signature:"));
    editBeatNumber->setText(QStringLiteral("4"));
    editBeatValue->setText(QStringLiteral("4"));
    radioNone->setText(tr("No Time Signature"));
}

void TimeSignatureDialog::relabelButtons()
{
    relabel(buttonBox, tr("Change"), tr("Cancel"));
}

// Leaves the dialog open with the typed text and the stored beat texts unchanged, so the user can
// correct the entry and click again.
void TimeSignatureDialog::refuse(const QString &text, QLineEdit *field)
{
    MessageReporter::warning(this, text);
    field->setFocus(Qt::OtherFocusReason);
    changeAccepted = false;
}

void TimeSignatureDialog::on_buttonBox_clicked(QAbstractButton *button)
{
    // Whatever lacks the accept role counts as a cancel.
    if (buttonBox->buttonRole(button) != QDialogButtonBox::AcceptRole) {
        changeAccepted = false;
        reject();
        return;
    }
    if (radioCommon->isChecked()) {
        beatNumber = QStringLiteral("0");
        beatValue = QStringLiteral("4");
    } else if (radioCut->isChecked()) {
        beatNumber = QStringLiteral("0");
        beatValue = QStringLiteral("2");
    } else if (radioNone->isChecked()) {
        beatNumber = QStringLiteral("0");
        beatValue = QStringLiteral("0");
    } else {
        // Both fields are checked before either is stored, so a refusal never leaves a
        // half-updated pair. "3+2+2" over "8" passes; "3+" fails here, and a value of "0" or "4+4"
        // fails at the next check.
        if (!numbersOnly(editBeatNumber->text(), true)) {
            refuse(tr("Enter numbers and the plus sign only."), editBeatNumber);
            return;
        }
        if (!numbersOnly(editBeatValue->text(), false) || isZero(editBeatValue->text())) {
            refuse(tr("Enter numbers only."), editBeatValue);
            return;
        }
        beatNumber = editBeatNumber->text();
        beatValue = editBeatValue->text();
    }
    changeAccepted = true;
    accept();
}

bool TimeSignatureDialog::ask(QWidget *parent, QString *beatNumber, QString *beatValue)
{
    // exec blocks until the dialog closes. On a cancel the caller's two strings keep what they
    // held; on acceptance both pointers are written without a null check.
    TimeSignatureDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *beatNumber = dialog.beatNumber;
    *beatValue = dialog.beatValue;
    return true;
}
