/*
 * Writes the paper's flow value directly, the new one on redo and the one read at construction on
 * undo; no other call is made on the paper.
 */
#include "score/commands/ncmdchangescoreflowtype.h"

#include <QCoreApplication>

#include "score/npaper.h"

namespace NObjects {

NCmdChangeScoreFlowType::NCmdChangeScoreFlowType(NPaper *paper, int flow)
    : paper(paper), oldFlow(paper->flow), newFlow(flow)
{
    setText(QCoreApplication::translate("NPaper", "Change Score Flow"));
}

NCmdChangeScoreFlowType::~NCmdChangeScoreFlowType() = default;

void NCmdChangeScoreFlowType::redo()
{
    paper->flow = newFlow;
}

void NCmdChangeScoreFlowType::undo()
{
    paper->flow = oldFlow;
}

} // namespace NObjects
