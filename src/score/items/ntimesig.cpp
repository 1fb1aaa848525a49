/*
 * The setters store the signature's texts and its list separately, without checking one against
 * the other or asking for a repaint.
 */
#include "score/items/ntimesig.h"

namespace NObjects {

NTimeSig::NTimeSig(NPaper *paper, QGraphicsItem *parent) : QGraphicsItem(parent), paper(paper)
{
    setData(1, 5);
    setCacheMode(NoCache);
}

void NTimeSig::setSignature(const QString &number, const QString &value)
{
    beatNumber = number;
    beatValue = value;
}

void NTimeSig::setSignatureList(const QList<float> &list)
{
    timeSigList = list;
}

} // namespace NObjects
