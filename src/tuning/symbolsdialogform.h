/*
 * Holds the pointers to the widgets of the accidental editor, with setupUi to create them and
 * retranslateUi to set their texts. No constructor clears the pointers, so setupUi must run before
 * any of them is read.
 */
#pragma once

class AccidentalListWidget;
class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// The widgets of the accidental symbols editor, built by hand in the shape
// a designer form would have.
class Ui_SymbolsDialog
{
public:
    QTabWidget *tabWidget;
    QWidget *tabAccd;
    AccidentalListWidget *listAccidentals;
    QWidget *accidentalEditors;
    QLabel *labelName;
    QLineEdit *editAccdName;
    QLabel *labelValue;
    QDoubleSpinBox *spinAccdValue;
    QLabel *labelScale;
    QDoubleSpinBox *spinAccdScale;
    QLabel *label_4;
    QGraphicsView *viewAccdSymbol;
    QWidget *accidentalAcquirers;
    QLabel *label_6;
    QPushButton *btnAccdAcquireFont;
    QPushButton *btnAccdAcquireSVG;
    QPushButton *btnAccdReset;
    QPushButton *btnAccdAdd;
    QPushButton *btnAccdRemove;
    QPushButton *btnAccdDuplicate;
    QPushButton *btnAccdImport;
    QPushButton *btnAccdExport;
    QLabel *label_5;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog);
    // Needs the widgets from setupUi, which calls it once itself; later calls renew the texts.
    void retranslateUi(QDialog *dialog);
};
