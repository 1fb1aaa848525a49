/*
 * Remembers the clef's type and line before the change and sets both in either direction.
 */
#include "score/commands/ncmdchangeclef.h"

#include <QCoreApplication>

#include "score/items/nbar.h"

namespace NObjects {

NCmdChangeClef::NCmdChangeClef(NPaper *paper, NBar *bar, int clefType, int clefLine, bool useDefaultLine)
    : paper(paper), bar(bar), oldType(bar->clefType), newType(clefType), oldLine(bar->clefLine),
      newLine(clefLine), useDefaultLine(useDefaultLine)
{
    setText(QCoreApplication::translate("NBar", "Change Clef"));
}

NCmdChangeClef::~NCmdChangeClef() = default;

void NCmdChangeClef::redo()
{
    bar->setClefType(newType, true);
    bar->setClefLine(newLine, useDefaultLine, true);
}

void NCmdChangeClef::undo()
{
    bar->setClefType(oldType, true);
    // Undo passes false whatever the command was given, so the remembered line returns and not the
    // default one.
    bar->setClefLine(oldLine, false, true);
}

} // namespace NObjects
