/*
 * Holds the words, names, identifiers and version strings that the program shares as QString
 * constants, grouped by the place a word is used rather than by its spelling. The same constants
 * are then gathered, in definition order, into one list by allInOrder(). The two functions after
 * it cut the accidental identifiers and the MusicXML accidental names out of that list by
 * position, so a group's order and length are part of its meaning. Several constants hold equal
 * text, so a value alone does not tell which constant, or which group, it came from.
 */
#include "sharedconstants.h"

// Defined in one translation unit, in the order the format lists them, so a
// copy is always built after its source.
namespace SharedConstants {

// Application identity
const QString productName = QStringLiteral("Kuvo");
// This string and archiveDatabaseVersion below are independent literals, so raising one leaves the
// other as it was. Both are plain text: compared as strings, "3.10.0" sorts before "3.3.3", and an
// ordering test therefore needs the parts split into numbers first.
const QString version = QStringLiteral("3.3.3");
const QString archiveDatabaseVersion = QStringLiteral("1.1");
// The space and the capitals are part of this value and of the next one. The two differ only in
// the word after the space, so a test on the first word cannot tell a score from a sample pack.
const QString scoreFormatName = QStringLiteral("Sorvanel ScoreXML");
const QString samplePackFormatName = QStringLiteral("Sorvanel SampleXML");

// File suffixes, without the dot
const QString suffixKuvo = QStringLiteral("kuvo");
// This suffix begins with the whole of suffixKuvo, so a startsWith test for the shorter one also
// accepts the longer. Compare suffixes as whole strings. The form without a dot is the one
// QFileInfo::suffix() returns, but that call keeps the case of the file name: "Song.XML" gives
// "XML", which is not equal to "xml" unless case is ignored.
const QString suffixKuvoTemp = QStringLiteral("kuvotemp");
const QString suffixKvxml = QStringLiteral("kvxml");
const QString suffixSvl = QStringLiteral("svl");
const QString suffixStu = QStringLiteral("stu");
const QString suffixSac = QStringLiteral("sac");
const QString suffixStxt = QStringLiteral("stxt");
const QString suffixKvo = QStringLiteral("kvo");
// Two other suffixes in this group, suffixKvxml and suffixMusicXml, end in these same three
// letters, and suffixStxt likewise ends in the text of suffixTxt. An endsWith test on a file name
// must therefore include the dot: "a.musicxml" ends in "xml" but not in ".xml".
const QString suffixXml = QStringLiteral("xml");
// MusicXML uses this suffix for its compressed form, a zip container, whereas "musicxml" and "xml"
// name plain text. A file with this suffix has to be unpacked before an XML parser can read it.
// The letters are also those of "xml" in another order, which is easy to misread.
const QString suffixMxl = QStringLiteral("mxl");
const QString suffixMusicXml = QStringLiteral("musicxml");
const QString suffixSsp = QStringLiteral("ssp");
const QString suffixTxt = QStringLiteral("txt");
const QString suffixSst = QStringLiteral("sst");

// Boolean words
const QString wordYes = QStringLiteral("yes");
// Both answers have a word of their own, so an empty string equals neither of them. Code that
// reads one of these words has to choose what a missing value means, and testing only for "yes"
// silently turns it into a no.
const QString wordNo = QStringLiteral("no");

// Continuation words of the interchange
const QString continuationStart = QStringLiteral("start");
const QString continuationStop = QStringLiteral("stop");
// The two combined words hold the same halves in opposite order, and each half is also a word of
// its own. A contains test for "start" matches three of the four words, and startsWith matches
// two, so only equality on the whole string tells them apart. The plain words "start" and "stop"
// appear again as mxmlTypeStart and mxmlTypeStop, with equal values but for another use.
const QString continuationStopStart = QStringLiteral("stopstart");
const QString continuationStartStop = QStringLiteral("startstop");

// Score XML names
const QString xmlScore = QStringLiteral("score");
// In this group the constant's name gives the spelling: after the prefix, a capital inside the
// name stands for a hyphen. So xmlPageWidth is "page-width", while xmlBeatnumber, with no inner
// capital, is "beatnumber". Keep to this when adding a name. The rule does not carry over to the
// other groups, where timbreSineWave is "sinewave" and barLineSingleSecond is "singlesecond". XML
// names are case-sensitive, so the lower case matters as well.
const QString xmlFormat = QStringLiteral("format");
const QString xmlCreator = QStringLiteral("creator");
const QString xmlGeneration = QStringLiteral("generation");
const QString xmlVersion = QStringLiteral("version");
const QString xmlFlow = QStringLiteral("flow");
const QString xmlPreview = QStringLiteral("preview");
const QString xmlLayout = QStringLiteral("layout");
const QString xmlPageWidth = QStringLiteral("page-width");
const QString xmlPageHeight = QStringLiteral("page-height");
const QString xmlTop = QStringLiteral("top");
const QString xmlBottom = QStringLiteral("bottom");
// The same text is held by barSideLeft and beamDirLeft, and "right" is shared in the same way by
// three constants. They stay separate so that each vocabulary can change its word alone; using one
// in place of another works only as long as the values happen to agree.
const QString xmlLeft = QStringLiteral("left");
const QString xmlRight = QStringLiteral("right");
const QString xmlTitleHeight = QStringLiteral("title-height");
const QString xmlExtraPages = QStringLiteral("extra-pages");
const QString xmlStaffScale = QStringLiteral("staff-scale");
const QString xmlBarNumbers = QStringLiteral("bar-numbers");
const QString xmlPageNumbers = QStringLiteral("page-numbers");
const QString xmlTitle = QStringLiteral("title");
const QString xmlSubtitle = QStringLiteral("subtitle");
const QString xmlComposer = QStringLiteral("composer");
const QString xmlLyricist = QStringLiteral("lyricist");
const QString xmlMaqam = QStringLiteral("maqam");
const QString xmlUsul = QStringLiteral("usul");
const QString xmlKeywords = QStringLiteral("keywords");
const QString xmlFont = QStringLiteral("font");
const QString xmlLinkedTo = QStringLiteral("linked-to");
const QString xmlVisible = QStringLiteral("visible");
const QString xmlTuninglist = QStringLiteral("tuninglist");
const QString xmlStaves = QStringLiteral("staves");
const QString xmlStaffgroup = QStringLiteral("staffgroup");
const QString xmlId = QStringLiteral("id");
const QString xmlLongName = QStringLiteral("long-name");
const QString xmlShortName = QStringLiteral("short-name");
const QString xmlQuiet = QStringLiteral("quiet");
const QString xmlGroupLine = QStringLiteral("group-line");
const QString xmlStaff = QStringLiteral("staff");
const QString xmlMax = QStringLiteral("max");
const QString xmlMin = QStringLiteral("min");
// Stands beside xmlLine, which differs by one letter and names something else: the snapshot has a
// count of lines in its staff record and, separately, a map of lines that hold the bar groups.
// Swapping the two constants still compiles, and the mistake shows only when a file is read or
// written.
const QString xmlLines = QStringLiteral("lines");
const QString xmlBlack = QStringLiteral("black");
const QString xmlDynamicHeight = QStringLiteral("dynamic-height");
const QString xmlTimbre = QStringLiteral("timbre");
const QString xmlBars = QStringLiteral("bars");
const QString xmlLine = QStringLiteral("line");
const QString xmlBargroup = QStringLiteral("bargroup");
const QString xmlBeatnumber = QStringLiteral("beatnumber");
const QString xmlBeatvalue = QStringLiteral("beatvalue");
const QString xmlEnding = QStringLiteral("ending");
const QString xmlOptionalloopflag = QStringLiteral("optionalloopflag");
const QString xmlStartLine = QStringLiteral("start-line");
const QString xmlEndLine = QStringLiteral("end-line");
const QString xmlBarRepeats = QStringLiteral("bar-repeats");
const QString xmlTempo = QStringLiteral("tempo");
const QString xmlBeat = QStringLiteral("beat");
// The snapshot has a dot and a value both in its tempo record and in its chord record. This word
// and the next one therefore do not say by themselves which record they belong to; that has to
// come from the element around them.
const QString xmlDot = QStringLiteral("dot");
const QString xmlValue = QStringLiteral("value");
const QString xmlBar = QStringLiteral("bar");
const QString xmlClefType = QStringLiteral("clef-type");
const QString xmlClefLevel = QStringLiteral("clef-level");
const QString xmlTuning = QStringLiteral("tuning");
const QString xmlVoice = QStringLiteral("voice");
const QString xmlChord = QStringLiteral("chord");
const QString xmlStem = QStringLiteral("stem");
const QString xmlGrace = QStringLiteral("grace");
const QString xmlGraceBefore = QStringLiteral("grace-before");
const QString xmlGraceSlash = QStringLiteral("grace-slash");
const QString xmlTremolo = QStringLiteral("tremolo");
const QString xmlBreaksBeam = QStringLiteral("breaks-beam");
const QString xmlBeamDir = QStringLiteral("beam-dir");
const QString xmlName = QStringLiteral("name");
const QString xmlDescription = QStringLiteral("description");
const QString xmlAuthor = QStringLiteral("author");
const QString xmlOctave = QStringLiteral("octave");
const QString xmlInUse = QStringLiteral("in-use");
const QString xmlLevel = QStringLiteral("level");
const QString xmlAt = QStringLiteral("at");
// Equal in value to symbolForAccidental further down, which is a word used as a value and not a
// name in the score XML. A lookup of "accidental" in allInOrder() finds this entry, since it comes
// first.
const QString xmlAccidental = QStringLiteral("accidental");
const QString xmlType = QStringLiteral("type");
const QString xmlKeysignature = QStringLiteral("keysignature");
const QString xmlKeymap = QStringLiteral("keymap");
const QString xmlNote = QStringLiteral("note");
const QString xmlTied = QStringLiteral("tied");
const QString xmlRef = QStringLiteral("ref");
const QString xmlBarref = QStringLiteral("barref");
const QString xmlSymbol = QStringLiteral("symbol");
const QString xmlLocation = QStringLiteral("location");
const QString xmlLyrics = QStringLiteral("lyrics");
const QString xmlSlur = QStringLiteral("slur");
const QString xmlBeam = QStringLiteral("beam");
const QString xmlDynamic = QStringLiteral("dynamic");
const QString xmlTuplet = QStringLiteral("tuplet");
// From here four plural names follow the singular ones above: "slurs" and "slur", "beams" and
// "beam", "dynamics" and "dynamic", "tuplets" and "tuplet". Each plural begins with its singular,
// so a prefix test confuses them. Names have to be compared whole.
const QString xmlSlurs = QStringLiteral("slurs");
const QString xmlBeams = QStringLiteral("beams");
const QString xmlDynamics = QStringLiteral("dynamics");
const QString xmlTuplets = QStringLiteral("tuplets");
// The reference names are written without a hyphen, unlike "start-line" and "end-line" above. In
// the snapshot the fields startRef and endRef are 64-bit integers that begin at 0, so text read
// under such a name should be converted with a 64-bit conversion; a 32-bit one fails on larger
// values.
const QString xmlStartref = QStringLiteral("startref");
const QString xmlEndref = QStringLiteral("endref");
const QString xmlBeamslotref = QStringLiteral("beamslotref");
const QString xmlStaffPos = QStringLiteral("staff-pos");
const QString xmlFloat = QStringLiteral("float");
const QString xmlText = QStringLiteral("text");
const QString xmlAffectsBothStaves = QStringLiteral("affects-both-staves");
const QString xmlExtendsToStart = QStringLiteral("extends-to-start");
const QString xmlExtendsToEnd = QStringLiteral("extends-to-end");
const QString xmlDividend = QStringLiteral("dividend");
const QString xmlDivisor = QStringLiteral("divisor");
const QString xmlX = QStringLiteral("x");
const QString xmlY = QStringLiteral("y");
const QString xmlForeign = QStringLiteral("foreign");
const QString xmlFsymbol = QStringLiteral("fsymbol");
const QString xmlSymbolFor = QStringLiteral("symbol-for");
const QString xmlScale = QStringLiteral("scale");
const QString xmlXOffset = QStringLiteral("x-offset");
const QString xmlYOffset = QStringLiteral("y-offset");
// Three names in this group hold the word "accidental" or "value" in some form: xmlAccidental,
// xmlValue and this one, which joins both with a hyphen. They are independent names, and a match
// on part of the text would take one for another.
const QString xmlAccidentalValue = QStringLiteral("accidental-value");
const QString xmlGlobalXOffset = QStringLiteral("global-x-offset");
const QString xmlLocalXOffset = QStringLiteral("local-x-offset");
const QString xmlFraction = QStringLiteral("fraction");
const QString xmlCents = QStringLiteral("cents");
const QString xmlLineBreak = QStringLiteral("line-break");
const QString xmlSamplepack = QStringLiteral("samplepack");
const QString xmlMidikey = QStringLiteral("midikey");
const QString xmlFullName = QStringLiteral("full-name");
const QString xmlKuvoTuning = QStringLiteral("kuvo-tuning");

// Dynamic type words, DynamicType 0 to 15
const QString dynamicCrescendoHairpin = QStringLiteral("CrescendoHairpin");
// The number of a dynamic is its distance from dynamicCrescendoHairpin, so a new word inserted
// here renumbers those after it. Hairpins are 0 and 1, the dashed forms 2 and 3, the written words
// 4 and 5, and the marks run from 6 to 15. Within each of the first three pairs the crescendo is
// the even number and the decrescendo the odd one.
const QString dynamicDecrescendoHairpin = QStringLiteral("DecrescendoHairpin");
const QString dynamicCrescendoDash = QStringLiteral("CrescendoDash");
const QString dynamicDecrescendoDash = QStringLiteral("DecrescendoDash");
const QString dynamicCrescendo = QStringLiteral("Crescendo");
const QString dynamicDecrescendo = QStringLiteral("Decrescendo");
// The marks are not in order of loudness. Numbers 6 to 9 go from mezzo piano down to the softest,
// then 10 to 13 start again at mezzo forte and go up to the loudest. Number 9 is thus softer than
// 6, and comparing two numbers does not compare two volumes. Case belongs to the words: "mP" has a
// small m and a capital P, and a lower-case "mp" is not equal to it.
const QString dynamicMezzoPiano = QStringLiteral("mP");
const QString dynamicPiano = QStringLiteral("P");
const QString dynamicPianissimo = QStringLiteral("PP");
const QString dynamicPianississimo = QStringLiteral("PPP");
const QString dynamicMezzoForte = QStringLiteral("mF");
const QString dynamicForte = QStringLiteral("F");
const QString dynamicFortissimo = QStringLiteral("FF");
const QString dynamicFortississimo = QStringLiteral("FFF");
const QString dynamicSforzando = QStringLiteral("sFz");
const QString dynamicSforzandoPiano = QStringLiteral("sFp");

// MusicXML type words (the two "begin" serve different converters)
const QString mxmlTypeStart = QStringLiteral("start");
const QString mxmlTypeBegin = QStringLiteral("begin");
const QString mxmlTypeStop = QStringLiteral("stop");
const QString mxmlTypeEnd = QStringLiteral("end");
const QString mxmlTypeContinue = QStringLiteral("continue");
// Has the same text as mxmlTypeBegin, so the two cannot be told apart once they are strings. In
// allInOrder() they hold positions 168 and 172, and a search for "begin" gives 168. Code that
// needs this entry has to use the constant itself or its position, not a search by value.
const QString mxmlTypeBeginAlt = QStringLiteral("begin");
const QString mxmlTypeSound = QStringLiteral("sound");

// Articulation locations
const QString locationAbove = QStringLiteral("above");
const QString locationBelow = QStringLiteral("below");
// The closing hyphen is the whole difference between an inner location and the plain one: "above-"
// against "above". Trimming punctuation or testing with startsWith("above") loses the distinction.
// The same holds for "below-" and "below".
const QString locationAboveInner = QStringLiteral("above-");
const QString locationBelowInner = QStringLiteral("below-");

// Bar-symbol side
const QString barSideLeft = QStringLiteral("left");
const QString barSideRight = QStringLiteral("right");

// MusicXML ornament word
const QString mxmlTremolo = QStringLiteral("tremolo");

// Symbol words, symbol type 0 to 31 (type 14 keeps its historic spelling)
const QString symbolStaccato = QStringLiteral("staccato");
// As with the dynamics, a symbol's type is its distance from symbolStaccato: this one is 1 and
// symbolTenuto is 5. In allInOrder() the group starts at position 181, which puts symbolTenuto at
// 186. Moving a line or adding one in the middle changes the type of the symbols after it, so new
// words belong at the end of the group.
const QString symbolPlus = QStringLiteral("plus");
const QString symbolFermata = QStringLiteral("fermata");
const QString symbolInvertedFermata = QStringLiteral("inverted-fermata");
const QString symbolAccent = QStringLiteral("accent");
const QString symbolTenuto = QStringLiteral("tenuto");
const QString symbolTrill = QStringLiteral("trill");
const QString symbolMordent = QStringLiteral("mordent");
const QString symbolInvertedMordent = QStringLiteral("inverted-mordent");
const QString symbolTurn = QStringLiteral("turn");
const QString symbolInvertedTurn = QStringLiteral("inverted-turn");
const QString symbolMarcato = QStringLiteral("marcato");
const QString symbolInvertedMarcato = QStringLiteral("inverted-marcato");
const QString symbolStaccatissimo = QStringLiteral("staccatissimo");
// Type 13 above is spelled with a double s and this one with a single s. Building the inverted
// word by putting "inverted-" in front of symbolStaccatissimo therefore gives a different string,
// and it would not match this constant.
const QString symbolInvertedStaccatisimo = QStringLiteral("inverted-staccatisimo");
const QString symbolUpArrow = QStringLiteral("up-arrow");
const QString symbolDownArrow = QStringLiteral("down-arrow");
const QString symbolCommaCentered = QStringLiteral("comma-centered");
const QString symbolCommaLeft = QStringLiteral("comma-left");
const QString symbolCommaRight = QStringLiteral("comma-right");
const QString symbolCoda = QStringLiteral("coda");
const QString symbolSegno = QStringLiteral("segno");
const QString symbolFine = QStringLiteral("fine");
const QString symbolSon = QStringLiteral("son");
// The navigation words overlap. "ds" begins both "ds-al-coda" and "ds-al-fine", "al-coda" ends two
// longer words, and "coda" ends three. Testing for the short words with contains, or checking them
// first by prefix, would pick the wrong type; equality on the whole word avoids that.
const QString symbolDsAlCoda = QStringLiteral("ds-al-coda");
const QString symbolDcAlCoda = QStringLiteral("dc-al-coda");
const QString symbolAlCoda = QStringLiteral("al-coda");
const QString symbolDs = QStringLiteral("ds");
const QString symbolDsAlFine = QStringLiteral("ds-al-fine");
const QString symbolDcAlFine = QStringLiteral("dc-al-fine");
const QString symbolKodaya = QStringLiteral("kodaya");
const QString symbolSenyoya = QStringLiteral("senyoya");

// MusicXML navigation words
const QString mxmlNavigationCoda = QStringLiteral("coda");
// These words resemble the symbol words above but are not the same list. "coda", "segno" and
// "fine" are equal in both, while "ds-al-coda" is written here as "dsalcoda". Removing the hyphens
// is still not a full translation, since "tocoda" has no symbol word that reduces to it, and the
// order differs as well. A conversion between the two needs an explicit pairing.
const QString mxmlNavigationSegno = QStringLiteral("segno");
const QString mxmlNavigationDcAlFine = QStringLiteral("dcalfine");
const QString mxmlNavigationDcAlCoda = QStringLiteral("dcalcoda");
const QString mxmlNavigationDsAlFine = QStringLiteral("dsalfine");
const QString mxmlNavigationDsAlCoda = QStringLiteral("dsalcoda");
const QString mxmlNavigationToCoda = QStringLiteral("tocoda");
const QString mxmlNavigationFine = QStringLiteral("fine");

// Symbol kind word
const QString symbolForAccidental = QStringLiteral("accidental");

// Instrument words (staff timbre)
const QString timbrePiano = QStringLiteral("piano");
// The instrument words are plain lower-case ASCII without hyphens or accents, so a name as shown
// to a user would have to be turned into this form before it matches. The order does not sort the
// instruments by family: the tanbur, a lute, comes last, after the percussion.
const QString timbreKanun = QStringLiteral("kanun");
const QString timbreUd = QStringLiteral("ud");
const QString timbreNey = QStringLiteral("ney");
const QString timbreBaglama = QStringLiteral("baglama");
const QString timbreKemence = QStringLiteral("kemence");
const QString timbreKeman = QStringLiteral("keman");
const QString timbreSineWave = QStringLiteral("sinewave");
const QString timbreSawtooth = QStringLiteral("sawtooth");
const QString timbreBendir = QStringLiteral("bendir");
const QString timbreDarbuka = QStringLiteral("darbuka");
const QString timbreKudum = QStringLiteral("kudum");
const QString timbreTef = QStringLiteral("tef");
const QString timbreTanbur = QStringLiteral("tanbur");

// Group-line words
const QString groupLineNone = QStringLiteral("none");
// The entry before this one, groupLineNone, has the text "none", and so have keyStepNone,
// barLineNone and samplePackLoopNone. The word means something different in each group, and a
// search in allInOrder() finds the group-line one, at position 236.
const QString groupLineBrace = QStringLiteral("brace");
const QString groupLineBracket = QStringLiteral("bracket");

// Accidental step words of older score files
const QString keyStepMinus2 = QStringLiteral("-2");
// The plus sign is part of the word. QString::number(2) gives "2", which equals none of these, so
// a positive step has to be written with its sign before it is compared. Zero stands without a
// sign, and "none" is a word apart from "0": no accidental step at all differs from a step of
// zero. The entries are not in numeric order, so a position in the group is not the step.
const QString keyStepPlus2 = QStringLiteral("+2");
const QString keyStepMinus4 = QStringLiteral("-4");
const QString keyStepPlus4 = QStringLiteral("+4");
const QString keyStepMinus1 = QStringLiteral("-1");
const QString keyStepPlus1 = QStringLiteral("+1");
const QString keyStepMinus3 = QStringLiteral("-3");
const QString keyStepPlus3 = QStringLiteral("+3");
const QString keyStepZero = QStringLiteral("0");
const QString keyStepNone = QStringLiteral("none");
const QString keyStepMinus5 = QStringLiteral("-5");
const QString keyStepPlus5 = QStringLiteral("+5");

// Bar-line words, bar-line types 0 to 7
const QString barLineNone = QStringLiteral("none");
const QString barLineSingle = QStringLiteral("single");
// The bar-line type is the distance from barLineNone: "single" is 1, this one 2, "repeat" 5 and
// "dash" 7. "singlesecond", "doublethick" and "repeatsecond" each begin with a shorter word of the
// same group, so a prefix test would give type 1 for this entry instead of 2.
const QString barLineSingleSecond = QStringLiteral("singlesecond");
const QString barLineDouble = QStringLiteral("double");
const QString barLineDoubleThick = QStringLiteral("doublethick");
const QString barLineRepeat = QStringLiteral("repeat");
const QString barLineRepeatSecond = QStringLiteral("repeatsecond");
const QString barLineDash = QStringLiteral("dash");

// Clef words
const QString clefAlto = QStringLiteral("alto");
// The clefs are not ordered by pitch. In the snapshot a bar keeps the clef word apart from its
// clefLevel and clefOffset, so the word alone does not fix where the notes stand on the staff.
const QString clefBass = QStringLiteral("bass");
const QString clefTreble = QStringLiteral("treble");
const QString clefNeutral = QStringLiteral("neutral");

// Stem words (also the auto/up/down staff position of spanners)
const QString stemAuto = QStringLiteral("auto");
// The snapshot holds a chord's stem as a word but a beam's stem as an integer, so code passing
// between the two has to convert and cannot copy the value. stemAuto has the same text as
// beamDirAuto below.
const QString stemUp = QStringLiteral("up");
const QString stemDown = QStringLiteral("down");

// Beam-direction words
const QString beamDirAuto = QStringLiteral("auto");
const QString beamDirLeft = QStringLiteral("left");
const QString beamDirRight = QStringLiteral("right");

// Sample-pack XML names
const QString samplePackInstrument = QStringLiteral("instrument");
const QString samplePackSample = QStringLiteral("sample");
const QString samplePackFrequency = QStringLiteral("frequency");
// Equal to xmlLevel in the score names, yet it belongs to the sample-pack format. With two
// constants, one format can rename its word without touching the other.
const QString samplePackLevel = QStringLiteral("level");
const QString samplePackLoopMode = QStringLiteral("loop-mode");
const QString samplePackLoopNone = QStringLiteral("none");
const QString samplePackLoopForward = QStringLiteral("forward");
// Begins with the whole of "forward", the word above it, so the loop modes have to be compared by
// equality. The next two constants are names again, not modes: "loop-start" and "loop-end" stand
// at the level of "loop-mode", while "none", "forward" and "forward-backward" are values for it.
const QString samplePackLoopForwardBackward = QStringLiteral("forward-backward");
const QString samplePackLoopStart = QStringLiteral("loop-start");
const QString samplePackLoopEnd = QStringLiteral("loop-end");
const QString samplePackAttack = QStringLiteral("attack");
const QString samplePackRelease = QStringLiteral("release");
const QString samplePackPitched = QStringLiteral("pitched");
const QString samplePackMonophonic = QStringLiteral("monophonic");

// Flow words
const QString flowWesternTraditional = QStringLiteral("western-traditional");
// A flow is one of two words with the same ending, "-traditional", so the part before the hyphen
// decides. The snapshot's flow starts as an empty string, which equals neither of them.
const QString flowTurkishTraditional = QStringLiteral("turkish-traditional");

// Font families (title and staff-name fonts are copies of the text font)
const QString textFontFamily = QStringLiteral("Georgia");
// Initialised from another constant and not from a literal, so it takes whatever textFontFamily
// holds. Objects at namespace scope in one source file are constructed from top to bottom; placed
// above its source, this line would read a string that may not be constructed yet. The next line
// copies this one, so changing the text font changes three entries.
const QString titleFontFamily = textFontFamily;
const QString staffNameFontFamily = titleFontFamily;
// This family and the three after it are separate literals with equal text. Unlike the title and
// staff-name fonts they do not follow one another, so a change to one has to be repeated in the
// others if they are to stay alike.
const QString tupletFontFamily = QStringLiteral("Times New Roman");
const QString tempoFontFamily = QStringLiteral("Times New Roman");
const QString columnTextFontFamily = QStringLiteral("Times New Roman");
const QString barNumberFontFamily = QStringLiteral("Times New Roman");

// Built-in accidental identifiers 1 to 27
const QString accidentalNatural = QStringLiteral("{0579fb96-3b6b-4a00-aa87-136b46bae5c5}");
// The braces and lower-case digits are the form QUuid::toString() gives by default, so such a
// string can be compared directly with one of these. The snapshot holds accidentals as QUuid;
// converting to that type before comparing also removes any difference in case. After the natural,
// the group runs through five flats and then five sharps in the same order of names, so a flat at
// position n of the group has its sharp at n + 5.
const QString accidentalFazlaFlat = QStringLiteral("{e579f834-e2c7-4b7e-aece-026f1b8a0943}");
const QString accidentalBakiyyeFlat = QStringLiteral("{1289d5a3-3476-41ee-b7cd-7fd13c0cdbb9}");
const QString accidentalKucukMucennepFlat = QStringLiteral("{ae4f4788-2d2c-4a0c-85ea-84e6dc9b5a14}");
const QString accidentalBuyukMucennepFlat = QStringLiteral("{d1c3d460-dc98-4203-a76d-c776425feaf3}");
const QString accidentalTaniniFlat = QStringLiteral("{52145915-71ea-4b26-9ba9-84e88e967759}");
const QString accidentalFazlaSharp = QStringLiteral("{579ddb1f-41c7-4f6b-9084-f6bbe6e1535e}");
const QString accidentalBakiyyeSharp = QStringLiteral("{ee279e49-9ddb-46f3-9cb6-9a1b1d46a416}");
const QString accidentalKucukMucennepSharp = QStringLiteral("{ef7bf158-9634-4510-9adc-6020d856ec7d}");
const QString accidentalBuyukMucennepSharp = QStringLiteral("{b5477334-64a1-449b-9fc7-5375cce14ea5}");
const QString accidentalTaniniSharp = QStringLiteral("{17adf743-dff1-4232-8e85-e3dcb7a51d5b}");
// From here the group no longer keeps flats and sharps in separate runs. The comma entries run 1
// sharp, 1 flat, 2 sharp, 3 sharp, 2 flat, 3 flat, 5 sharp, 4 flat. There is no fixed step from a
// sharp to its flat in this part, and neither a 4 sharp nor a 5 flat. From the semitones onwards
// each sharp is directly followed by its flat.
const QString accidentalComma1Sharp = QStringLiteral("{fe3e8215-557d-4520-ab32-a8a8adb29741}");
const QString accidentalComma1Flat = QStringLiteral("{e21420c2-a9dd-456d-ba30-a3c335e74f7c}");
const QString accidentalComma2Sharp = QStringLiteral("{1b640f6f-f786-4f66-ab4b-961a26d2791d}");
const QString accidentalComma3Sharp = QStringLiteral("{f401c6e1-f27c-4f2c-bc16-13e5bcb080b5}");
const QString accidentalComma2Flat = QStringLiteral("{f3f97332-61eb-4399-b970-d0b1e83fafa1}");
const QString accidentalComma3Flat = QStringLiteral("{f54ca4ab-b8b2-4944-a18e-3d9f6deb7fa1}");
const QString accidentalComma5Sharp = QStringLiteral("{d77e782b-574a-40de-a50c-c237d2e36ce0}");
const QString accidentalComma4Flat = QStringLiteral("{8accc46c-150c-4827-b520-77dcad04d93b}");
const QString accidentalSemitoneSharp = QStringLiteral("{9d95b6ec-c150-45ca-b2ec-d86bd17f4c73}");
const QString accidentalSemitoneFlat = QStringLiteral("{ce58e92e-8a43-49c0-9afc-54e7b2bf1dc7}");
const QString accidentalDoubleSharp = QStringLiteral("{fe24a128-8d05-4dc3-8477-87b9b218102b}");
const QString accidentalDoubleFlat = QStringLiteral("{f705b020-6097-4b3b-98ba-f85f1b4d2753}");
const QString accidentalQuarterSharp = QStringLiteral("{adf3a68d-41fb-43d5-a46e-4130514e85ea}");
const QString accidentalQuarterFlat = QStringLiteral("{c847730b-8e67-478a-b34f-01887195e663}");
const QString accidentalThreeQuarterSharp = QStringLiteral("{34f50c3e-8fba-4c2a-9ae8-07cf2978b889}");
// The last of the 27 entries that builtinAccidentalIds() cuts out. An identifier added after it,
// here and in allInOrder(), is left out of that function's result until the count there is raised
// too.
const QString accidentalThreeQuarterFlat = QStringLiteral("{c01b01c2-ce82-4054-b542-f3938115d461}");

// MusicXML accidental names
const QString mxmlAccidentalNatural = QStringLiteral("natural");
// This group is shorter than the identifiers, 21 against 27, so equal positions do not pair up.
// Counting from 0, "sharp-1" is at 7 while accidentalComma1Sharp is at 11. That gap of 4 holds
// through "flat-4" and on to "sharp" and "flat"; from "quarter-sharp" onwards it is 6, because the
// identifiers have the double sharp and double flat in between. Pairing the two lists by index
// alone gives wrong accidentals.
const QString mxmlAccidentalSlashFlat = QStringLiteral("slash-flat");
const QString mxmlAccidentalDoubleSlashFlat = QStringLiteral("double-slash-flat");
const QString mxmlAccidentalFlatFlat = QStringLiteral("flat-flat");
const QString mxmlAccidentalSlashQuarterSharp = QStringLiteral("slash-quarter-sharp");
const QString mxmlAccidentalSlashSharp = QStringLiteral("slash-sharp");
// "double-sharp" has its counterpart in "flat-flat", three lines above, and not in a word built
// the same way. A flat name therefore cannot be made by replacing "sharp" with "flat" in the
// sharp's name.
const QString mxmlAccidentalDoubleSharp = QStringLiteral("double-sharp");
const QString mxmlAccidentalSharp1 = QStringLiteral("sharp-1");
const QString mxmlAccidentalFlat1 = QStringLiteral("flat-1");
const QString mxmlAccidentalSharp2 = QStringLiteral("sharp-2");
const QString mxmlAccidentalSharp3 = QStringLiteral("sharp-3");
const QString mxmlAccidentalFlat2 = QStringLiteral("flat-2");
const QString mxmlAccidentalFlat3 = QStringLiteral("flat-3");
const QString mxmlAccidentalSharp5 = QStringLiteral("sharp-5");
const QString mxmlAccidentalFlat4 = QStringLiteral("flat-4");
const QString mxmlAccidentalSharp = QStringLiteral("sharp");
const QString mxmlAccidentalFlat = QStringLiteral("flat");
const QString mxmlAccidentalQuarterSharp = QStringLiteral("quarter-sharp");
const QString mxmlAccidentalQuarterFlat = QStringLiteral("quarter-flat");
const QString mxmlAccidentalThreeQuartersSharp = QStringLiteral("three-quarters-sharp");
const QString mxmlAccidentalThreeQuartersFlat = QStringLiteral("three-quarters-flat");

// Converter element tags
const QString modelTagP = QStringLiteral("P");
// modelTagSlur and modelTagDynamic differ from xmlSlur and xmlDynamic only by the capital, so a
// comparison that ignores case would mix up the two sets. modelTagP has the same text as
// dynamicPiano, and a search for "P" in allInOrder() gives the dynamic, at position 158, not the
// tag at 340.
const QString modelTagI = QStringLiteral("I");
const QString modelTagSlur = QStringLiteral("Slur");
const QString modelTagDynamic = QStringLiteral("Dynamic");

// Gives the constants as one list of 344 entries, in the order of their definitions. Adding a
// constant takes two edits, the definition and an entry at the same place here; the compiler does
// not report a forgotten entry. Order matters because the slices below, and positions used as type
// numbers, depend on it. Equal texts are kept as separate entries, so indexOf() returns the first
// of them: "start" gives 21, the continuation word, and not mxmlTypeStart at 167.
const QStringList &allInOrder()
{
    // Built once, on the first call, and kept until the program ends; C++ makes this first
    // construction thread-safe. The entries are copies taken at that moment, so the first call has
    // to come after the strings above are constructed. A call from a static initialiser in another
    // source file has no guaranteed order relative to them, and strings still unconstructed then
    // would stay wrong in the list for good.
    static const QStringList list{productName,
                                  version,
                                  archiveDatabaseVersion,
                                  scoreFormatName,
                                  samplePackFormatName,
                                  suffixKuvo,
                                  suffixKuvoTemp,
                                  suffixKvxml,
                                  suffixSvl,
                                  suffixStu,
                                  suffixSac,
                                  suffixStxt,
                                  suffixKvo,
                                  suffixXml,
                                  suffixMxl,
                                  suffixMusicXml,
                                  suffixSsp,
                                  suffixTxt,
                                  suffixSst,
                                  wordYes,
                                  wordNo,
                                  continuationStart,
                                  continuationStop,
                                  continuationStopStart,
                                  continuationStartStop,
                                  xmlScore,
                                  xmlFormat,
                                  xmlCreator,
                                  xmlGeneration,
                                  xmlVersion,
                                  xmlFlow,
                                  xmlPreview,
                                  xmlLayout,
                                  xmlPageWidth,
                                  xmlPageHeight,
                                  xmlTop,
                                  xmlBottom,
                                  xmlLeft,
                                  xmlRight,
                                  xmlTitleHeight,
                                  xmlExtraPages,
                                  xmlStaffScale,
                                  xmlBarNumbers,
                                  xmlPageNumbers,
                                  xmlTitle,
                                  xmlSubtitle,
                                  xmlComposer,
                                  xmlLyricist,
                                  xmlMaqam,
                                  xmlUsul,
                                  xmlKeywords,
                                  xmlFont,
                                  xmlLinkedTo,
                                  xmlVisible,
                                  xmlTuninglist,
                                  xmlStaves,
                                  xmlStaffgroup,
                                  xmlId,
                                  xmlLongName,
                                  xmlShortName,
                                  xmlQuiet,
                                  xmlGroupLine,
                                  xmlStaff,
                                  xmlMax,
                                  xmlMin,
                                  xmlLines,
                                  xmlBlack,
                                  xmlDynamicHeight,
                                  xmlTimbre,
                                  xmlBars,
                                  xmlLine,
                                  xmlBargroup,
                                  xmlBeatnumber,
                                  xmlBeatvalue,
                                  xmlEnding,
                                  xmlOptionalloopflag,
                                  xmlStartLine,
                                  xmlEndLine,
                                  xmlBarRepeats,
                                  xmlTempo,
                                  xmlBeat,
                                  xmlDot,
                                  xmlValue,
                                  xmlBar,
                                  xmlClefType,
                                  xmlClefLevel,
                                  xmlTuning,
                                  xmlVoice,
                                  xmlChord,
                                  xmlStem,
                                  xmlGrace,
                                  xmlGraceBefore,
                                  xmlGraceSlash,
                                  xmlTremolo,
                                  xmlBreaksBeam,
                                  xmlBeamDir,
                                  xmlName,
                                  xmlDescription,
                                  xmlAuthor,
                                  xmlOctave,
                                  xmlInUse,
                                  xmlLevel,
                                  xmlAt,
                                  xmlAccidental,
                                  xmlType,
                                  xmlKeysignature,
                                  xmlKeymap,
                                  xmlNote,
                                  xmlTied,
                                  xmlRef,
                                  xmlBarref,
                                  xmlSymbol,
                                  xmlLocation,
                                  xmlLyrics,
                                  xmlSlur,
                                  xmlBeam,
                                  xmlDynamic,
                                  xmlTuplet,
                                  xmlSlurs,
                                  xmlBeams,
                                  xmlDynamics,
                                  xmlTuplets,
                                  xmlStartref,
                                  xmlEndref,
                                  xmlBeamslotref,
                                  xmlStaffPos,
                                  xmlFloat,
                                  xmlText,
                                  xmlAffectsBothStaves,
                                  xmlExtendsToStart,
                                  xmlExtendsToEnd,
                                  xmlDividend,
                                  xmlDivisor,
                                  xmlX,
                                  xmlY,
                                  xmlForeign,
                                  xmlFsymbol,
                                  xmlSymbolFor,
                                  xmlScale,
                                  xmlXOffset,
                                  xmlYOffset,
                                  xmlAccidentalValue,
                                  xmlGlobalXOffset,
                                  xmlLocalXOffset,
                                  xmlFraction,
                                  xmlCents,
                                  xmlLineBreak,
                                  xmlSamplepack,
                                  xmlMidikey,
                                  xmlFullName,
                                  xmlKuvoTuning,
                                  dynamicCrescendoHairpin,
                                  dynamicDecrescendoHairpin,
                                  dynamicCrescendoDash,
                                  dynamicDecrescendoDash,
                                  dynamicCrescendo,
                                  dynamicDecrescendo,
                                  dynamicMezzoPiano,
                                  dynamicPiano,
                                  dynamicPianissimo,
                                  dynamicPianississimo,
                                  dynamicMezzoForte,
                                  dynamicForte,
                                  dynamicFortissimo,
                                  dynamicFortississimo,
                                  dynamicSforzando,
                                  dynamicSforzandoPiano,
                                  mxmlTypeStart,
                                  mxmlTypeBegin,
                                  mxmlTypeStop,
                                  mxmlTypeEnd,
                                  mxmlTypeContinue,
                                  mxmlTypeBeginAlt,
                                  mxmlTypeSound,
                                  locationAbove,
                                  locationBelow,
                                  locationAboveInner,
                                  locationBelowInner,
                                  barSideLeft,
                                  barSideRight,
                                  mxmlTremolo,
                                  symbolStaccato,
                                  symbolPlus,
                                  symbolFermata,
                                  symbolInvertedFermata,
                                  symbolAccent,
                                  symbolTenuto,
                                  symbolTrill,
                                  symbolMordent,
                                  symbolInvertedMordent,
                                  symbolTurn,
                                  symbolInvertedTurn,
                                  symbolMarcato,
                                  symbolInvertedMarcato,
                                  symbolStaccatissimo,
                                  symbolInvertedStaccatisimo,
                                  symbolUpArrow,
                                  symbolDownArrow,
                                  symbolCommaCentered,
                                  symbolCommaLeft,
                                  symbolCommaRight,
                                  symbolCoda,
                                  symbolSegno,
                                  symbolFine,
                                  symbolSon,
                                  symbolDsAlCoda,
                                  symbolDcAlCoda,
                                  symbolAlCoda,
                                  symbolDs,
                                  symbolDsAlFine,
                                  symbolDcAlFine,
                                  symbolKodaya,
                                  symbolSenyoya,
                                  mxmlNavigationCoda,
                                  mxmlNavigationSegno,
                                  mxmlNavigationDcAlFine,
                                  mxmlNavigationDcAlCoda,
                                  mxmlNavigationDsAlFine,
                                  mxmlNavigationDsAlCoda,
                                  mxmlNavigationToCoda,
                                  mxmlNavigationFine,
                                  symbolForAccidental,
                                  timbrePiano,
                                  timbreKanun,
                                  timbreUd,
                                  timbreNey,
                                  timbreBaglama,
                                  timbreKemence,
                                  timbreKeman,
                                  timbreSineWave,
                                  timbreSawtooth,
                                  timbreBendir,
                                  timbreDarbuka,
                                  timbreKudum,
                                  timbreTef,
                                  timbreTanbur,
                                  groupLineNone,
                                  groupLineBrace,
                                  groupLineBracket,
                                  keyStepMinus2,
                                  keyStepPlus2,
                                  keyStepMinus4,
                                  keyStepPlus4,
                                  keyStepMinus1,
                                  keyStepPlus1,
                                  keyStepMinus3,
                                  keyStepPlus3,
                                  keyStepZero,
                                  keyStepNone,
                                  keyStepMinus5,
                                  keyStepPlus5,
                                  barLineNone,
                                  barLineSingle,
                                  barLineSingleSecond,
                                  barLineDouble,
                                  barLineDoubleThick,
                                  barLineRepeat,
                                  barLineRepeatSecond,
                                  barLineDash,
                                  clefAlto,
                                  clefBass,
                                  clefTreble,
                                  clefNeutral,
                                  stemAuto,
                                  stemUp,
                                  stemDown,
                                  beamDirAuto,
                                  beamDirLeft,
                                  beamDirRight,
                                  samplePackInstrument,
                                  samplePackSample,
                                  samplePackFrequency,
                                  samplePackLevel,
                                  samplePackLoopMode,
                                  samplePackLoopNone,
                                  samplePackLoopForward,
                                  samplePackLoopForwardBackward,
                                  samplePackLoopStart,
                                  samplePackLoopEnd,
                                  samplePackAttack,
                                  samplePackRelease,
                                  samplePackPitched,
                                  samplePackMonophonic,
                                  flowWesternTraditional,
                                  flowTurkishTraditional,
                                  textFontFamily,
                                  titleFontFamily,
                                  staffNameFontFamily,
                                  tupletFontFamily,
                                  tempoFontFamily,
                                  columnTextFontFamily,
                                  barNumberFontFamily,
                                  accidentalNatural,
                                  accidentalFazlaFlat,
                                  accidentalBakiyyeFlat,
                                  accidentalKucukMucennepFlat,
                                  accidentalBuyukMucennepFlat,
                                  accidentalTaniniFlat,
                                  accidentalFazlaSharp,
                                  accidentalBakiyyeSharp,
                                  accidentalKucukMucennepSharp,
                                  accidentalBuyukMucennepSharp,
                                  accidentalTaniniSharp,
                                  accidentalComma1Sharp,
                                  accidentalComma1Flat,
                                  accidentalComma2Sharp,
                                  accidentalComma3Sharp,
                                  accidentalComma2Flat,
                                  accidentalComma3Flat,
                                  accidentalComma5Sharp,
                                  accidentalComma4Flat,
                                  accidentalSemitoneSharp,
                                  accidentalSemitoneFlat,
                                  accidentalDoubleSharp,
                                  accidentalDoubleFlat,
                                  accidentalQuarterSharp,
                                  accidentalQuarterFlat,
                                  accidentalThreeQuarterSharp,
                                  accidentalThreeQuarterFlat,
                                  mxmlAccidentalNatural,
                                  mxmlAccidentalSlashFlat,
                                  mxmlAccidentalDoubleSlashFlat,
                                  mxmlAccidentalFlatFlat,
                                  mxmlAccidentalSlashQuarterSharp,
                                  mxmlAccidentalSlashSharp,
                                  mxmlAccidentalDoubleSharp,
                                  mxmlAccidentalSharp1,
                                  mxmlAccidentalFlat1,
                                  mxmlAccidentalSharp2,
                                  mxmlAccidentalSharp3,
                                  mxmlAccidentalFlat2,
                                  mxmlAccidentalFlat3,
                                  mxmlAccidentalSharp5,
                                  mxmlAccidentalFlat4,
                                  mxmlAccidentalSharp,
                                  mxmlAccidentalFlat,
                                  mxmlAccidentalQuarterSharp,
                                  mxmlAccidentalQuarterFlat,
                                  mxmlAccidentalThreeQuartersSharp,
                                  mxmlAccidentalThreeQuartersFlat,
                                  modelTagP,
                                  modelTagI,
                                  modelTagSlur,
                                  modelTagDynamic};
    // Returned by const reference, so calls after the first cost only the check that the list
    // exists. A caller that wants to change it has to take a copy, which QStringList makes cheaply
    // by sharing its data until one side is modified.
    return list;
}

// Finds the group by searching for its first entry and takes 27 entries from there. At present
// that is position 292, so the slice covers 292 to 318. Entries added before the group move the
// start without harm, since it is searched for, but the length is fixed: a change in the group's
// size must be matched here. The first identifier occurs once in the list, so the search cannot
// stop too early.
const QStringList &builtinAccidentalIds()
{
    // The group stands contiguous in the listed order.
    static const QStringList list = allInOrder().mid(allInOrder().indexOf(accidentalNatural), 27);
    // Positions here start at 0 while the identifiers are numbered from 1, so identifier 1, the
    // natural, is at index 0 and identifier 27 at index 26. The slice is a list of its own, made
    // once from the first call to allInOrder().
    return list;
}

// Works like builtinAccidentalIds(), for the 21 names that directly follow the identifiers: 292 +
// 27 = 319 is the position of "natural", and the slice ends at 339, just before the converter
// tags. The search is by text, so "natural" must not appear earlier in allInOrder(). A constant
// with that value in a group above would move the start of the slice and return unrelated words
// without any error.
const QStringList &musicXmlAccidentalNames()
{
    // The group stands contiguous in the listed order.
    static const QStringList list = allInOrder().mid(allInOrder().indexOf(mxmlAccidentalNatural), 21);
    // mid() does not complain when fewer entries remain than asked for; it returns a shorter list.
    // Since four converter tags follow the names, a name removed from the group would not even
    // shorten the result: "P" would slip in as the last entry. The count above and the group have
    // to change together.
    return list;
}

} // namespace SharedConstants
