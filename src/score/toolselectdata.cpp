#include "toolselectdata.h"

#include "score/scoreenums.h"

namespace NObjects {

// Registered by name at load time so that the pair can also cross queued and
// string-based connections (and signal spies).
static const int toolSelectMetaTypesRegistered = [] {
    qRegisterMetaType<ToolSelectType>("NObjects::ToolSelectType");
    qRegisterMetaType<ToolCategory>("NObjects::ToolCategory");
    return qRegisterMetaType<ToolSelectData>("NObjects::ToolSelectData");
}();

ToolSelectData initialToolSelectData(ToolSelectType type)
{
    ToolSelectData data; // zero: voice, dots, no accidental, beam, tie, text, eraser,
                         // navigation and signature tools, one-staff dynamics
    switch (type) {
    case SelectCategory:
        data.category = CategoryNote;
        break;
    case SelectNoteValue:
        data.number = 4;
        break;
    case SelectRestVisibility:        // visible rests
    case SelectClefLock:              // clefs on their default line
    case SelectArticulationPlacement: // inside slurs
        data.flag = true;
        break;
    case SelectClef:
        data.clef = ClefBass;
        break;
    case SelectArticulation:
        data.articulation = SymbolAccent;
        break;
    case SelectOrnament:
        data.ornament = OrnamentSlashedGraceBefore;
        break;
    case SelectDynamic:
        data.dynamic = CrescendoHairpin;
        break;
    case SelectTupletDividend:
        data.number = 3;
        break;
    case SelectTupletDivisor:
        data.number = 2;
        break;
    case SelectBarTool:
        data.barTool = BarToolRepeat;
        break;
    case SelectHandMode:
        data.handMode = HandSelect;
        break;
    case SelectHandVoice:
        data.number = -1; // all voices
        break;
    default:
        break;
    }
    return data;
}

} // namespace NObjects
