#pragma once

#include "dialogs/sheetdialog.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QTabWidget;

// Edits a score's page set-up. Lengths come in and go out in scene units;
// the dialog shows them in centimetres at the staff scale (one centimetre
// is 43.5 / scale units). OK checks that the title and margins fit the
// paper before it hands the values back.
class PageLayoutDialog : public SheetDialog
{
    Q_OBJECT

public:
    PageLayoutDialog(float pageWidth, float pageHeight, float topMargin, float bottomMargin, float leftMargin,
                     float rightMargin, float titleHeight, bool showTitle, bool showSubtitle,
                     bool showComposer, bool showLyricist, bool showMaqam, bool showUsul, float staffScale,
                     int extraPages, bool showBarNumbers, bool showPageNumbers, QWidget *parent, int tab);

    // Centimetres of a length in scene units at a staff scale, and back.
    static float unitsToCm(float units, float staffScale);
    static float cmToUnits(double cm, double staffScale);

    float pageWidth, pageHeight;
    float topMargin, bottomMargin, leftMargin, rightMargin;
    float titleHeight;
    bool showTitle, showSubtitle, showComposer, showLyricist, showMaqam, showUsul;
    float staffScale;
    int extraPages;
    bool showBarNumbers, showPageNumbers;
    bool accepted = false;

    QTabWidget *tabWidget;
    QGroupBox *groupBox_3;
    QDoubleSpinBox *spinTitleHeight;
    QCheckBox *checkTitle, *checkSubtitle, *checkComposer, *checkLyricist, *checkMaqam, *checkUsul;
    QDoubleSpinBox *spinStaffScale;
    QDoubleSpinBox *spinExtraPages;
    QCheckBox *chkBarNumbers, *chkPageNumbers;
    QGroupBox *groupBox_2;
    QComboBox *comboSize;
    QDoubleSpinBox *spinWidth, *spinHeight;
    QGroupBox *groupBox;
    QDoubleSpinBox *spinTop, *spinBottom, *spinLeft, *spinRight;
    QDialogButtonBox *buttonBox;

public slots:
    void on_comboSize_activated(int index);
    void on_buttonBox_clicked(QAbstractButton *button);

private:
    void setupUi();
    void retranslateUi() override;
    void relabelButtons() override;
    void refuse(const QString &text, int tab, QWidget *field);
    QList<QPair<QLabel *, const char *>> labelTexts;
};
