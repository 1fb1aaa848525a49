/*
 * Holds the pointers to the archive window's widgets, null from the start so that one not yet
 * created can be told apart.
 */
#pragma once

#include <QCoreApplication>

class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QTableView;
class QWidget;

// The archive window's widgets, laid out by hand.
class Ui_Archive
{
    // Gives the class its own tr() in the context "Archive", the context under which
    // archiveindex.cpp looks up its messages too.
    Q_DECLARE_TR_FUNCTIONS(Archive)

public:
    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);

    QWidget *centralwidget = nullptr;
    QFrame *frame = nullptr;
    QLabel *lblFilter = nullptr;
    QLineEdit *leFilter = nullptr;
    QLabel *lblRecordCount = nullptr;
    QCheckBox *cbAllColumns = nullptr;
    QFrame *frame_2 = nullptr;
    QTableView *tvScore = nullptr;
    QLabel *lblFileName = nullptr;
    QLineEdit *lePath = nullptr;
    QPushButton *pbtnOpenSourceDir = nullptr;
    QPushButton *pbtnUpdate = nullptr;
    QPushButton *pbtnHelp = nullptr;
    QProgressBar *progressBar = nullptr;
};
