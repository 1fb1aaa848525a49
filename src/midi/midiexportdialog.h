#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QEvent;
class QLabel;
class QPushButton;
class QWidget;

// Asks how a score goes to a MIDI file: one of the writer's four channel
// and track layouts, and the pitch-bend range of the receiving instrument.
// The caller reads the choices back after exec().
class MidiExportDialog : public QDialog
{
    Q_OBJECT

public:
    MidiExportDialog(QWidget *parent, int mode, float bendRange);

    int mode = 1;
    // Escape closes the dialog as Cancel does: nothing is written.
    bool exportConfirmed = false;
    float bendRange = 200;

    QLabel *label_3;
    QComboBox *comboMode;
    QLabel *labelMode;
    QLabel *label;
    QDoubleSpinBox *spinBendRange;
    QPushButton *btnExport;
    QPushButton *btnCancel;
    QLabel *label_2;

public slots:
    void on_comboMode_currentIndexChanged(int index);
    void on_spinBendRange_valueChanged(double value);
    void on_btnExport_clicked();
    void on_btnCancel_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    QString description(int index) const;
};
