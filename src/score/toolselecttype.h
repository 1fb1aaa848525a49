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

// The values of the tool fields that are not numbers, flags or one of the
// score's own enumerations; the document's tool state keeps them as ints.

// beamTool: what a click with the beam tool does.
enum BeamTool : int { BeamToolBeam = 0, BeamToolSecondaryDirection = 1, BeamToolSecondaryBreak = 2 };

// tieTool: tie notes, break their ties, or start and end a slur.
enum TieTool : int { TieToolTie = 0, TieToolBreak = 1, TieToolSlur = 2 };

// ornament: grace notes, tremolos, and the clearing of both.
enum OrnamentTool : int {
    OrnamentGraceBefore = 0,
    OrnamentGraceAfter = 1,
    OrnamentSlashedGraceAfter = 2,
    OrnamentSlashedGraceBefore = 3,
    OrnamentTremolo2 = 4,
    OrnamentTremolo4 = 5,
    OrnamentTremolo8 = 6,
    OrnamentClear = 7
};

// textTool: lyrics, floating text, font change, moving and attaching a
// floating text.
enum TextTool : int {
    TextToolLyrics = 0,
    TextToolFloating = 1,
    TextToolFont = 2,
    TextToolMove = 3,
    TextToolAttach = 4
};

// barTool: bar lines, endings, and the column tools. No button sends 8.
enum BarTool : int {
    BarToolSingle = 0,
    BarToolDouble = 1,
    BarToolDoubleThick = 2,
    BarToolRepeat = 3,
    BarToolDash = 4,
    BarToolNoLine = 5,
    BarToolEnding1 = 6,
    BarToolEnding2 = 7,
    BarToolNoEnding = 9,
    BarToolInsertBar = 10,
    BarToolLineBreak = 11,
    BarToolResizeStaves = 12,
    BarToolRemoveRepeat = 13,
    BarToolRepeatOnce = 14,
    BarToolRepeatTwice = 15,
    BarToolRepeat4 = 16
};

// signature: which signature a click on a bar asks to change.
enum SignatureTool : int { SignatureKey = 0, SignatureTime = 1 };

// eraser: what the eraser removes. No button sends 7.
enum EraserMode : int {
    EraseAny = 0,
    EraseSingleNote = 1,
    EraseNotesAndRests = 2,
    EraseBeams = 3,
    EraseTuplets = 4,
    EraseSlurs = 5,
    EraseArticulations = 6,
    EraseDynamics = 8,
    EraseTexts = 9,
    EraseBars = 10,
    EraseNavigation = 11,
    EraseTempoMarks = 12
};

// handMode: drag the paper, select notes, adjust the note positions of a
// whole column or of one note.
enum HandMode : int { HandDrag = 0, HandSelect = 1, HandCollectivePositions = 2, HandIndividualPosition = 3 };

} // namespace NObjects

Q_DECLARE_METATYPE(NObjects::ToolSelectType)
Q_DECLARE_METATYPE(NObjects::ToolCategory)
