#pragma once

#include <QCoreApplication>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QTableWidget;

// The widgets of the Errors and Warnings list, laid out by hand.
class Ui_mxmlMessages
{
    Q_DECLARE_TR_FUNCTIONS(mxmlMessages)

public:
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);

    QLabel *label = nullptr;
    QTableWidget *tableWidget = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
