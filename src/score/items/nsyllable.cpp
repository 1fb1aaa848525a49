#include "score/items/nsyllable.h"

#include <QFontMetricsF>

#include "score/itemkind.h"
#include "score/npaper.h"

namespace NObjects {

NSyllable::NSyllable(NPaper *paper, QGraphicsItem *parent, int kind, int voice, bool movable, bool erasable)
    : QGraphicsTextItem(parent), paper(paper), kind(kind), voice(kind == 0 ? voice : -1),
      movable(kind == 1 ? movable : false), erasable(kind == 2 ? false : erasable)
{
    setData(ItemKindKey, KindSyllable);
    if (paper) {
        connect(this, &NSyllable::fontChangeRequested, paper, &NPaper::triggerFontRequest);
        paper->registerSyllable(this);
    }
}

NSyllable::~NSyllable()
{
    if (paper)
        paper->unregisterSyllable(this);
}

void NSyllable::setPlainText(const QString &text, bool silent)
{
    const bool tracking = trackChanges;
    if (silent)
        trackChanges = false;
    QGraphicsTextItem::setPlainText(text);
    trackChanges = tracking;
}

void NSyllable::appendString(const QString &text)
{
    textHistory.append(text);
}

QString NSyllable::takeLastString()
{
    return textHistory.isEmpty() ? QString() : textHistory.takeLast();
}

void NSyllable::setFont(const QFont &newFont, bool fixedColour)
{
    if (newFont == font())
        return;
    QGraphicsTextItem::setFont(newFont);
    setDefaultTextColor(fixedColour || !paper ? QColor(0, 0, 0) : paper->voiceColor(voice));
    emit fontChanged();
}

void NSyllable::setMarked(bool on, const QColor &colour)
{
    marked = on;
    markerColor = colour;
    update();
}

float NSyllable::textWidth(bool) const
{
    return QFontMetricsF(font()).horizontalAdvance(toPlainText());
}

} // namespace NObjects
