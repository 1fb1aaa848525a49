/*
 * Turns a drop in the staff tree into a change of the staff dialog's list of groups. dropEvent
 * finds the entries concerned, moveEntry moves the record in the list, and the dialog then builds
 * the tree anew from it. Tree positions serve as list indexes, so both must agree when a move
 * starts.
 */
#include "dialogs/qstafftreewidget.h"

#include <QDropEvent>

#include "dialogs/staffdialog.h"
#include "score/staffgrouprecord.h"

QStaffTreeWidget::QStaffTreeWidget(QWidget *parent) : QTreeWidget(parent) {}

bool QStaffTreeWidget::moveEntry(QTreeWidgetItem *source, QTreeWidgetItem *target)
{
    auto *dialog = qobject_cast<StaffDialog *>(window());
    // Outside a StaffDialog there is no list to work on, so nothing moves.
    if (!dialog || !source || source == target)
        return false;
    QVector<StaffGroupRecord> &groups = *dialog->groups;
    const bool sourceIsGroup = source->data(0, GroupRole).toBool();
    const bool targetIsGroup = target && target->data(0, GroupRole).toBool();
    if (sourceIsGroup) {
        const int s = indexOfTopLevelItem(source);
        if (target && !targetIsGroup) {
            dialog->rebuildTree(-1, -1);
            return false;
        }
        const StaffGroupRecord moved = groups.at(s);
        if (target) {
            const int t = indexOfTopLevelItem(target);
            // The copy goes in first, then the old record is removed, one place further on if the
            // copy landed before it. With A B C, moving A onto C gives A B C A, then B C A; moving
            // C onto A gives C A B C, then C A B.
            groups.insert(s < t ? t + 1 : t, moved);
            groups.remove(s < t ? s : s + 1);
        } else {
            groups.append(moved);
            groups.remove(s);
        }
    } else {
        const int gs = indexOfTopLevelItem(source->parent());
        const int ss = source->parent()->indexOfChild(source);
        StaffRecord moved = groups.at(gs).staves.at(ss);
        if (target && !targetIsGroup) {
            const int gt = indexOfTopLevelItem(target->parent());
            const int st = target->parent()->indexOfChild(target);
            // From above the target it lands after it, from below before it.
            const int p = (gs < gt || (gs == gt && ss < st)) ? st + 1 : st;
            moved.groupId = groups.at(gt).id;
            groups[gt].staves.insert(p, moved);
            // Only an insertion earlier in the same group shifts the old record: moving staff 2
            // onto staff 0 puts the copy at 0 and removes index 3.
            groups[gs].staves.remove(gs == gt && p < ss ? ss + 1 : ss);
        } else if (target) {
            const int gt = indexOfTopLevelItem(target);
            moved.groupId = groups.at(gt).id;
            groups[gt].staves.insert(0, moved);
            groups[gs].staves.remove(gs == gt ? ss + 1 : ss);
        } else {
            moved.groupId = groups.last().id;
            groups.last().staves.append(moved);
            groups[gs].staves.remove(ss);
        }
    }
    // This deletes all entries, so source and target must not be used afterwards.
    dialog->rebuildTree(-1, -1);
    return true;
}

void QStaffTreeWidget::dropEvent(QDropEvent *event)
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    if (selected.isEmpty()) {
        event->ignore();
        return;
    }
    QTreeWidgetItem *target = itemAt(event->pos());
    if (moveEntry(selected.first(), target))
        event->accept();
    else
        event->ignore();
}
