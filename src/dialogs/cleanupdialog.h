#pragma once

#include "dialogs/sheetdialog.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;

// Asks which kinds of unused items to remove from a score: accidental
// symbols, tunings or both. It only collects the choice.
class CleanUpDialog : public SheetDialog
{
    Q_OBJECT

public:
    CleanUpDialog(bool accidentals, bool tunings, QWidget *parent = nullptr);

    // Kept equal to the check boxes.
    bool accidentals;
    bool tunings;

    QLabel *label_3;
    QLabel *label;
    QCheckBox *checkAccidentals;
    QCheckBox *checkTuning;
    QLabel *label_2;
    QDialogButtonBox *buttonBox;

public slots:
    void on_checkAccidentals_toggled(bool checked);
    void on_checkTuning_toggled(bool checked);
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    void setupUi();
    void retranslateUi() override;
    void relabelButtons() override;
};
