/*
 * Takes a snapshot of a beam in scene coordinates and compares two such snapshots. The constructor
 * copies out the geometry and keeps no pointer to the beam, so a picture can be compared after the
 * beam has changed. The comparison runs from the coarse to the fine and stops at the first
 * mismatch.
 */
#include "common/beampicture.h"

#include "common/pagegeometry.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"

using namespace NObjects;
using PageGeometry::near;
using PageGeometry::text;

BeamPicture::BeamPicture(const NPaper *paper, const NBeam *beam)
{
    bounds = beam->sceneBoundingRect();
    for (const QPolygonF &shape : beam->shapes)
        shapes.append(beam->sceneTransform().map(shape));
    for (const NBarSlot *chord : beam->slotList) {
        chords.append(ScorePlaces::placeOf(paper, chord));
        // beamY is in the chord's own coordinates; mapping it to the scene makes stems of
        // different chords comparable.
        stemEnds.append(chord->mapToScene(QPointF(0, chord->beamY)).y());
    }
}

QString BeamPicture::firstDifference(const BeamPicture &o, const QString &other) const
{
    // Places are compared, not just counts, so both numbers in the message can be equal. Past this
    // test both stemEnds lists have the same length, which the last loop needs.
    if (chords != o.chords)
        return QStringLiteral("joins %1 chords where %2 joins %3")
            .arg(chords.size())
            .arg(other)
            .arg(o.chords.size());
    if (!near(bounds, o.bounds))
        return QStringLiteral("has the bounds %1 where %2 has %3").arg(text(bounds), other, text(o.bounds));
    if (shapes.size() != o.shapes.size())
        return QStringLiteral("draws %1 shapes where %2 draws %3")
            .arg(shapes.size())
            .arg(other)
            .arg(o.shapes.size());
    for (int i = 0; i < shapes.size(); ++i)
        if (!near(shapes.at(i), o.shapes.at(i)))
            return QStringLiteral("draws shape %1 over %2 where %3 draws it over %4")
                .arg(i)
                .arg(text(shapes.at(i).boundingRect()), other, text(o.shapes.at(i).boundingRect()));
    for (int i = 0; i < stemEnds.size(); ++i)
        if (!near(stemEnds.at(i), o.stemEnds.at(i)))
            return QStringLiteral("meets the stem of chord %1 (%2) at y %3 where %4 meets it at %5")
                .arg(i)
                .arg(ScorePlaces::text(chords.at(i)), text(stemEnds.at(i)), other, text(o.stemEnds.at(i)));
    return QString();
}
