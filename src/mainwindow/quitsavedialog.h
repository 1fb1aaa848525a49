#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QListWidget;
class QPushButton;
class SorvanelMain;

// Quit's one question when several scores hold changes: which of them to
// save before every window closes. The caller reads `modifiedCount` before
// running it and `outcome` afterwards.
class QuitSaveDialog : public QDialog
{
    Q_OBJECT

public:
    enum Outcome { Saved = 0, StopQuitting = 1, Discarded = 2 };

    explicit QuitSaveDialog(QWidget *parent = nullptr);

    // The modified score windows, in the order of the list's rows.
    QList<QPointer<SorvanelMain>> windows;
    unsigned int modifiedCount = 0;
    int outcome = StopQuitting;

    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QListWidget *listFilename = nullptr;
    QPushButton *btnDontSave = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnSave = nullptr;

public slots:
    void on_btnCancel_clicked();
    void on_btnDontSave_clicked();
    void on_btnSave_clicked();
    void on_listFilename_itemSelectionChanged();

private:
    void setupUi();
    void retranslateUi();
    // Gives up the changes of every listed window that is still open.
    void clearModifiedMarks();
};
