// The reading frame: element dispatch, the order rules of the format, the
// end elements, attribute parsing and the document-level elements.
#include "fileformat/nscorexmlreader.h"

#include <QFont>
#include <QHash>
#include <QUuid>
#include <QVector>
#include <QXmlStreamReader>

#include "fileformat/readerlimits.h"
#include "fileformat/scorexmlcount.h"
#include "fileformat/scorexmlvalues.h"
#include "fileformat/xmlshapescan.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace SC = SharedConstants;

namespace {
// What a staff may reach, as the bar item draws it.
constexpr int readerMaxStaffLines = 64;
// With 64 lines this allows levels from -256 to 256.
constexpr int readerMaxStaffLevel = 4 * readerMaxStaffLines;
} // namespace

NScoreXmlReader::NScoreXmlReader(NPaper *paper) : paper(paper) {}

// Frees the records of elements still open when a fault ended the reading. endStaff and
// endStaffGroup set their pointers to null after deleting, so a finished record is not deleted
// twice.
NScoreXmlReader::~NScoreXmlReader()
{
    delete currentTuning;
    delete currentStaffGroup;
    delete currentStaff;
}

// ---- the frame -------------------------------------------------------------

bool NScoreXmlReader::readScore(const QString &text, bool progress)
{
    standAlone = false;
    structure = ScoreXmlStructure(true);
    reportProgress = false;
    // Runs the whole counting pass before the document is touched. It also sets barGroupTotal and
    // counted, which the lines below use, so it has to come first.
    errorText = refusalOf(text);
    if (!errorText.isEmpty()) {
        refusedForSize = true;
        return false;
    }
    // A score without bar groups reports no progress, so the paper is never given a total of 0.
    reportProgress = progress && barGroupTotal > 0;

    QXmlStreamReader reader(text);
    xml = &reader;
    // A fault raised by any element reader makes atEnd true, so this one loop condition ends the
    // reading for syntax errors and for faults of the format alike. No handler runs after the
    // first fault.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            builtCharacters += reader.name().size() + 2;
            dispatchStart(reader.name().toString().toLower());
            break;
        case QXmlStreamReader::EndElement:
            dispatchEnd(reader.name().toString().toLower());
            break;
        default:
            break;
        }
    }
    // Texts are added in one sum from the counting pass, while names and attributes were added as
    // they were read.
    builtCharacters += counted.textCharacters;
    const bool ok = !reader.hasError();
    if (!ok) {
        errorText = reader.errorString();
        errorLine = reader.lineNumber();
        errorColumn = reader.columnNumber();
    }
    // The stream reader is local to this call, so the member must not keep pointing at it.
    xml = nullptr;
    return ok;
}

// The checks run from cheap to costly: the length, then the shape scan, and the counting parse
// only for a text that passed both. The first refusal is returned, and empty text means the score
// may be read.
QString NScoreXmlReader::refusalOf(const QString &text)
{
    if (text.size() > ReaderLimits::maxDocumentCharacters)
        return ReaderLimits::tooManyCharacters();
    const QString refusal = XmlShapeScan::check(text);
    return refusal.isEmpty() ? countScore(text) : refusal;
}

// What the score will hold, counted before anything is built: a refusal
// then costs one pass, whatever the file asks for. The counts go to the
// end, so that the refusal names them whole.
QString NScoreXmlReader::countScore(const QString &text)
{
    // Set again only at the end, so an early refusal leaves the total at 0. Malformed XML just
    // ends the loop below and is not reported here; the reading itself meets the same error and
    // gives its message and position.
    barGroupTotal = 0;
    ScoreXmlCount count;
    QXmlStreamReader counter(text);
    while (!counter.atEnd()) {
        const QXmlStreamReader::TokenType token = counter.readNext();
        if (token == QXmlStreamReader::EndElement &&
            ScoreXmlCount::elementNamed(counter.name()) == ScoreXmlCount::Element::Tuning)
            count.endTuning();
        if (token != QXmlStreamReader::StartElement)
            continue;
        count.claimTag(counter);
        const ScoreXmlCount::Element element = ScoreXmlCount::elementNamed(counter.name());
        // Elements whose text does not count are judged by their attributes alone, straight from
        // the live reader. No paper is passed, since nothing is built and no font needs a screen
        // size.
        if (!ScoreXmlCount::countsText(element)) {
            if (!count.start(element, NScoreXmlAttributes(counter, nullptr), QString()))
                return count.refusal;
            continue;
        }
        // Reading the text moves the reader past the tag's attributes.
        const NScoreXmlAttributes::Kept kept(counter.attributes());
        // This consumes everything up to the element's end tag, so elements nested in it are not
        // counted on their own.
        const QString words = counter.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!count.start(element, NScoreXmlAttributes(kept), words))
            return count.refusal;
    }
    barGroupTotal = int(count.counts.barGroups);
    counted = count.total();
    claimedCharacters = count.claimedCharacters();
    return count.refusalOf(claimedCharacters);
}

// Takes names already in lower case, so the case of a tag in the file does not matter. The results
// of the element readers are dropped on purpose of the loop in readScore: a fault travels through
// the stream reader's error state.
void NScoreXmlReader::dispatchStart(const QString &name)
{
    if (name == SC::xmlScore) {
        readScoreHeader();
        return;
    }
    // Until a `score` element has passed its header check, any other element ends the reading, so
    // the readers below can rely on the generation being set.
    if (!headerRead) {
        fail(tr("XML: Invalid score file"));
        return;
    }
    const ScoreXmlOrder::Section section = ScoreXmlOrder::sectionNamed(name);
    // Section elements build nothing. Opening one records it in the order rules, or gives the
    // fault that ends the reading.
    if (section != ScoreXmlOrder::Section::None) {
        const ScoreXmlOrder::Fault fault = structure.order.open(section);
        if (fault != ScoreXmlOrder::Fault::None)
            fail(orderMessage(fault));
        return;
    }
    if (name == SC::xmlLayout)
        readLayout();
    else if (name == SC::xmlTitle || name == SC::xmlSubtitle || name == SC::xmlComposer ||
             name == SC::xmlLyricist || name == SC::xmlMaqam || name == SC::xmlUsul)
        readTitleText(name);
    else if (name == SC::xmlAuthor || name == SC::xmlDescription || name == SC::xmlKeywords)
        readMetadata(name);
    else if (name == SC::xmlFsymbol)
        readForeignSymbol(0);
    else if (name == SC::xmlTuning)
        readTuning();
    else if (name == SC::xmlLevel)
        readLevel();
    else if (name == SC::xmlAccidental)
        readDeprecatedAccidental();
    else if (name == SC::xmlKeysignature)
        readKeySignature();
    else if (name == SC::xmlKeymap)
        readKeyMap();
    else if (name == SC::xmlStaffgroup)
        readStaffGroup();
    else if (name == SC::xmlStaff)
        readStaff();
    else if (name == SC::xmlLine) {
        // An empty line is no line: a file of them would lay out forever.
        if (paper->lines.isEmpty() || !paper->lines.last()->lineSlots.isEmpty())
            paper->addNewLine();
    } else if (name == SC::xmlBargroup) {
        // Progress is stepped before the group is read, so it tells how many groups came before:
        // with three groups the paper gets 0, 1 and 2 of 3.
        stepProgress();
        readBarGroup();
    } else if (name == SC::xmlTempo)
        readTempo();
    else if (name == SC::xmlBar)
        readBar();
    else if (name == SC::xmlVoice)
        readVoice();
    else if (name == SC::xmlChord)
        readChord();
    else if (name == SC::xmlNote)
        readNote();
    else if (name == SC::xmlSymbol)
        readSymbol();
    else if (name == SC::xmlLyrics)
        readLyrics();
    else if (name == SC::xmlBeam)
        readBeam();
    else if (name == SC::xmlBeamslotref)
        readBeamSlotRef();
    else if (name == SC::xmlSlur)
        readSlur();
    else if (name == SC::xmlDynamic)
        readDynamic();
    else if (name == SC::xmlTuplet)
        readTuplet();
    else if (name == SC::xmlFloat)
        readFloatingText();
    // Anything else (foreign, preview, names outside the format) is passed
    // over; what it holds is still read by name.
}

QString NScoreXmlReader::orderMessage(ScoreXmlOrder::Fault fault)
{
    using Fault = ScoreXmlOrder::Fault;
    switch (fault) {
    case Fault::MisplacedTuningList:
        return tr("XML: Misplaced tuning list");
    case Fault::MisplacedStaves:
        return tr("XML: Misplaced staves element");
    case Fault::MisplacedBars:
        return tr("XML: Misplaced bars element");
    case Fault::BarsBeforeStaves:
        return tr("XML: Staves must be set up before bars");
    case Fault::BarsBeforeTuningList:
        return tr("XML: Tuning must be set up before bars");
    case Fault::BeamsBeforeBars:
        return tr("XML: Bars must be set up before beams");
    case Fault::SlursBeforeBars:
        return tr("XML: Bars must be set up before slurs");
    case Fault::DynamicsBeforeBars:
        return tr("XML: Bars must be set up before dynamics");
    case Fault::TupletsBeforeBars:
        return tr("XML: Bars must be set up before tuplets");
    case Fault::TextsBeforeBars:
        return tr("XML: Bars must be set up before floating text objects");
    case Fault::None:
        break;
    }
    return QString();
}

// An empty element such as a self-closed tag also gives an end token, so each end reader runs for
// it too. Since a failed start reader ends the loop, an end reader is not reached for an element
// whose start was refused.
void NScoreXmlReader::dispatchEnd(const QString &name)
{
    // Called for every name; those that are no section come through as Section::None.
    structure.order.close(ScoreXmlOrder::sectionNamed(name));
    if (name == SC::xmlTuning)
        endTuning();
    else if (name == SC::xmlStaffgroup)
        endStaffGroup();
    else if (name == SC::xmlStaff)
        endStaff();
    else if (name == SC::xmlBargroup)
        endBarGroup();
    else if (name == SC::xmlBar)
        endBar();
    else if (name == SC::xmlVoice)
        endVoice();
    else if (name == SC::xmlChord)
        endChord();
    else if (name == SC::xmlBeam)
        endBeam();
}

// Returns false so that an element reader can raise its message and leave in one statement.
bool NScoreXmlReader::fail(const QString &message)
{
    xml->raiseError(message);
    return false;
}

bool NScoreXmlReader::holds(const QString &fault)
{
    return fault.isEmpty() || fail(fault);
}

void NScoreXmlReader::stepProgress()
{
    if (!reportProgress)
        return;
    paper->stepProgress(barGroupsRead, barGroupTotal);
    ++barGroupsRead;
}

// ---- the root --------------------------------------------------------------

NScoreXmlReader::Header NScoreXmlReader::scoreHeader(const QXmlStreamAttributes &attributes, int *generation,
                                                     int *version)
{
    // A missing number and an unreadable one both become 0, which the test below takes as no score
    // file.
    const auto number = [&attributes](const QString &name) {
        bool ok = false;
        const int value = attributes.value(name).toInt(&ok);
        return ok ? value : 0;
    };
    *generation = number(SC::xmlGeneration);
    *version = number(SC::xmlVersion);
    if (*generation <= 0 || *version <= 0 ||
        attributes.value(SC::xmlFormat).toString().toLower() != SC::scoreFormatName.toLower())
        return Header::Invalid;
    // Only the generation decides incompatibility: generation 4 with version 9 still opens, while
    // generation 5 is refused before its flow is looked at.
    if (*generation > 4)
        return Header::Incompatible;
    bool flowOk = true;
    if (attributes.hasAttribute(SC::xmlFlow))
        ScoreXml::scoreFlowFromString(attributes.value(SC::xmlFlow).toString(), flowOk);
    return flowOk ? Header::Opens : Header::InvalidFlow;
}

bool NScoreXmlReader::readScoreHeader()
{
    NScoreXmlAttributes attributes = currentAttributes();
    // InvalidFlow has no branch of its own here. The flow block further down reads the word again
    // and raises the message for it.
    const Header header = scoreHeader(xml->attributes(), &generation, &fileVersion);
    if (header == Header::Invalid)
        return fail(tr("XML: Invalid score file"));
    // Read ahead of the refusal because that message ends with the creator's text.
    const QString creator = attributes.text(SC::xmlCreator);
    if (header == Header::Incompatible)
        return fail(tr("XML: This score was saved with an incompatible version of %1. Please upgrade to the "
                       "following version to view the score:")
                        .arg(SC::productName) +
                    QStringLiteral("\n\n") + creator);
    // A first-generation file numbers the built-in accidentals, which take
    // the place of any read before.
    structure.setGeneration(generation, &paper->accidentals);
    // Generation 4, version 4 is the pair that needs no notice. 4 and 6 count as newer, while 4
    // and 2 or 3 and 7 count as older, since a lower generation outweighs a higher version.
    if (generation != 4 || fileVersion != 4) {
        if (generation == 4 && fileVersion > 4) {
            paper->savedByNewerVersion = true;
            paper->savedByOlderVersion = false;
        } else {
            paper->savedByOlderVersion = true;
        }
        paper->compatibilityNotice =
            QStringLiteral("\n\n") +
            tr("This score was saved with %1. It may not be compatible with your version of Kuvo.")
                .arg(creator);
        // The document keeps the numbering for what it writes later.
        if (generation == 1)
            paper->legacyAccidentalMap = structure.stepAccidentals();
    }
    if (attributes.has(SC::xmlFlow)) {
        const int flow = attributes.word(SC::xmlFlow, ScoreXml::scoreFlowFromString,
                                         QT_TR_NOOP("XML: Invalid score flow type"));
        if (!attributes.passed())
            return false;
        paper->flow = flow;
    }
    // Set last, so a header refused at any step above leaves the reading closed to other elements.
    headerRead = true;
    return true;
}

// ---- document-level elements -----------------------------------------------

bool NScoreXmlReader::readLayout()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::Layout values = ScoreXmlValues::layout(attributes);
    if (!attributes.passed())
        return false;
    // Starting from the paper's present layout keeps the fields this element does not set, such as
    // the visibility flags that readTitleText writes.
    PageLayout layout = paper->pageLayout();
    layout.pageWidth = values.width;
    layout.pageHeight = values.height;
    layout.leftMargin = values.left;
    layout.rightMargin = values.right;
    layout.topMargin = values.top;
    layout.bottomMargin = values.bottom;
    layout.titleHeight = values.titleHeight;
    layout.staffScale = values.scale;
    layout.extraPages = values.extraPages;
    layout.barNumbers = values.barNumbers;
    layout.pageNumbers = values.pageNumbers;
    paper->setPageLayout(layout);
    return true;
}

bool NScoreXmlReader::readTitleText(const QString &name)
{
    NScoreXmlAttributes attributes = currentAttributes();
    const QFont font = ScoreXmlValues::textFont(attributes);
    if (!attributes.passed())
        return false;
    // A missing or different word hides the text without a fault. It must be read before
    // readElementText, which moves the reader past the tag and its attributes.
    const bool visible = attributes.text(SC::xmlVisible).toLower() == SC::wordYes;
    // A nested element is an error here, unlike in readMetadata. The end tag is consumed as well,
    // so dispatchEnd does not see it.
    const QString text = xml->readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml->hasError())
        return false;

    NSyllable *item = nullptr;
    PageLayout layout = paper->pageLayout();
    // The flags, the names and the paper's title items are matched by index, so all three must
    // keep the same order. For `composer` index 2 gives composerVisible and items[2].
    bool *flags[6] = {&layout.titleVisible,    &layout.subtitleVisible, &layout.composerVisible,
                      &layout.lyricistVisible, &layout.maqamVisible,    &layout.usulVisible};
    const QString names[6] = {SC::xmlTitle,    SC::xmlSubtitle, SC::xmlComposer,
                              SC::xmlLyricist, SC::xmlMaqam,    SC::xmlUsul};
    const auto items = paper->titleItems();
    for (int i = 0; i < 6; ++i) {
        if (names[i] == name) {
            *flags[i] = visible;
            item = items[i];
        }
    }
    paper->setPageLayout(layout);
    // The item is set because dispatchStart passes only the six names listed above; another name
    // would leave it null.
    item->setFont(font, true);
    // An empty element sets the font and the visibility but leaves the item's own text and edited
    // state alone.
    if (!text.isEmpty()) {
        item->setPlainText(text, true);
        item->appendString(text);
        item->setEdited(true);
    }
    return true;
}

bool NScoreXmlReader::readMetadata(const QString &name)
{
    // Text inside nested elements is joined in, and those elements are not dispatched.
    const QString text = xml->readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml->hasError())
        return false;
    // The last branch takes every other name, so a new metadata element needs its own test before
    // it.
    if (name == SC::xmlAuthor)
        paper->author = text;
    else if (name == SC::xmlDescription)
        paper->description = text;
    else
        paper->keywords = text;
    return true;
}

bool NScoreXmlReader::readStaffGroup()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlStructure::StaffGroup group = structure.staffGroup(attributes);
    if (!attributes.passed())
        return false;
    // The record belongs to this reader until endStaffGroup copies it into the paper. It is
    // created only after the check, so a refused element leaves nothing behind.
    currentStaffGroup = new StaffGroupRecord;
    currentStaffGroup->id = group.id;
    currentStaffGroup->longName = attributes.text(SC::xmlLongName);
    currentStaffGroup->shortName = attributes.text(SC::xmlShortName);
    currentStaffGroup->groupLine = group.groupLine;
    return true;
}

bool NScoreXmlReader::readStaff()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const QUuid id = structure.staff(attributes);
    if (!attributes.passed())
        return false;
    // Dereferences the open group, so the structure's verdict above has to come first.
    currentStaff = new StaffRecord(*currentStaffGroup);
    currentStaff->id = id;
    StaffRecord &staff = *currentStaff;
    staff.longName = attributes.text(SC::xmlLongName);
    staff.shortName = attributes.text(SC::xmlShortName);
    staff.quiet = attributes.text(SC::xmlQuiet).toLower() == SC::wordYes;
    // A number that is missing keeps the new staff's own value, so that a
    // bare element still gives a drawable staff; numbers out of reason are
    // brought into it.
    staff.black = qBound(-1, attributes.integer(SC::xmlBlack, staff.black), readerMaxStaffLines);
    // Shared by the two table reads below and not looked at, so an unknown word there raises no
    // fault.
    bool ok = false;
    staff.dynamicHeight = ScoreXml::yesNoFromString(attributes.text(SC::xmlDynamicHeight), ok);
    staff.max = qBound(-readerMaxStaffLevel, attributes.integer(SC::xmlMax, staff.max), readerMaxStaffLevel);
    staff.min = qBound(-readerMaxStaffLevel, attributes.integer(SC::xmlMin, staff.min), readerMaxStaffLevel);
    // Both levels are bounded first, then their order is restored by lowering the minimum: max 10
    // with min 500 gives min 256, then 10.
    if (staff.min > staff.max)
        staff.min = staff.max;
    staff.lines = qBound(0, attributes.integer(SC::xmlLines, staff.lines), readerMaxStaffLines);
    staff.timbre = ScoreXml::timbreFromString(attributes.text(SC::xmlTimbre), ok);
    return true;
}

bool NScoreXmlReader::endStaffGroup()
{
    if (!holds(structure.endStaffGroup()))
        return false;
    // The group is copied with the staves it has gathered, so those must be closed before it; a
    // staff added afterwards would not reach the paper.
    paper->staffGroups.append(*currentStaffGroup);
    delete currentStaffGroup;
    currentStaffGroup = nullptr;
    return true;
}

bool NScoreXmlReader::endStaff()
{
    // The structure has to agree that the staff may close before the record is used.
    if (!holds(structure.endStaff()))
        return false;
    // The copy goes to the open group, not to the paper, which receives it when the group ends.
    currentStaffGroup->staves.append(*currentStaff);
    delete currentStaff;
    currentStaff = nullptr;
    return true;
}

} // namespace NObjects
