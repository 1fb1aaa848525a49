#pragma once

#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>

#include "common/scoreplaces.h"

namespace NObjects {
class NPaper;
class NBeam;
} // namespace NObjects

// What a beam shows on the page: its chords (by their places in the
// score), its bounds and shapes on the page, and where each chord's stem
// meets it. Two pictures compare whether they come from one score or from
// two.
class BeamPicture
{
public:
    BeamPicture(const NObjects::NPaper *paper, const NObjects::NBeam *beam);

    // The first way this picture differs from the other, which `other`
    // names ("its rebuild"); empty when they agree.
    QString firstDifference(const BeamPicture &o, const QString &other) const;

private:
    QList<ScorePlaces::Place> chords;
    QRectF bounds;
    QVector<QPolygonF> shapes;
    QVector<qreal> stemEnds;
};
