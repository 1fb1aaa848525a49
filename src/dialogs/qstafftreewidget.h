#pragma once

#include <QTreeWidget>

// The staff dialog's tree of groups (top level) and staves (their
// children). A drop reorders the dialog's list itself and has the dialog
// rebuild the tree from it; the tree never moves its own entries.
class QStaffTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit QStaffTreeWidget(QWidget *parent = nullptr);

    // Item data role that marks a group's entry (true) or a staff's (false).
    static constexpr int GroupRole = Qt::UserRole + 1;

    // Moves the entry `source` onto the entry `target` (null: below all
    // entries) in the dialog's list; false when nothing moved.
    bool moveEntry(QTreeWidgetItem *source, QTreeWidgetItem *target);

protected:
    void dropEvent(QDropEvent *event) override;
};
