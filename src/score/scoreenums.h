#pragma once

// Enumerations of the score vocabulary. They travel as plain ints in signals,
// slots and files; the score files write each value as a word (ScoreXml).
namespace NObjects {

// Stem direction of a chord; for spanners, the side: auto, above, below.
enum StemType { StemAuto = 0, StemUp = 1, StemDown = 2 };

// Direction of secondary-beam stubs.
enum BeamDir { BeamAuto = 0, BeamLeft = 1, BeamRight = 2 };

// How an item applies a change: post its rebuild event, or rebuild at once.
// Every value other than UpdateImmediate behaves as UpdateDeferred.
enum UpdateType { UpdateDeferred = 0, UpdateImmediate = 1 };

enum ArticulationLocation {
    LocationBelow = 0,      // below the slot, outside staff, tuplets and slurs
    LocationBelowInner = 1, // below the heads, inside tuplets and slurs
    LocationAbove = 2,
    LocationAboveInner = 3
};

// 0 to 5 are line types (hairpins, cresc./dim. texts), 6 to 15 letters.
// The enumerators are named like the words the score files write.
enum DynamicType {
    CrescendoHairpin = 0,
    DecrescendoHairpin,
    CrescendoDash,
    DecrescendoDash,
    Crescendo,
    Decrescendo,
    mP,
    P,
    PP,
    PPP,
    mF,
    F,
    FF,
    FFF,
    sFz,
    sFp
};

enum ClefType { ClefTreble = 0, ClefBass = 1, ClefAlto = 2, ClefNeutral = 3 };

enum BarLineType {
    BarLineNone = 0,
    BarLineSingle,
    BarLineSingleSecond,
    BarLineDouble,
    BarLineDoubleThick,
    BarLineRepeat,
    BarLineRepeatSecond,
    BarLineDash
};

enum GroupLineType { GroupLineNone = 0, GroupLineBrace = 1, GroupLineBracket = 2 };

// 0 to 19: articulations, ornaments and breath marks; 20 to 31: navigation signs.
enum SymbolType {
    SymbolStaccato = 0,
    SymbolPlus,
    SymbolFermata,
    SymbolInvertedFermata,
    SymbolAccent,
    SymbolTenuto,
    SymbolTrill,
    SymbolMordent,
    SymbolInvertedMordent,
    SymbolTurn,
    SymbolInvertedTurn,
    SymbolMarcato,
    SymbolInvertedMarcato,
    SymbolStaccatissimo,
    SymbolInvertedStaccatissimo,
    SymbolUpArrow,
    SymbolDownArrow,
    SymbolCommaCentered,
    SymbolCommaLeft,
    SymbolCommaRight,
    SymbolCoda,
    SymbolSegno,
    SymbolFine,
    SymbolSon,
    SymbolDsAlCoda,
    SymbolDcAlCoda,
    SymbolAlCoda,
    SymbolDs,
    SymbolDsAlFine,
    SymbolDcAlFine,
    SymbolKodaya,
    SymbolSenyoya
};
constexpr int FirstNavigationSymbol = SymbolCoda;

enum ScoreFlowType { FlowWesternTraditional = 0, FlowTurkishTraditional = 1 };

// Step-coded accidentals of generation-1 score files.
enum KeyStep {
    KeyStepNone = 0,
    KeyStepZero,
    KeyStepMinus1,
    KeyStepMinus2,
    KeyStepMinus3,
    KeyStepMinus4,
    KeyStepMinus5,
    KeyStepPlus1,
    KeyStepPlus2,
    KeyStepPlus3,
    KeyStepPlus4,
    KeyStepPlus5
};

} // namespace NObjects
