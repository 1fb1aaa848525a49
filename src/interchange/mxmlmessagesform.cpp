/*
 * Builds the widgets of the message dialog in code: a grid with the file line on top, a fixed gap
 * below it, and a nested form layout holding the table above the button box. The widgets are
 * children of the dialog, which deletes them; the pointers kept here only give access to them. The
 * texts are set last, by retranslateUi(), once the table and its columns exist.
 */
#include "interchange/mxmlmessagesform.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QTableWidget>

void Ui_mxmlMessages::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("mxmlMessages"));
    dialog->resize(763, 465);
    auto *gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    // Plain text keeps a file name with characters such as "<" or "&" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setText(QStringLiteral("."));
    gridLayout->addWidget(label, 0, 0);
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);

    auto *formLayout_2 = new QFormLayout();
    formLayout_2->setObjectName(QStringLiteral("formLayout_2"));
    formLayout_2->setSizeConstraint(QLayout::SetMaximumSize);
    formLayout_2->setLabelAlignment(Qt::AlignCenter);
    formLayout_2->setFormAlignment(Qt::AlignCenter);
    tableWidget = new QTableWidget(dialog);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    // The five columns have to exist before the header labels are set, as labels go only to
    // columns that are there.
    tableWidget->setColumnCount(5);
    tableWidget->setFrameShape(QFrame::Box);
    tableWidget->setFrameShadow(QFrame::Sunken);
    tableWidget->setLineWidth(0);
    tableWidget->setMidLineWidth(0);
    tableWidget->setShowGrid(true);
    tableWidget->setGridStyle(Qt::SolidLine);
    formLayout_2->setWidget(0, QFormLayout::SpanningRole, tableWidget);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok);
    formLayout_2->setWidget(1, QFormLayout::SpanningRole, buttonBox);
    gridLayout->addLayout(formLayout_2, 2, 0);

    retranslateUi(dialog);
    // Ok has the accept role, so pressing it closes the dialog as accepted.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void Ui_mxmlMessages::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(tr("Errors and Warnings"));
    tableWidget->setHorizontalHeaderLabels(
        {tr("Module"), tr("Type"), tr("idx_map"), tr("Message"), tr("Line")});
}
