#pragma once

#include <QCoreApplication>
#include <QList>

class QDialog;
class QFrame;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSplitter;
class QTableView;

// The usul dialog's widgets, laid out by hand: the control panel, the usul
// list with its search line, the preview above the works list, and the
// Transfer and Cancel buttons.
class Ui_UsulDialog
{
    Q_DECLARE_TR_FUNCTIONS(UsulDialog)

public:
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);

    QGroupBox *groupBox = nullptr;
    QPushButton *pbPlayPause = nullptr;
    QPushButton *pbStop = nullptr;
    QPushButton *pbVelveleli = nullptr;
    QPushButton *pbTekrar = nullptr;
    QPushButton *pbSus = nullptr;
    QPushButton *pbRenkli = nullptr;
    QPushButton *pbEnst = nullptr;
    QPushButton *pbBar = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QLabel *lblTempo = nullptr;
    QPushButton *pbTempoDecrease = nullptr;
    QSlider *hsliderTempo = nullptr;
    QPushButton *pbTempoIncrease = nullptr;
    QGroupBox *gboxDivisions = nullptr;
    QLabel *lblMertebe = nullptr;
    QList<QPushButton *> levelButtons; // "pb0" to "pb4"
    QLabel *lblSearch = nullptr;
    QLineEdit *lineEdit = nullptr;
    QTableView *tableView_u = nullptr;
    QSplitter *splitter = nullptr;
    QGraphicsView *graphicsView = nullptr;
    QTableView *tableView_e = nullptr;
    QPushButton *pbTransfer = nullptr;
    QPushButton *pbCancel = nullptr;
};
