/*
 * Gathers the tuning editor's widget pointers in one plain class, so that the dialog's code can
 * reach each widget by name. The forward declarations are enough for pointers, but a source file
 * that calls a widget's members has to include that widget's Qt header itself. The pointers have
 * no initial values, so each must be assigned before the dialog's code reads it.
 */
#pragma once

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QWidget;

// The widgets of the tuning editor, built in code.
class Ui_TuningDialog
{
public:
    QListWidget *tuningList;
    QTabWidget *tabWidget;
    QLabel *label_2;
    QWidget *widget;
    QPushButton *btnAdd;
    QPushButton *btnRemove;
    QPushButton *btnDuplicate;
    QPushButton *btnImport;
    QPushButton *btnExport;
    QDialogButtonBox *buttonBox;

    QWidget *tabTuning;
    QLabel *labelName;
    QLabel *labelAuthor;
    QLabel *labelComments;
    QLineEdit *editName;
    QLineEdit *editAuthor;
    QPlainTextEdit *editComments;

    QWidget *tabPitch;
    QGroupBox *groupBox_2;
    QGroupBox *groupBox_3;
    QGroupBox *group_PitchEditor;
    QLabel *labelPitchCount;
    QSpinBox *spinPitchCount;
    QLabel *labelStartLevel;
    QSpinBox *spinStartLevel;
    QLabel *labelOctave;
    QDoubleSpinBox *spinOctave;
    QLabel *labelByCents;
    QLineEdit *editTransposeAllCent;
    QPushButton *btnTransposeAllCent;
    QLabel *labelByCommas;
    QLineEdit *editTransposeAllHoldrian;
    QPushButton *btnTransposeAllHoldrian;
    QLabel *labelSelectHint;
    QGraphicsView *viewPitch;
    QLabel *label_18;
    QWidget *widgetPitchEditor;
    QLabel *labelSelectedPitch;
    QLabel *labelFrequency;
    QLabel *labelHz;
    QLabel *labelRelative;
    QLabel *labelFraction;
    QLabel *labelCents;
    QLabel *label_23;
    QLineEdit *editFrequency;
    QLineEdit *editFraction;
    QPushButton *btnFraction;
    QLineEdit *editCent;
    QPushButton *btnCent;

    QWidget *tabKey;
    QGroupBox *groupBox;
    QLabel *labelMinLevel;
    QLabel *labelMaxLevel;
    QLabel *label;
    QGraphicsView *viewKeySig;
    QListWidget *accdList;
    QSpinBox *spinMinLevel;
    QSpinBox *spinMaxLevel;

    QWidget *tabKeyMap;
    // buildKeyMapRows puts combo boxes in column 1 and line edits in column 2. Other methods fetch
    // them with static casts, so a change of columns has to be made in all of them.
    QTableWidget *tableKeyMap;
    // While this is checked, choosing another accidental for a key can also move its level by one.
    QCheckBox *chkAutoAdjustMidiKeyLevel;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};
