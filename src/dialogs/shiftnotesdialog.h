#pragma once

#include <QDialog>

class QDialogButtonBox;
class QEvent;
class QLabel;
class QSpinBox;
class QWidget;

// Asks by how many staff positions (lines and spaces) the selected chords'
// notes move: positive upwards, negative downwards. It only collects the
// number; the score moves the notes.
class ShiftNotesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ShiftNotesDialog(QWidget *parent = nullptr);

    // Kept equal to the spin box.
    int amount = 0;

    QLabel *label;
    QLabel *label_2;
    QSpinBox *spinBox;
    QDialogButtonBox *buttonBox;

public slots:
    void on_spinBox_valueChanged(int value);
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
};
