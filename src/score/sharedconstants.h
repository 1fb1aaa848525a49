/*
 * Gives the program one shared, read-only QString for each word that its file formats, converters
 * and subsystems have in common, plus three ordered lists built over those words. A caller
 * compares against a constant or writes it out instead of repeating a literal, so a change of
 * spelling reaches all users of that constant at once. Several blocks are ordered tables as well:
 * where a block heading gives a number range, the position of a constant in the block is its type
 * number. Reordering such a block changes what the numbers mean, even though everything still
 * compiles.
 */
#pragma once

#include <QString>
#include <QStringList>

// The words every format and subsystem shares, each spelled in exactly one
// place. Built during static initialisation; code that runs during static
// initialisation itself must reach them through a function-local static.
namespace SharedConstants {

// Application identity
extern const QString productName;
// The extern matters on each of these lines: a const at namespace scope has internal linkage by
// default, so without it the line would define a separate, empty string in each source file that
// includes this header.
extern const QString version;
extern const QString archiveDatabaseVersion;
extern const QString scoreFormatName;
extern const QString samplePackFormatName;

// File suffixes, without the dot
extern const QString suffixKuvo;
// Because the dot is left out, code that builds a file name has to add it, while the result of
// QFileInfo::suffix() can be compared directly. QString's == is case sensitive, so a suffix typed
// in capitals needs a case-insensitive comparison.
extern const QString suffixKuvoTemp;
extern const QString suffixKvxml;
extern const QString suffixSvl;
extern const QString suffixStu;
extern const QString suffixSac;
extern const QString suffixStxt;
extern const QString suffixKvo;
extern const QString suffixXml;
extern const QString suffixMxl;
extern const QString suffixMusicXml;
extern const QString suffixSsp;
extern const QString suffixTxt;
extern const QString suffixSst;

// Boolean words
extern const QString wordYes;
extern const QString wordNo;

// Continuation words of the interchange
extern const QString continuationStart;
extern const QString continuationStop;
// Stop-start and start-stop are two constants, not one, so code that handles combined words has to
// consider both orders.
extern const QString continuationStopStart;
extern const QString continuationStartStop;

// Score XML names
extern const QString xmlScore;
// XML names are case sensitive, and so is QString's ==, so reader and writer agree only if both
// use the same constant. Changing a spelling also cuts off files that were saved with the earlier
// one.
extern const QString xmlFormat;
extern const QString xmlCreator;
extern const QString xmlGeneration;
extern const QString xmlVersion;
extern const QString xmlFlow;
extern const QString xmlPreview;
extern const QString xmlLayout;
extern const QString xmlPageWidth;
extern const QString xmlPageHeight;
extern const QString xmlTop;
extern const QString xmlBottom;
extern const QString xmlLeft;
extern const QString xmlRight;
extern const QString xmlTitleHeight;
extern const QString xmlExtraPages;
extern const QString xmlStaffScale;
extern const QString xmlBarNumbers;
extern const QString xmlPageNumbers;
extern const QString xmlTitle;
extern const QString xmlSubtitle;
extern const QString xmlComposer;
extern const QString xmlLyricist;
extern const QString xmlMaqam;
extern const QString xmlUsul;
extern const QString xmlKeywords;
extern const QString xmlFont;
extern const QString xmlLinkedTo;
extern const QString xmlVisible;
extern const QString xmlTuninglist;
extern const QString xmlStaves;
extern const QString xmlStaffgroup;
extern const QString xmlId;
extern const QString xmlLongName;
extern const QString xmlShortName;
extern const QString xmlQuiet;
extern const QString xmlGroupLine;
extern const QString xmlStaff;
extern const QString xmlMax;
extern const QString xmlMin;
extern const QString xmlLines;
extern const QString xmlBlack;
extern const QString xmlDynamicHeight;
extern const QString xmlTimbre;
extern const QString xmlBars;
extern const QString xmlLine;
extern const QString xmlBargroup;
extern const QString xmlBeatnumber;
extern const QString xmlBeatvalue;
extern const QString xmlEnding;
extern const QString xmlOptionalloopflag;
extern const QString xmlStartLine;
extern const QString xmlEndLine;
extern const QString xmlBarRepeats;
extern const QString xmlTempo;
extern const QString xmlBeat;
extern const QString xmlDot;
extern const QString xmlValue;
extern const QString xmlBar;
extern const QString xmlClefType;
extern const QString xmlClefLevel;
extern const QString xmlTuning;
extern const QString xmlVoice;
extern const QString xmlChord;
extern const QString xmlStem;
extern const QString xmlGrace;
extern const QString xmlGraceBefore;
extern const QString xmlGraceSlash;
extern const QString xmlTremolo;
extern const QString xmlBreaksBeam;
extern const QString xmlBeamDir;
extern const QString xmlName;
extern const QString xmlDescription;
extern const QString xmlAuthor;
extern const QString xmlOctave;
extern const QString xmlInUse;
extern const QString xmlLevel;
extern const QString xmlAt;
extern const QString xmlAccidental;
extern const QString xmlType;
extern const QString xmlKeysignature;
extern const QString xmlKeymap;
extern const QString xmlNote;
extern const QString xmlTied;
extern const QString xmlRef;
extern const QString xmlBarref;
extern const QString xmlSymbol;
extern const QString xmlLocation;
extern const QString xmlLyrics;
extern const QString xmlSlur;
extern const QString xmlBeam;
extern const QString xmlDynamic;
extern const QString xmlTuplet;
// The plurals repeat the order of the four singular names just above: slur, beam, dynamic, tuplet.
// Each pair differs by one letter and has the same type, so the compiler accepts the wrong one
// without complaint.
extern const QString xmlSlurs;
extern const QString xmlBeams;
extern const QString xmlDynamics;
extern const QString xmlTuplets;
extern const QString xmlStartref;
extern const QString xmlEndref;
extern const QString xmlBeamslotref;
extern const QString xmlStaffPos;
extern const QString xmlFloat;
extern const QString xmlText;
extern const QString xmlAffectsBothStaves;
extern const QString xmlExtendsToStart;
extern const QString xmlExtendsToEnd;
extern const QString xmlDividend;
extern const QString xmlDivisor;
extern const QString xmlX;
extern const QString xmlY;
extern const QString xmlForeign;
extern const QString xmlFsymbol;
extern const QString xmlSymbolFor;
extern const QString xmlScale;
extern const QString xmlXOffset;
extern const QString xmlYOffset;
extern const QString xmlAccidentalValue;
// There are three horizontal offset names, plain, global and local, but only one vertical name,
// xmlYOffset. Code that treats X and Y alike cannot assume a matching partner for each.
extern const QString xmlGlobalXOffset;
extern const QString xmlLocalXOffset;
extern const QString xmlFraction;
extern const QString xmlCents;
extern const QString xmlLineBreak;
extern const QString xmlSamplepack;
extern const QString xmlMidikey;
extern const QString xmlFullName;
// A name added to this block also needs a definition and an entry at the same position in
// allInOrder(), which promises the listed order.
extern const QString xmlKuvoTuning;

// Dynamic type words, DynamicType 0 to 15
extern const QString dynamicCrescendoHairpin;
// Numbers 0 to 5 alternate between crescendo (even) and decrescendo (odd), in hairpin, dash and
// plain form. The dashed decrescendo is therefore 3 and the plain crescendo 4.
extern const QString dynamicDecrescendoHairpin;
extern const QString dynamicCrescendoDash;
extern const QString dynamicDecrescendoDash;
extern const QString dynamicCrescendo;
extern const QString dynamicDecrescendo;
// From here the numbers do not rank loudness: 6 to 9 run from mezzo piano down to pianississimo,
// then 10 to 13 climb from mezzo forte to fortississimo. Comparing two numbers does not tell which
// dynamic is louder.
extern const QString dynamicMezzoPiano;
extern const QString dynamicPiano;
extern const QString dynamicPianissimo;
extern const QString dynamicPianississimo;
extern const QString dynamicMezzoForte;
extern const QString dynamicForte;
extern const QString dynamicFortissimo;
extern const QString dynamicFortississimo;
extern const QString dynamicSforzando;
extern const QString dynamicSforzandoPiano;

// MusicXML type words (the two "begin" serve different converters)
extern const QString mxmlTypeStart;
// MusicXML opens and closes beams with begin and end, but slurs and ties with start and stop, so
// the pairs cannot be swapped.
extern const QString mxmlTypeBegin;
extern const QString mxmlTypeStop;
extern const QString mxmlTypeEnd;
extern const QString mxmlTypeContinue;
extern const QString mxmlTypeBeginAlt;
extern const QString mxmlTypeSound;

// Articulation locations
extern const QString locationAbove;
extern const QString locationBelow;
extern const QString locationAboveInner;
extern const QString locationBelowInner;

// Bar-symbol side
extern const QString barSideLeft;
extern const QString barSideRight;

// MusicXML ornament word
extern const QString mxmlTremolo;

// Symbol words, symbol type 0 to 31 (type 14 keeps its historic spelling)
extern const QString symbolStaccato;
// Counting starts at 0 with staccato, which makes this type 1, the fermata type 2 and
// symbolSenyoya type 31. An insertion in the middle would shift each later type by one.
extern const QString symbolPlus;
extern const QString symbolFermata;
extern const QString symbolInvertedFermata;
extern const QString symbolAccent;
extern const QString symbolTenuto;
extern const QString symbolTrill;
extern const QString symbolMordent;
extern const QString symbolInvertedMordent;
extern const QString symbolTurn;
extern const QString symbolInvertedTurn;
extern const QString symbolMarcato;
extern const QString symbolInvertedMarcato;
extern const QString symbolStaccatissimo;
// This is type 14. Its constant has a single s near the end, unlike symbolStaccatissimo at 13;
// correcting the stored word would stop it matching files that hold the old one.
extern const QString symbolInvertedStaccatisimo;
extern const QString symbolUpArrow;
extern const QString symbolDownArrow;
extern const QString symbolCommaCentered;
extern const QString symbolCommaLeft;
extern const QString symbolCommaRight;
extern const QString symbolCoda;
extern const QString symbolSegno;
extern const QString symbolFine;
extern const QString symbolSon;
extern const QString symbolDsAlCoda;
extern const QString symbolDcAlCoda;
extern const QString symbolAlCoda;
extern const QString symbolDs;
extern const QString symbolDsAlFine;
extern const QString symbolDcAlFine;
extern const QString symbolKodaya;
extern const QString symbolSenyoya;

// MusicXML navigation words
extern const QString mxmlNavigationCoda;
// The order differs from that of the symbol words, so translate by name and not by a fixed offset.
// Coda and segno are 0 and 1 here and symbol types 20 and 21, but adding 20 to the next entry,
// D.C. al Fine at 2, gives 22, which is symbolFine instead of symbolDcAlFine at 29.
extern const QString mxmlNavigationSegno;
extern const QString mxmlNavigationDcAlFine;
extern const QString mxmlNavigationDcAlCoda;
extern const QString mxmlNavigationDsAlFine;
extern const QString mxmlNavigationDsAlCoda;
extern const QString mxmlNavigationToCoda;
extern const QString mxmlNavigationFine;

// Symbol kind word
extern const QString symbolForAccidental;

// Instrument words (staff timbre)
extern const QString timbrePiano;
extern const QString timbreKanun;
extern const QString timbreUd;
extern const QString timbreNey;
extern const QString timbreBaglama;
extern const QString timbreKemence;
extern const QString timbreKeman;
extern const QString timbreSineWave;
extern const QString timbreSawtooth;
extern const QString timbreBendir;
extern const QString timbreDarbuka;
extern const QString timbreKudum;
extern const QString timbreTef;
extern const QString timbreTanbur;

// Group-line words
extern const QString groupLineNone;
extern const QString groupLineBrace;
extern const QString groupLineBracket;

// Accidental step words of older score files
extern const QString keyStepMinus2;
// The order is not ascending, so a position is not a step: index 1 is plus 2, while zero sits at
// index 8. Zero and none are separate entries.
extern const QString keyStepPlus2;
extern const QString keyStepMinus4;
extern const QString keyStepPlus4;
extern const QString keyStepMinus1;
extern const QString keyStepPlus1;
extern const QString keyStepMinus3;
extern const QString keyStepPlus3;
extern const QString keyStepZero;
extern const QString keyStepNone;
extern const QString keyStepMinus5;
extern const QString keyStepPlus5;

// Bar-line words, bar-line types 0 to 7
extern const QString barLineNone;
extern const QString barLineSingle;
// Types 1 and 2 are both single lines, and 5 and 6 both repeats. Should the two words of a pair be
// spelled alike, a search by text from the front would find only the lower number, so going from
// word back to type needs care.
extern const QString barLineSingleSecond;
extern const QString barLineDouble;
extern const QString barLineDoubleThick;
extern const QString barLineRepeat;
extern const QString barLineRepeatSecond;
extern const QString barLineDash;

// Clef words
extern const QString clefAlto;
extern const QString clefBass;
extern const QString clefTreble;
extern const QString clefNeutral;

// Stem words (also the auto/up/down staff position of spanners)
extern const QString stemAuto;
// Since spanners use these words for their staff position too, a changed spelling affects both
// stems and spanners.
extern const QString stemUp;
extern const QString stemDown;

// Beam-direction words
extern const QString beamDirAuto;
extern const QString beamDirLeft;
extern const QString beamDirRight;

// Sample-pack XML names
extern const QString samplePackInstrument;
extern const QString samplePackSample;
extern const QString samplePackFrequency;
// Separate from xmlLevel, so the sample-pack format and the score format can each change their
// word without touching the other.
extern const QString samplePackLevel;
extern const QString samplePackLoopMode;
extern const QString samplePackLoopNone;
extern const QString samplePackLoopForward;
extern const QString samplePackLoopForwardBackward;
extern const QString samplePackLoopStart;
extern const QString samplePackLoopEnd;
extern const QString samplePackAttack;
extern const QString samplePackRelease;
extern const QString samplePackPitched;
extern const QString samplePackMonophonic;

// Flow words
extern const QString flowWesternTraditional;
extern const QString flowTurkishTraditional;

// Font families (title and staff-name fonts are copies of the text font)
extern const QString textFontFamily;
// A copy made during static initialisation needs its source to be constructed already. Within one
// source file, objects are initialised in order of definition, so textFontFamily has to be defined
// before this and staffNameFontFamily.
extern const QString titleFontFamily;
extern const QString staffNameFontFamily;
extern const QString tupletFontFamily;
extern const QString tempoFontFamily;
extern const QString columnTextFontFamily;
extern const QString barNumberFontFamily;

// Built-in accidental identifiers 1 to 27
extern const QString accidentalNatural;
// Flats 2 to 6 and sharps 7 to 11 go through the same five names in the same order, so a sharp is
// its flat plus 5: bakiyye flat is 3 and bakiyye sharp 8.
extern const QString accidentalFazlaFlat;
extern const QString accidentalBakiyyeFlat;
extern const QString accidentalKucukMucennepFlat;
extern const QString accidentalBuyukMucennepFlat;
extern const QString accidentalTaniniFlat;
extern const QString accidentalFazlaSharp;
extern const QString accidentalBakiyyeSharp;
extern const QString accidentalKucukMucennepSharp;
extern const QString accidentalBuyukMucennepSharp;
extern const QString accidentalTaniniSharp;
// The comma accidentals, 12 to 19, follow no such offset. Sharps exist for 1, 2, 3 and 5 commas
// but flats for 1, 2, 3 and 4, so the opposite sign cannot be found by arithmetic.
extern const QString accidentalComma1Sharp;
extern const QString accidentalComma1Flat;
extern const QString accidentalComma2Sharp;
extern const QString accidentalComma3Sharp;
extern const QString accidentalComma2Flat;
extern const QString accidentalComma3Flat;
extern const QString accidentalComma5Sharp;
extern const QString accidentalComma4Flat;
// From 20 to 27 each sharp is even and its flat is the next odd number, such as quarter sharp 24
// and quarter flat 25.
extern const QString accidentalSemitoneSharp;
extern const QString accidentalSemitoneFlat;
extern const QString accidentalDoubleSharp;
extern const QString accidentalDoubleFlat;
extern const QString accidentalQuarterSharp;
extern const QString accidentalQuarterFlat;
extern const QString accidentalThreeQuarterSharp;
extern const QString accidentalThreeQuarterFlat;

// MusicXML accidental names
extern const QString mxmlAccidentalNatural;
// This list has 21 entries against 27 built-in identifiers, so an index from one must not be used
// in the other. Index 1 is a slash flat here but the fazla flat there.
extern const QString mxmlAccidentalSlashFlat;
extern const QString mxmlAccidentalDoubleSlashFlat;
extern const QString mxmlAccidentalFlatFlat;
extern const QString mxmlAccidentalSlashQuarterSharp;
extern const QString mxmlAccidentalSlashSharp;
extern const QString mxmlAccidentalDoubleSharp;
// The eight numbered names keep the order of the comma accidentals but sit at indices 7 to 14
// instead of 11 to 18. That distance of 4 does not last: the quarter sharp is at 17 here and at 23
// among the built-in identifiers.
extern const QString mxmlAccidentalSharp1;
extern const QString mxmlAccidentalFlat1;
extern const QString mxmlAccidentalSharp2;
extern const QString mxmlAccidentalSharp3;
extern const QString mxmlAccidentalFlat2;
extern const QString mxmlAccidentalFlat3;
extern const QString mxmlAccidentalSharp5;
extern const QString mxmlAccidentalFlat4;
extern const QString mxmlAccidentalSharp;
extern const QString mxmlAccidentalFlat;
extern const QString mxmlAccidentalQuarterSharp;
extern const QString mxmlAccidentalQuarterFlat;
extern const QString mxmlAccidentalThreeQuartersSharp;
extern const QString mxmlAccidentalThreeQuartersFlat;

// Converter element tags
extern const QString modelTagP;
extern const QString modelTagI;
// Distinct from xmlSlur, as modelTagDynamic is from xmlDynamic, so converter tags are not tied to
// the score format's names.
extern const QString modelTagSlur;
extern const QString modelTagDynamic;

// Every constant above in its listed order (for checks and diagnostics).
const QStringList &allInOrder();
// The 27 built-in accidental identifiers, numbered 1 to 27 at indices 0 to 26.
const QStringList &builtinAccidentalIds();
// The 21 MusicXML accidental names in their listed order.
const QStringList &musicXmlAccidentalNames();

} // namespace SharedConstants
