#include "score/items/naccidentalcluster.h"

namespace NObjects {

NAccidentalCluster::NAccidentalCluster(NPaper *paper, QGraphicsItem *parent)
    : QGraphicsItem(parent), paper(paper)
{
    setData(1, 2);
    setCacheMode(NoCache);
}

void NAccidentalCluster::setAccidentals(const QList<LevelAccidental> &list, NBar *, bool isKeySignature)
{
    accidentals = list;
    keySignature = isKeySignature;
    update();
}

} // namespace NObjects
