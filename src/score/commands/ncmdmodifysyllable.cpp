#include "score/commands/ncmdmodifysyllable.h"

#include <QCoreApplication>

#include "score/items/nsyllable.h"

namespace NObjects {

// Switches a text item between two strings while keeping its string history in step. Passing
// applied as false makes the first redo, the one a push triggers, do nothing but set the flag.
NCmdModifySyllable::NCmdModifySyllable(NPaper *paper, NSyllable *item, const QString &oldText,
                                       const QString &newText, bool applied)
    : paper(paper), item(item), oldText(oldText), newText(newText), applied(applied)
{
    setText(QCoreApplication::translate("NSyllable", "Edit Text"));
}

NCmdModifySyllable::~NCmdModifySyllable() = default;

void NCmdModifySyllable::redo()
{
    if (!applied) {
        applied = true;
        return;
    }
    item->setPlainText(newText, true);
    item->appendString(newText);
}

void NCmdModifySyllable::undo()
{
    item->setPlainText(oldText, true);
    // Drops the entry for newText, which redo or the item's own typing added.
    item->takeLastString();
    applied = true;
}

} // namespace NObjects
