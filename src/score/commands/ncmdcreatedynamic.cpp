/*
 * Creates a dynamic at construction and hands it to the shared spanner-ends command with null as
 * its old ends, the state undo returns to. The type and the flags are set once on the item, in the
 * constructor.
 */
#include "score/commands/ncmdcreatedynamic.h"

#include <QCoreApplication>

#include "score/items/ndynamic.h"
#include "score/npaper.h"

namespace NObjects {

NCmdCreateDynamic::NCmdCreateDynamic(NPaper *paper, NBarSlot *start, NBarSlot *end, DynamicType type,
                                     bool extendToBarStart, bool extendToBarEnd, bool affectsBothStaves)
    : NSpannerEndsCommand(paper, new NDynamic(paper, paper), start, end, nullptr, nullptr, false,
                          QCoreApplication::translate("NDynamic", "Add Dynamic"), nullptr),
      type(type), extendToBarStart(extendToBarStart), extendToBarEnd(extendToBarEnd),
      affectsBothStaves(affectsBothStaves)
{
    NDynamic *item = dynamic();
    item->setDynamicType(type);
    item->setAffectsBothStaves(affectsBothStaves);
    item->setExtendToBarStart(extendToBarStart);
    item->setExtendToBarEnd(extendToBarEnd);
}

NCmdCreateDynamic::~NCmdCreateDynamic() = default;

// The cast holds because the constructor gave the base an NDynamic as its spanner.
NDynamic *NCmdCreateDynamic::dynamic() const
{
    return static_cast<NDynamic *>(spanner);
}

} // namespace NObjects
