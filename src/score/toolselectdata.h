#pragma once

#include <QMetaType>
#include <QUuid>

#include "score/toolselecttype.h"

namespace NObjects {

// The value a palette button sends with its ToolSelectType: one field per
// tool family; a sender fills only the field its type names. Every field
// starts zeroed (accidental null) so that copying a record never reads an
// unset value.
struct ToolSelectData
{
    int number = 0;       // voice, note value, dots, tuplet numbers, hand voice
    bool flag = false;    // rest visibility, clef lock, articulation placement, dynamic scope
    QUuid accidental;     // null: no accidental
    int category = 0;     // ToolCategory
    int clef = 0;         // ClefType
    int beamTool = 0;     // 0 beam, 1 secondary-beam direction, 2 secondary-beam break
    int tieTool = 0;      // 0 tie, 1 break ties, 2 slur
    int articulation = 0; // SymbolType 0 to 19
    int ornament = 0;     // 0 to 3 grace notes, 4 to 6 tremolos, 7 clear
    int textTool = 0;     // 0 lyrics, 1 floating, 2 font, 3 move, 4 attach
    int dynamic = 0;      // DynamicType
    int barTool = 0;      // bar lines, endings, insert, break, resize, repeats (8 unused)
    int navigation = 0;   // SymbolType minus 20
    int signature = 0;    // 0 tuning and key signature, 1 time signature
    int eraser = 0;       // what the eraser removes (7 unused)
    int handMode = 0;     // 0 drag, 1 select, 2 collective, 3 individual positions
};

// The record that carries the value a new document starts with for the given
// type, so that the initially checked palette buttons and the document agree.
// An unknown type gives a default record.
ToolSelectData initialToolSelectData(ToolSelectType type);

} // namespace NObjects

Q_DECLARE_METATYPE(NObjects::ToolSelectData)
