#pragma once

#include "dialogs/sheetdialog.h"
#include <QGraphicsScene>
#include <QVector>

#include "score/staffgrouprecord.h"

class NStaffPreview;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStaffTreeWidget;
class QTreeWidgetItem;

// Edits the caller's copy of a score's staff groups in place: the groups
// and staves as a tree (drag to reorder), a panel for the selected entry
// and a drawing of the selected staff. OK is offered only while the list
// holds a staff, as a score needs one.
class StaffDialog : public SheetDialog
{
    Q_OBJECT

public:
    StaffDialog(QVector<StaffGroupRecord> *groups, QWidget *parent = nullptr);
    ~StaffDialog() override;

    // Clears the tree, fills it from the list and selects the staff (or the
    // group when `staffToSelect` is negative); -1, -1 selects nothing.
    void rebuildTree(int groupToSelect, int staffToSelect);

    QVector<StaffGroupRecord> *groups;
    int currentGroup = -1;
    int currentStaff = -1;
    NStaffPreview *preview = nullptr;
    QGraphicsScene scene;

    QStaffTreeWidget *treeWidget;
    QWidget *widgetStaff;
    QGroupBox *groupName;
    QLineEdit *editStaffLongName;
    QLineEdit *editStaffShortName;
    QComboBox *comboInst;
    QCheckBox *checkBoxQuiet;
    QGroupBox *groupStaff;
    QSpinBox *spinStaffLines;
    QSpinBox *spinLevelsAbove;
    QSpinBox *spinLevelsBelow;
    QCheckBox *checkDyna;
    QCheckBox *checkThicken;
    QSpinBox *spinThicken;
    QGraphicsView *staffPreview;
    QWidget *widgetGroup;
    QGroupBox *groupName_2;
    QLineEdit *editGroupLongName;
    QLineEdit *editGroupShortName;
    QComboBox *comboGroupLine;
    QPushButton *btnAddGroup;
    QPushButton *btnAddStaff;
    QPushButton *btnRemove;
    QLabel *label_7;
    QDialogButtonBox *buttonBox;

public slots:
    void on_treeWidget_itemSelectionChanged();
    void on_editGroupLongName_textEdited(const QString &text);
    void on_editGroupShortName_textEdited(const QString &text);
    void on_comboGroupLine_activated(int index);
    void on_editStaffLongName_textEdited(const QString &text);
    void on_editStaffShortName_textEdited(const QString &text);
    void on_comboInst_activated(int index);
    void on_checkBoxQuiet_toggled(bool checked);
    void on_checkDyna_toggled(bool checked);
    void on_spinStaffLines_valueChanged(int value);
    void on_spinLevelsAbove_valueChanged(int value);
    void on_spinLevelsBelow_valueChanged(int value);
    void on_checkThicken_toggled(bool checked);
    void on_spinThicken_valueChanged(int value);
    void on_btnAddStaff_clicked();
    void on_btnAddGroup_clicked();
    void on_btnRemove_clicked();

private:
    void setupUi();
    void retranslateUi() override;
    void relabelButtons() override;
    void updatePanels();
    void loadSelection();
    // Raises the levels above to the top line's level.
    void applyLevelsRule();
    StaffRecord *staff();
    StaffGroupRecord *group();
    // A labelled row whose label text is translated again on a language change.
    void addRow(QFormLayout *form, const char *text, QWidget *field);
    // A widget member of the form and the object name its slots know it by.
    template <typename T> struct Named
    {
        T *&widget;
        const char *name;
    };
    // One of the two side panels, for a staff or a group: a column of fixed
    // width whose box holds the long and the short name and a list of
    // `choiceCount` choices. Returns the box's form; the caller adds the
    // rest of the column.
    QFormLayout *addNamePanel(Named<QWidget> panel, Named<QGroupBox> box, Named<QLineEdit> longName,
                              Named<QLineEdit> shortName, Named<QComboBox> choices, int choiceCount,
                              const char *choicesLabel);
    QList<QPair<QLabel *, const char *>> labelTexts;
    bool loading = false;
};
