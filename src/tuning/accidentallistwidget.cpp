/*
 * Turns a drop into a request to the symbols dialog with the source and target rows.
 */
#include "tuning/accidentallistwidget.h"

#include <QDropEvent>

#include "tuning/symbolsdialog.h"

AccidentalListWidget::AccidentalListWidget(QWidget *parent) : QListWidget(parent) {}

void AccidentalListWidget::dropEvent(QDropEvent *event)
{
    const QList<QListWidgetItem *> selected = selectedItems();
    QListWidgetItem *target = itemAt(event->pos());
    if (selected.isEmpty() || !target || target == selected.first() || !symbolsDialog) {
        event->ignore();
        return;
    }
    // IgnoreAction tells the drag's source that nothing was moved, so the view does not remove the
    // dragged item itself.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    symbolsDialog->moveAccidental(row(selected.first()), row(target));
}
