/*
 * Stores identifiers and not tunings, so undo gives the bar its former identifier, whatever that
 * tuning then contains.
 */
#include "score/commands/ncmdchangekeysignature.h"

#include <QCoreApplication>

#include "score/items/nbar.h"

namespace NObjects {

// The old identifier is read here, before redo replaces it.
NCmdChangeKeySignature::NCmdChangeKeySignature(NPaper *paper, NBar *bar, const QUuid &keySignature)
    : paper(paper), bar(bar), newKey(keySignature), oldKey(bar->tuningId)
{
    setText(QCoreApplication::translate("NBar", "Change Key Signature"));
}

NCmdChangeKeySignature::~NCmdChangeKeySignature() = default;

void NCmdChangeKeySignature::redo()
{
    bar->setKeySignature(newKey, true);
}

void NCmdChangeKeySignature::undo()
{
    bar->setKeySignature(oldKey, true);
}

} // namespace NObjects
