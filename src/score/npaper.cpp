#include "score/npaper.h"

#include <QGraphicsView>
#include <QMessageBox>
#include <QMetaType>
#include <QProgressDialog>
#include <QTextDocument>
#include <QTextOption>

#include "kit/messagereporter.h"
#include "score/builtinaccidentals.h"
#include "score/itemkind.h"
#include "score/items/naccidentalcluster.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/scorereaders.h"
#include "score/sharedconstants.h"

namespace NObjects {

const QColor NPaper::selectionColor = QColor(35, 159, 238, 128);

NPaper::NPaper(QGraphicsView *view, float documentDpi, bool accdQuarter, bool accdAeu, bool accdTfm, bool,
               bool scale12, bool scaleMaqam, bool scaleMicro, const QString &text, InputKind fileType,
               int colourVoices, const QString &filePath, const QString &auxPath, const QString &fileBaseName,
               const QString &fileSuffix)
    : QObject(), QGraphicsItem(nullptr), view(view), filePath(filePath), auxPath(auxPath),
      fileBaseName(fileBaseName), fileSuffix(fileSuffix), documentDpi(documentDpi), colourVoices(colourVoices)
{
    setData(ItemKindKey, KindPaper);
    setFlag(ItemIsFocusable);
    setCacheMode(NoCache);
    showOptionalLoops = fileType != InputPreviewXml;

    titlePlaceholders = placeholderTexts();

    lyricsFont = QFont(SharedConstants::textFontFamily);
    lyricsFont.setPixelSize(18);
    floaterFont = lyricsFont;

    // The column that asks for a time signature travels in a signal that
    // spies and queued connections read as a QVariant.
    qRegisterMetaType<NLineSlot *>();
    removedItemsHolder.hide();
    schedule.retired.setParentItem(this);
    setUpMarkerLine(followLine, QColor(20, 204, 180, 200));
    setUpMarkerLine(cueMarker, QColor(253, 143, 62, 200));
    QPen bandPen(Qt::black);
    bandPen.setStyle(Qt::DashLine);
    bandPen.setCosmetic(true);
    rubberBand.setPen(bandPen);
    rubberBand.setZValue(3);
    rubberBand.hide();
    rubberBand.setParentItem(this);

    buildTitleItems();
    connect(&undoStack, &QUndoStack::indexChanged, this, &NPaper::undoStackIndexChanged);
    connect(this, &NPaper::delayedSetCue, this, &NPaper::setCue, Qt::QueuedConnection);
    positionTitles();

    // An empty MusicXML file is a broken one, not a new score.
    if (text.isEmpty() && fileType != InputMusicXml)
        buildNewScore(accdQuarter, accdAeu, accdTfm, scale12, scaleMaqam, scaleMicro);
    else
        readText(text, fileType);
}

NPaper::~NPaper()
{
    beingDropped = true;
    // Each item the scene has not polished yet is searched for in its list
    // of those when it goes: polished first, closing a score that has not
    // been through the event loop since its layout stays linear.
    polishSceneItems();
    clearToolData();
    schedule.drop();
    // These are the document's signals that reach spanners and texts. They
    // are cut once each: cutting every connection to one item at a time
    // walks all of the document's connections for every item.
    disconnect(this, &NPaper::linesRepositioned, nullptr, nullptr);
    disconnect(this, &NPaper::toolChanged, nullptr, nullptr);
    disconnect(this, &NPaper::printingChanged, nullptr, nullptr);
    // Only lines take these; cut line by line, each cut would walk the
    // connections of every line still there.
    disconnect(this, &NPaper::stavesChanged, nullptr, nullptr);
    disconnect(this, &NPaper::layoutChanged, nullptr, nullptr);
    deleteSpanners();
    const QList<NSyllable *> textCopy = freeTexts;
    freeTexts.clear();
    for (NSyllable *text : textCopy) {
        text->disconnect(this);
        text->paper = nullptr; // it must not unregister from a list already emptied
        delete text;
    }
    titleItem = subtitleItem = composerItem = lyricistItem = maqamItem = usulItem = nullptr;
    deleteLines();
    delete measuringCluster;
    closeProgress();
    // Chords an undo command still holds die after the document.
    for (NBarSlot *chord = oldestChord; chord; chord = chord->newerChord)
        chord->enlisted = false;
    oldestChord = newestChord = nullptr;
}

void NPaper::enlistChord(NBarSlot *chord)
{
    chord->olderChord = newestChord;
    chord->newerChord = nullptr;
    (newestChord ? newestChord->newerChord : oldestChord) = chord;
    newestChord = chord;
    chord->enlisted = true;
}

void NPaper::dropChord(NBarSlot *chord)
{
    (chord->olderChord ? chord->olderChord->newerChord : oldestChord) = chord->newerChord;
    (chord->newerChord ? chord->newerChord->olderChord : newestChord) = chord->olderChord;
    chord->olderChord = chord->newerChord = nullptr;
    chord->enlisted = false;
}

void NPaper::tellChords(void (NBarSlot::*call)())
{
    for (NBarSlot *chord = oldestChord; chord;) {
        NBarSlot *next = chord->newerChord;
        (chord->*call)();
        chord = next;
    }
}

void NPaper::deleteSpanners()
{
    const QList<QObject *> spannerCopy = spanners;
    spanners.clear();
    for (QObject *spanner : spannerCopy) {
        spanner->disconnect(this);
        delete spanner;
    }
}

void NPaper::deleteLines()
{
    const QList<NLine *> lineCopy = lines;
    lines.clear();
    for (NLine *line : lineCopy) {
        line->disconnect(this);
        // Only these reach a line; cutting all of the paper's connections to
        // it would walk those of every bar and chord, once for each line.
        disconnect(this, &NPaper::stavesChanged, line, nullptr);
        disconnect(this, &NPaper::layoutChanged, line, nullptr);
        delete line;
    }
}

void NPaper::setUpMarkerLine(QGraphicsLineItem &line, const QColor &colour)
{
    QPen pen(colour);
    pen.setWidthF(4);
    pen.setCapStyle(Qt::RoundCap);
    line.setPen(pen);
    line.setZValue(3);
    line.hide();
    line.setParentItem(this);
}

QStringList NPaper::placeholderTexts()
{
    return {tr("[Title]"), tr("[Subtitle]"), tr("Composer:"), tr("Lyricist:"), tr("Maqam:"), tr("Usul:")};
}

void NPaper::buildTitleItems()
{
    struct TitleSpec
    {
        NSyllable **item;
        Qt::Alignment alignment;
        bool visible;
        int pixelSize;
    };
    const TitleSpec specs[] = {
        {&titleItem, Qt::AlignHCenter, true, 28},  {&subtitleItem, Qt::AlignHCenter, false, 18},
        {&composerItem, Qt::AlignRight, true, 16}, {&lyricistItem, Qt::AlignLeft, true, 16},
        {&maqamItem, Qt::AlignLeft, false, 16},    {&usulItem, Qt::AlignRight, false, 16}};
    for (int i = 0; i < 6; ++i) {
        const TitleSpec &spec = specs[i];
        auto *item = new NSyllable(this, this, 1, -1, false, false);
        QTextOption option = item->document()->defaultTextOption();
        option.setAlignment(spec.alignment);
        item->document()->setDefaultTextOption(option);
        item->setPlainText(titlePlaceholders.at(i), true);
        // The placeholder is the first entry of the history, in place of
        // the empty text the item starts with.
        item->textHistory = {titlePlaceholders.at(i)};
        item->setVisible(spec.visible);
        QFont font(SharedConstants::titleFontFamily);
        font.setPixelSize(spec.pixelSize);
        item->setFont(font, true);
        connect(item, &NSyllable::fontChanged, this, &NPaper::positionTitles);
        connect(item->document(), &QTextDocument::contentsChanged, this, &NPaper::positionTitles);
        *spec.item = item;
    }
}

void NPaper::setupDefaultAccidentals(bool quarter, bool aeu, bool comma)
{
    BuiltinAccidentals::append(accidentals, legacyAccidentalMap, quarter, aeu, comma);
}

void NPaper::setupDefaultStaff()
{
    StaffGroupRecord group;
    group.staves.append(StaffRecord(group));
    staffGroups.append(group);
}

void NPaper::buildNewScore(bool accdQuarter, bool accdAeu, bool accdTfm, bool scale12, bool scaleMaqam,
                           bool scaleMicro)
{
    setupDefaultAccidentals(accdQuarter, accdAeu, accdTfm);
    setupDefaultTunings(scale12, scaleMaqam, scaleMicro);
    setupDefaultStaff();
    auto *line = new NLine(this, this);
    lines.append(line);
    for (int i = 0; i < 20; ++i)
        line->addSlot(-1);
    lines.last()->lineSlots.last()->setBarLines(BarLineNone, BarLineDoubleThick);
    emit stavesChanged();
    reflowAll(false);
}

namespace {
// The reader a folder above registered for the kind; -1 without one.
int readRegistered(NPaper &paper, const QString &text, NPaper::InputKind fileType)
{
    const ScoreReaders::TextReader reader = ScoreReaders::textReader(fileType);
    if (!reader) {
        qWarning("No reader is registered for input kind %d", int(fileType));
        return -1;
    }
    return reader(paper, text, fileType);
}
} // namespace

void NPaper::readText(const QString &text, InputKind fileType)
{
    switch (fileType) {
    case InputScoreXml:
    case InputPreviewXml:
    case InputMusicXml:
        // A MusicXML import opens it once its reading gave a score: a
        // refusal's box must not come up in front of an empty dialog.
        if (fileType != InputMusicXml)
            showProgress(false, fileType);
        layoutEnabled = false;
        readRegistered(*this, text, fileType);
        // Lines do not mark themselves while layout is off: lay out all. A
        // failed reading left nothing to lay out.
        if (loadFailed)
            layoutEnabled = true;
        else
            reflowAll(true);
        if (fileType != InputPreviewXml)
            closeProgress();
        break;
    case InputStxt:
        setupDefaultAccidentals(false, true, false);
        setupDefaultTunings(false, true, false);
        setupDefaultStaff();
        readRegistered(*this, text, fileType);
        if (!layoutEnabled)
            reflowAll(true);
        break;
    case InputKuvoAlfa: {
        showProgress(false, fileType);
        layoutEnabled = false;
        setupDefaultAccidentals(false, true, true);
        setupDefaultTunings(false, true, false);
        setupDefaultStaff();
        const int failedLine = readRegistered(*this, text, fileType);
        closeProgress();
        if (!layoutEnabled && !loadFailed)
            reflowAll(true);
        if (failedLine >= 0) {
            loadFailed = true;
            MessageReporter::warning(nullptr, tr("The Kuvo-Alfa score could not be opened."),
                                     tr("Line %1 contains invalid data.").arg(failedLine + 1));
        }
        break;
    }
    case InputNothing:
        break;
    }
}

} // namespace NObjects
