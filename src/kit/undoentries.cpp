/*
 * Swaps a menu's Undo and Redo entries for ones tied to the given stack, and can be called
 * repeatedly.
 */
#include "kit/undoentries.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QUndoStack>

void placeUndoEntries(QUndoStack &stack, QObject *owner, const QString &undoText, const QString &redoText,
                      QMenu *menu, QAction *before, QPointer<QAction> &undo, QPointer<QAction> &redo,
                      QPointer<QAction> &separator)
{
    // A QPointer reads null once its action is gone, so a first call deletes nothing.
    delete undo;
    delete redo;
    delete separator;
    undo = stack.createUndoAction(owner, undoText);
    redo = stack.createRedoAction(owner, redoText);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    menu->insertAction(before, undo);
    menu->insertAction(before, redo);
    separator = menu->insertSeparator(before);
}
