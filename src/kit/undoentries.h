#pragma once

#include <QPointer>

class QAction;
class QMenu;
class QObject;
class QString;
class QUndoStack;

// Makes the Undo and Redo entries of `stack` as children of `owner`, which
// takes them along when it goes, and puts them with a separator after them
// before `before` in `menu`. The entries the three pointers held go first,
// so a window calls it again for a new stack or a new language; the texts
// come translated in the window's own context.
void placeUndoEntries(QUndoStack &stack, QObject *owner, const QString &undoText, const QString &redoText,
                      QMenu *menu, QAction *before, QPointer<QAction> &undo, QPointer<QAction> &redo,
                      QPointer<QAction> &separator);
