#pragma once

#include <QMetaType>

namespace NObjects {

// Which palette strip a tool message comes from, and so which single field
// of ToolSelectData it carries. A fixed underlying type keeps any int a
// valid value: receivers ignore types outside 0 to 23.
enum ToolSelectType : int {
    SelectCategory = 0,               // category
    SelectVoice = 1,                  // number: voice 0 to 3
    SelectNoteValue = 2,              // number: 1, 2, 4 ... 128
    SelectDots = 3,                   // number: 0 to 3
    SelectRestVisibility = 4,         // flag: visible rest
    SelectAccidental = 5,             // accidental (null: none)
    SelectClef = 6,                   // clef
    SelectClefLock = 7,               // flag: locked to the default line
    SelectBeamTool = 8,               // beamTool
    SelectTieTool = 9,                // tieTool
    SelectArticulation = 10,          // articulation: symbol type 0 to 19
    SelectArticulationPlacement = 11, // flag: inside a slur
    SelectOrnament = 12,              // ornament
    SelectTextTool = 13,              // textTool
    SelectDynamic = 14,               // dynamic
    SelectDynamicScope = 15,          // flag: both staves
    SelectTupletDividend = 16,        // number: 1 to 10
    SelectTupletDivisor = 17,         // number: 1 to 10
    SelectEraser = 18,                // eraser
    SelectBarTool = 19,               // barTool
    SelectNavigation = 20,            // navigation: symbol type minus 20
    SelectSignature = 21,             // signature
    SelectHandMode = 22,              // handMode
    SelectHandVoice = 23              // number: voice 0 to 3, -1 for all
};
constexpr int ToolSelectTypeCount = 24;

// The editing category chosen on the category strip. No button produces
// 0 or 19.
enum ToolCategory : int {
    CategoryNote = 1,
    CategoryRest = 2,
    CategoryEraser = 3,
    CategoryBeam = 4,
    CategoryFlip = 5,
    CategoryClef = 6,
    CategoryHand = 7,
    CategoryTieSlur = 8,
    CategoryArticulation = 9,
    CategoryOrnament = 10,
    CategoryText = 11,
    CategoryDynamic = 12,
    CategoryTuplet = 13,
    CategoryBar = 14,
    CategoryNavigation = 15,
    CategoryKeyRhythm = 16,
    CategoryTempo = 17,
    CategoryCursor = 18,
    CategoryOptionalLoop = 20
};

// Eraser modes that more than one kind of item answers.
enum EraserMode : int { EraseAnyObject = 0 };

// Text tool modes that more than one kind of item answers.
enum TextToolMode : int { TextLyrics = 0, TextAttach = 4 };

} // namespace NObjects

Q_DECLARE_METATYPE(NObjects::ToolSelectType)
Q_DECLARE_METATYPE(NObjects::ToolCategory)
