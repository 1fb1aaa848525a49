#pragma once

#include <QGraphicsItem>

namespace NObjects {

// Kind tags of the score items. Each item keeps its tag under graphics-item
// data key `ItemKindKey` (hit-testing, selection and the tools read it there)
// and answers UserType + tag from type(), so qgraphicsitem_cast works.
enum ItemKind : int {
    KindNone = 0,
    KindAccidentalGlyph = 1, // a glyph inside a cluster; its accidental id under data key 2, column under 3
    KindAccidentalCluster = 2,
    KindClef = 3,
    KindTempo = 4,
    KindTimeSig = 5,
    KindNote = 6,
    KindBarSlot = 7,
    KindBeam = 8,
    KindBar = 9,
    KindLineSlot = 10,
    KindLine = 11,
    KindPaper = 12,
    KindSlur = 13,
    KindSymbol = 14,
    KindSyllable = 15,
    KindDynamic = 16,
    KindTuplet = 17,
    KindBracket = 18
};

constexpr int ItemKindKey = 1;
constexpr int AccidentalIdKey = 2;
constexpr int AccidentalColumnKey = 3;

constexpr int itemType(ItemKind kind)
{
    return QGraphicsItem::UserType + kind;
}

// The kind tag of `item`, KindNone for null or untagged items.
inline ItemKind itemKind(const QGraphicsItem *item)
{
    return item ? ItemKind(item->data(ItemKindKey).toInt()) : KindNone;
}

} // namespace NObjects
