/*
 * Keeps a score text in one of two states: light, with its string, font, colour and flags held in
 * the item and measured and painted through one shared text item, or with a document of its own,
 * where the inherited text item does the work. makeOwnDocument is the one-way step between them,
 * and the calls for text, font, colour, geometry and painting branch on ownDocument. Changes of
 * the document reach handleChange, which pushes an undo command and extends textHistory. The
 * paper's current tool and printing state decide what can be edited, how the mouse is answered and
 * what is painted round the letters.
 */
#include "score/items/nsyllable.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include "score/commands/ncmdaddsyllable.h"
#include "score/commands/ncmderasetext.h"
#include "score/commands/ncmdmodifysyllable.h"
#include "score/commands/ncmdmovefloatingtext.h"
#include "score/drawingconstants.h"
#include "score/itemkind.h"
#include "score/items/nbarslot.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"
#include "score/textlimit.h"
#include "score/toolselecttype.h"

namespace NObjects {

namespace {

// Yields an empty string when the application has no clipboard, so callers need no null test.
QString plainClipboardText()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text(QClipboard::Clipboard) : QString();
}

// Measures and draws the lyrics without a document of their own: one text
// item outside every scene, set to each lyric's font, colour and text in
// turn, so that both come out as the lyric's own document would make them.
QGraphicsTextItem *textStamp(const QFont &font, const QColor &colour, const QString &text)
{
    // A guarded pointer, since the application object owns the stamp: once that deletes it the
    // pointer reads null instead of dangling.
    static QPointer<QGraphicsTextItem> stamp;
    if (!stamp) {
        stamp = new QGraphicsTextItem;
        stamp->setParent(QCoreApplication::instance());
        // The text is replaced over and over, and nobody undoes that; a history here would only
        // grow.
        stamp->document()->setUndoRedoEnabled(false);
    }
    // Each setter is skipped when nothing changes, as it would lay the text out again. Measuring a
    // lyric and then painting it so costs one layout. A text with a no-break space does not
    // compare equal, because the document hands back a plain space, and is simply set once more.
    if (stamp->font() != font)
        stamp->setFont(font);
    if (stamp->defaultTextColor() != colour)
        stamp->setDefaultTextColor(colour);
    // Into the document, as every text's own is set (NSyllable::setPlainText).
    if (stamp->toPlainText() != text)
        stamp->document()->setPlainText(text);
    return stamp;
}

// Draws the stamp's text as the stamp's own paint does, without the painter
// saves and the clip to its box around it: a vector page holds a block of
// state for each save, and the box clips nothing of the text.
void drawStamp(QPainter *painter, QGraphicsTextItem *stamp)
{
    QAbstractTextDocumentLayout::PaintContext context;
    // The default colour is not part of the characters' format, so the layout takes it from the
    // palette; without this line the letters would come out in the palette's standard text colour.
    context.palette.setColor(QPalette::Text, stamp->defaultTextColor());
    stamp->document()->documentLayout()->draw(painter, context);
}

// The text as a document hands it back: spaces for no-break spaces, line
// ends for the document's paragraph and frame marks.
QString asDocumentText(QString text)
{
    // Works on the by-value copy, so the caller's string stays as it is. Characters are swapped
    // one for one, which keeps length and positions. A light lyric thereby reads the same before
    // and after it gets its document: "a", no-break space, "b" is "a b" both times.
    for (QChar &c : text) {
        switch (c.unicode()) {
        case 0xfdd0:
        case 0xfdd1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            c = QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace

// The arguments are narrowed by kind: a voice is kept for lyrics alone and is -1 otherwise, a text
// that is not floating is not movable, and a tempo number is not erasable. The paper may be null;
// the text then has no undo, no tool and no connections, and starts in the tempo font.
NSyllable::NSyllable(NPaper *paper, QGraphicsItem *parent, int kind, int voice, bool movable, bool erasable)
    : QGraphicsTextItem(nullptr), paper(paper), kind(kind), voice(kind == Lyric ? voice : -1),
      movable(kind == FloatingText ? movable : false), erasable(kind == TempoNumber ? false : erasable)
{
    setParentItem(parent);
    setCacheMode(NoCache);
    if (paper) {
        connect(this, &NSyllable::fontChangeRequested, paper, &NPaper::triggerFontRequest);
        // The dashed frame in paint depends on the tool, so a change of tool needs a repaint even
        // where the interaction flags stay the same.
        connect(paper, &NPaper::toolChanged, this, &NSyllable::repaint);
    }
    setData(ItemKindKey, KindSyllable);
    setAcceptHoverEvents(true);
    // Other texts are few, and the titles set options of their document.
    if (kind != Lyric)
        makeOwnDocument();
    QFont initial;
    if (kind == Lyric && paper) {
        initial = paper->lyricsFont;
    } else if (kind == FloatingText && paper) {
        initial = paper->floaterFont;
    } else {
        initial = QFont(SharedConstants::tempoFontFamily);
        initial.setPixelSize(16);
    }
    setFont(initial, kind != Lyric);
    // Set apart from setFont, which returns before it touches the colour when the font is already
    // the current one.
    setDefaultTextColor(kind == Lyric && paper ? paper->voiceColor(this->voice) : QColor(0, 0, 0));
    if (paper)
        paper->registerSyllable(this);
    if (paper) {
        connect(paper, &NPaper::toolChanged, this, &NSyllable::setInteractivity);
        connect(paper, &NPaper::printingChanged, this, &NSyllable::setInteractivity);
    }
    // The history starts with the empty text, so the first edit has an earlier text to go back to.
    textHistory.append(toPlainText());
    setInteractivity();
}

NSyllable::~NSyllable()
{
    if (paper)
        paper->unregisterSyllable(this);
}

// ---- own document ------------------------------------------------------------

void NSyllable::makeOwnDocument() const
{
    // Can be called freely: after the first time it does nothing, and no code here sets the flag
    // back. It is const because plain getters such as document() bring it about.
    if (ownDocument)
        return;
    auto *self = const_cast<NSyllable *>(this);
    // Raised before the set-up, so that a call that comes back here in the meantime returns at
    // once. The calls below name the base class to get past this class's own light versions.
    ownDocument = true;
    self->prepareGeometryChange();
    QTextDocument *own = self->QGraphicsTextItem::document();
    // Undo runs through the paper's undo stack; a second history in the document would compete
    // with it.
    own->setUndoRedoEnabled(false);
    self->QGraphicsTextItem::setFont(lightFont);
    self->QGraphicsTextItem::setDefaultTextColor(lightColour);
    if (!lightText.isEmpty())
        own->setPlainText(lightText);
    self->QGraphicsTextItem::setTextInteractionFlags(lightFlags);
    // From here on the document alone holds the text. The light font, colour and flags keep their
    // last values but are no longer read.
    self->lightText.clear();
    // Held to the limit before the change is taken as an undo step.
    TextLimit::hold(own, self, nullptr);
    // Connected last: copying the kept text into the document is no edit, so it must reach neither
    // the undo stack nor the listeners of textChanged.
    connect(own, &QTextDocument::contentsChange, self, &NSyllable::handleChange);
    connect(own, &QTextDocument::contentsChanged, self, &NSyllable::textChanged);
}

// Measured when first asked for: a lyric read from a file takes its font
// and its text one after the other.
void NSyllable::lightTextChanged()
{
    // Comes before the measurement is dropped. The caller has already changed the text or font,
    // but boundingRect still returns the kept old box, which is what the scene needs to see at
    // this point.
    prepareGeometryChange();
    lightMeasured = false;
    // -1 stands for not measured, as a kept width counts from 0 upwards. A change of colour does
    // not come through here, since it alters no size.
    lightWidths[0] = lightWidths[1] = lightWidths[2] = -1;
    update();
}

// Measures once and then answers from the kept box, so the shared item is not touched again until
// lightTextChanged clears the mark.
QRectF NSyllable::lightBounds() const
{
    if (!lightMeasured) {
        lightRect = textStamp(lightFont, lightColour, lightText)->boundingRect();
        lightMeasured = true;
    }
    return lightRect;
}

// Hides the base's function without overriding it, as that one is not virtual: a call through a
// QGraphicsTextItem pointer would go past the switch. Merely asking for the document gives a light
// lyric its own for good.
QTextDocument *NSyllable::document() const
{
    makeOwnDocument();
    return QGraphicsTextItem::document();
}

// The cursor returned is a copy. Text changed through it goes straight into the document, but a
// move or selection shows only after setTextCursor.
QTextCursor NSyllable::textCursor() const
{
    makeOwnDocument();
    return QGraphicsTextItem::textCursor();
}

void NSyllable::setTextCursor(const QTextCursor &cursor)
{
    makeOwnDocument();
    QGraphicsTextItem::setTextCursor(cursor);
}

Qt::TextInteractionFlags NSyllable::textInteractionFlags() const
{
    return ownDocument ? QGraphicsTextItem::textInteractionFlags() : lightFlags;
}

// A lyric that becomes editable stays light until it takes the focus or a
// click: the lyrics tool alone makes no document.
void NSyllable::setTextInteractionFlags(Qt::TextInteractionFlags flags)
{
    if (ownDocument) {
        QGraphicsTextItem::setTextInteractionFlags(flags);
        return;
    }
    lightFlags = flags;
    // Does for a light lyric what the base's setter does for these two flags. Without the
    // focusable flag the lyric could not take the focus, and it is focusInEvent that then makes
    // its document.
    setFlag(ItemIsFocusable, flags != Qt::NoTextInteraction);
    setFlag(ItemAcceptsInputMethod, flags != Qt::NoTextInteraction);
}

QRectF NSyllable::boundingRect() const
{
    return ownDocument ? QGraphicsTextItem::boundingRect() : lightBounds();
}

// A plain rectangle in both states, so making the document does not change how the item is hit.
QPainterPath NSyllable::shape() const
{
    if (ownDocument)
        return QGraphicsTextItem::shape();
    QPainterPath path;
    path.addRect(lightBounds());
    return path;
}

bool NSyllable::contains(const QPointF &point) const
{
    return ownDocument ? QGraphicsTextItem::contains(point) : lightBounds().contains(point);
}

// A lyric gives null as well while it has no parent or its parent is some other item, so callers
// have to test the result.
NBarSlot *NSyllable::slot() const
{
    QGraphicsItem *parent = parentItem();
    return kind == Lyric ? qgraphicsitem_cast<NBarSlot *>(parent) : nullptr;
}

// ---- text ------------------------------------------------------------------

QString NSyllable::fitted(const QString &text) const
{
    // What the score keeps of a text, so that the file it is saved in opens
    // again; a pair of surrogates is kept whole or left out.
    return oneLine(TextLimit::fitted(text));
}

// Each break becomes one space, so a text already cut to the limit does not grow: "a", line feed,
// "b" turns into "a b", and a carriage return with a line feed leaves two spaces.
QString NSyllable::oneLine(const QString &text) const
{
    if (kind != Lyric)
        return text;
    QString one = text;
    for (QChar breaker : {QChar(QChar::LineFeed), QChar(QChar::CarriageReturn),
                          QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        one.replace(breaker, QLatin1Char(' '));
    return one;
}

QString NSyllable::toPlainText() const
{
    return ownDocument ? QGraphicsTextItem::toPlainText() : asDocumentText(lightText);
}

void NSyllable::setPlainText(const QString &text, bool silent)
{
    // Only a silent change can stay light, because an undo step is made from the document's own
    // change signal. A silent set leaves textHistory alone too; for the next undo step to start
    // from this text, the caller adds it with appendString.
    if (!ownDocument && silent) {
        lightText = fitted(text);
        lightTextChanged();
        // There is no document to report the change, so the signal is sent by hand.
        emit textChanged();
        return;
    }
    makeOwnDocument();
    // Put back to its earlier value afterwards, not to true, so that a caller who had already
    // turned tracking off keeps it off. The document reports its change during the call, while the
    // flag is still down.
    const bool tracking = trackChanges;
    if (silent)
        trackChanges = false;
    // Straight into the document: the text control's own setter also finds
    // where its cursor stands, which shapes the whole line once more.
    QGraphicsTextItem::document()->setPlainText(fitted(text));
    trackChanges = tracking;
}

void NSyllable::appendString(const QString &text)
{
    textHistory.append(text);
}

// An empty history gives an empty string, as takeLast must not be called on an empty list.
QString NSyllable::takeLastString()
{
    return textHistory.isEmpty() ? QString() : textHistory.takeLast();
}

QFont NSyllable::font() const
{
    return ownDocument ? QGraphicsTextItem::font() : lightFont;
}

void NSyllable::setFont(const QFont &newFont, bool fixedColour)
{
    // With the same font nothing happens at all: fixedColour has no effect then and fontChanged is
    // not sent.
    if (newFont == font())
        return;
    if (ownDocument) {
        QGraphicsTextItem::setFont(newFont);
    } else {
        lightFont = newFont;
        lightTextChanged();
    }
    // A new font also resets the colour: black when it is fixed or there is no paper, the voice's
    // colour otherwise. A caller who wants another colour has to set it after the font.
    setDefaultTextColor(fixedColour || !paper ? QColor(0, 0, 0) : paper->voiceColor(voice));
    emit fontChanged();
}

QColor NSyllable::defaultTextColor() const
{
    return ownDocument ? QGraphicsTextItem::defaultTextColor() : lightColour;
}

void NSyllable::setDefaultTextColor(const QColor &colour)
{
    if (ownDocument) {
        QGraphicsTextItem::setDefaultTextColor(colour);
    } else if (colour != lightColour) {
        // The letters keep their size, so a repaint is enough and the measured box and widths stay
        // valid.
        lightColour = colour;
        update();
    }
}

void NSyllable::setMarked(bool on, const QColor &colour)
{
    marked = on;
    markerColor = colour;
    update();
}

float NSyllable::textWidth(bool withoutTrailingMarks) const
{
    // Every layout pass asks a light lyric again; its text and font change
    // only through lightTextChanged.
    float &kept = lightWidths[withoutTrailingMarks ? 1 : 0];
    if (!ownDocument && kept >= 0)
        return kept;
    QString text = toPlainText();
    // Counts marks from the end and cuts them in one go. For "Glo-." the full stop and the hyphen
    // bring k to 2, the "o" ends the loop and "Glo" is left. A text of marks alone is cut to
    // nothing and measures just the two margins, 6.
    if (withoutTrailingMarks) {
        int k = 0;
        while (k < text.size()) {
            const QChar c = text.at(text.size() - 1 - k);
            if (c != QLatin1Char('-') && c != QLatin1Char('_') && c != QLatin1Char('.'))
                break;
            ++k;
        }
        text.chop(k);
    }
    // Taken from the font's metrics and not from a document, so that asking for the width leaves a
    // light lyric light. Letters 20 wide give 20 + 2 * 3 = 26.
    const float width = float(QFontMetricsF(font()).horizontalAdvance(text)) + 2 * textMargin;
    // Not kept for a text with its own document: typing changes that without passing through
    // lightTextChanged, and a kept width would go stale.
    if (!ownDocument)
        kept = width;
    return width;
}

float NSyllable::spaceWidth() const
{
    // The third place of the kept widths. It is cleared together with the other two, and unlike
    // them it holds no margins.
    float &kept = lightWidths[2];
    if (!ownDocument && kept >= 0)
        return kept;
    const float width = float(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));
    if (!ownDocument)
        kept = width;
    return width;
}

QRectF NSyllable::lettersRect() const
{
    QRectF letters;
    // Goes through document(), so calling this on a light lyric makes its document.
    const QTextDocument *own = document();
    for (QTextBlock block = own->begin(); block.isValid(); block = block.next()) {
        // A line's natural rectangle covers what the letters take up, not the full line width, and
        // counts from its block's layout. Adding the layout's position brings the lines of all
        // blocks into one system before they are united.
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            letters |= layout->lineAt(i).naturalTextRect().translated(layout->position());
    }
    return letters;
}

void NSyllable::handleChange(int, int charsRemoved, int charsAdded)
{
    // Silent changes stop here, and so does any change without a paper, which would have no undo
    // stack.
    if (!trackChanges || (charsRemoved == 0 && charsAdded == 0) || !paper)
        return;
    const QString current = toPlainText();
    // The last entry is the text before this change. With "l" and then "a" typed into an empty
    // text, the first command gets "" and "l"; "l" is then appended, so the second gets "l" and
    // "la". Leaving out the append would make each later step start from the wrong text.
    const QString last = textHistory.isEmpty() ? QString() : textHistory.last();
    // A change of format alone leaves the text as it was.
    if (current == last)
        return;
    edited = true;
    paper->undoStack.push(new NCmdModifySyllable(paper, this, last, current, false));
    appendString(current);
}

void NSyllable::setInteractivity()
{
    // Worked out afresh from the paper each time, as this runs on a change of tool and at the
    // start and end of printing. While printing, or without a paper, nothing is editable.
    bool editable = false;
    if (paper && !paper->printing) {
        if (kind == Lyric)
            editable = paper->toolCategory == CategoryText && paper->toolTextMode == TextToolLyrics;
        else if (kind == FloatingText)
            editable = paper->toolCategory == CategoryText && paper->toolTextMode == TextToolFloating;
        else
            editable = paper->toolCategory == CategoryTempo;
    }
    setTextInteractionFlags(editable ? Qt::TextEditorInteraction : Qt::NoTextInteraction);
    // An editable text is lifted above its siblings of lower z value, so that a click meets it
    // first where they overlap.
    setZValue(editable ? 2 : 0);
}

// ---- clipboard ---------------------------------------------------------------

// Only plain text enters a score text, whatever the clipboard offers.
void NSyllable::pastePlainText()
{
    // Inserting replaces a selection, if there is one. The change reaches handleChange like typed
    // text and so becomes undoable.
    QTextCursor cursor = textCursor();
    // Whole: what passes the limit is taken out again, and the user told.
    cursor.insertText(oneLine(plainClipboardText()));
    setTextCursor(cursor);
}

void NSyllable::onActionCutTextTriggered()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    // Only the characters are handed over, without their formats.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(cursor.selection().toPlainText());
    // The removal is reported by the document, so handleChange makes the undo step; none is pushed
    // here.
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

void NSyllable::onActionCopyTextTriggered()
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(cursor.selection().toPlainText());
}

void NSyllable::onActionPasteTextTriggered()
{
    pastePlainText();
}

// ---- painting ------------------------------------------------------------------

void NSyllable::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const bool printing = paper && paper->printing;
    // A placeholder is there for the screen and leaves no trace on the printed page.
    if (printing && paper->showsPlaceholder(this))
        return;
    // Painted from back to front: hover tint, marker, dashed frame, letters. The fills have to
    // come first or they would cover the text.
    const QRectF box = boundingRect();
    if (hovered && !printing) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(hoverColour());
        painter->drawRoundedRect(box, 3, 3);
    }
    if (marked) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(markerColor);
        painter->drawRoundedRect(box, 3, 3);
    }
    const int category = paper ? paper->toolCategory : 0;
    if (!printing && (category == CategoryEraser || category == CategoryText) && !hasFocus()) {
        QPen pen(Qt::DashLine);
        pen.setColor(QColor(0, 0, 0, 128));
        // Width 0 makes a cosmetic pen: the frame stays one pixel wide at any zoom.
        pen.setWidth(0);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
    }
    painter->setBrush(Qt::NoBrush);
    // The stamp is set to this lyric again on every paint, since another lyric may have used it in
    // between. An empty lyric needs no drawing.
    if (ownDocument)
        QGraphicsTextItem::paint(painter, option, widget);
    else if (!lightText.isEmpty())
        drawStamp(painter, textStamp(lightFont, lightColour, lightText));
}

// ---- mouse and hover -------------------------------------------------------------

void NSyllable::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The scene sends the moves and the release to the item that accepted the press. What is
    // refused here therefore does not arrive in mouseMoveEvent or mouseReleaseEvent, and an
    // ignored press goes on to the items underneath.
    if (event->button() != Qt::LeftButton || !paper) {
        event->ignore();
        return;
    }
    const int category = paper->toolCategory;
    const int mode = paper->toolTextMode;
    if (category == CategoryText) {
        if ((mode == TextToolLyrics || mode == TextToolFloating) && kind != TempoNumber) {
            // The document has to be there before the base handles the press, which places the
            // cursor in it. The flags are set anew because setInteractivity goes by kind: a
            // floating text clicked with the lyrics tool would otherwise not be editable.
            makeOwnDocument();
            setTextInteractionFlags(Qt::TextEditorInteraction);
            setFlag(ItemIsFocusable, true);
            QGraphicsTextItem::mousePressEvent(event);
            return;
        }
        if (mode == TextToolFont && kind != TempoNumber) {
            event->accept();
            return;
        }
        if (mode == TextToolMove && kind == FloatingText && movable) {
            // The grabbed point is in the item's coordinates, the start in the parent's. The first
            // keeps the text under the pointer while it moves, the second is the old place for the
            // undo command.
            pressPos = event->pos();
            startPos = pos();
            event->accept();
            return;
        }
        // Refused while another text is already marked, so one text at a time waits to be
        // attached.
        if (mode == TextToolAttach && kind == FloatingText && movable && !paper->markedText) {
            event->accept();
            return;
        }
    } else if (category == CategoryTempo && kind == TempoNumber) {
        QGraphicsTextItem::mousePressEvent(event);
        return;
    } else if (category == CategoryEraser && erasable &&
               (paper->toolEraser == EraseAny || paper->toolEraser == EraseTexts)) {
        event->accept();
        return;
    }
    event->ignore();
}

void NSyllable::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const int mode = paper ? paper->toolTextMode : -1;
    if (!paper || paper->toolCategory != CategoryText) {
        event->ignore();
    } else if (mode == TextToolLyrics || mode == TextToolFloating) {
        QGraphicsTextItem::mouseMoveEvent(event);
        event->ignore();
    } else if (mode == TextToolMove) {
        // The event's position counts from the item as it stands now. Grabbed at (4, 2) with the
        // item at (100, 50), a pointer at (9, 2) gives the difference (5, 0) and, without rotation
        // or scale, the new place (105, 50).
        setPos(mapToParent(event->pos() - pressPos));
        event->accept();
    } else {
        event->ignore();
    }
}

void NSyllable::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const int category = paper ? paper->toolCategory : 0;
    const int mode = paper ? paper->toolTextMode : -1;
    // Does not ask again whether the text can be erased; mousePressEvent has settled that by
    // accepting the press.
    if (category == CategoryEraser) {
        paper->undoStack.push(new NCmdEraseText(paper, this));
        event->accept();
    } else if (category == CategoryText && mode == TextToolMove) {
        // The moves have already put the item in its new place, so pos() is the end of the drag
        // and startPos its beginning.
        paper->undoStack.push(new NCmdMoveFloatingText(paper, this, pos(), startPos));
        event->accept();
    } else if (category == CategoryText && mode == TextToolAttach) {
        // Marking is the first half of attaching: from now on mousePressEvent refuses further
        // texts for this tool until the paper's marked text is cleared.
        paper->markedText = this;
        marked = true;
        markerColor = NPaper::selectionColor;
        repaint();
    } else if (category == CategoryText && mode == TextToolFont) {
        emit fontChangeRequested();
        event->accept();
    } else {
        // The text editing still ends its own press.
        if ((category == CategoryText && (mode == TextToolLyrics || mode == TextToolFloating)) ||
            category == CategoryTempo)
            QGraphicsTextItem::mouseReleaseEvent(event);
        event->ignore();
    }
}

void NSyllable::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (!paper || paper->toolCategory != CategoryText) {
        event->ignore();
        return;
    }
    // Made when asked for: a score holds thousands of syllables, and a menu
    // (a widget with its actions) kept by each is made and freed with it.
    QMenu menu;
    menu.addAction(tr("Cut"), this, &NSyllable::onActionCutTextTriggered);
    menu.addAction(tr("Copy"), this, &NSyllable::onActionCopyTextTriggered);
    menu.addAction(tr("Paste"), this, &NSyllable::onActionPasteTextTriggered);
    const QPointer<NSyllable> alive(this);
    // Tells focusOutEvent that the focus goes to the menu. Without it the cursor would jump to the
    // end and drop the selection that Cut and Copy are about to use.
    menuOpen = true;
    menu.exec(event->screenPos());
    // The document may have gone while the menu was open.
    if (alive)
        menuOpen = false;
}

void NSyllable::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    const int mode = paper ? paper->toolTextMode : -1;
    const bool text = paper && paper->toolCategory == CategoryText;
    // The highlight promises that a click will do something, so it follows the tool and, for
    // moving and attaching, the same conditions as the press. A tempo number is not highlighted.
    bool shows = false;
    if (text && kind == Lyric)
        shows = mode == TextToolLyrics || mode == TextToolFont;
    else if (text && kind == FloatingText)
        shows = mode == TextToolFloating || mode == TextToolFont || (mode == TextToolMove && movable) ||
                (mode == TextToolAttach && movable && !paper->markedText);
    if (shows) {
        hovered = true;
        repaint();
    }
    if (ownDocument)
        QGraphicsTextItem::hoverEnterEvent(event);
}

void NSyllable::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    if (ownDocument)
        QGraphicsTextItem::hoverMoveEvent(event);
}

void NSyllable::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    // Does not look at the tool, which may have changed while the pointer was over the text; the
    // highlight goes in any case.
    if (hovered) {
        hovered = false;
        repaint();
    }
    if (ownDocument)
        QGraphicsTextItem::hoverLeaveEvent(event);
}

// ---- focus and keys -----------------------------------------------------------

void NSyllable::focusInEvent(QFocusEvent *event)
{
    // A light lyric turns into a full text here, before the base passes the focus on to the text
    // editing.
    makeOwnDocument();
    QGraphicsTextItem::focusInEvent(event);
    if (paper) {
        paper->skipNextFloatingText = true;
        // Paired with focusOutEvent, which turns the key grab on again; keep the two calls
        // together.
        paper->setToolstripKeyGrab(false);
    }
}

void NSyllable::focusOutEvent(QFocusEvent *event)
{
    if (!menuOpen) {
        QTextCursor cursor = textCursor();
        // Moving the cursor also clears the selection, so a text that has lost the focus is not
        // left with a part highlighted.
        cursor.movePosition(QTextCursor::End);
        setTextCursor(cursor);
    }
    QGraphicsTextItem::focusOutEvent(event);
    if (paper)
        paper->setToolstripKeyGrab(true);
}

void NSyllable::focusSyllable(NSyllable *target, bool cursorAtEnd)
{
    if (!target)
        return;
    // The focus comes first: it makes the target's document and moves the old text's cursor to its
    // end. Only then is the target's cursor placed. The empty rectangle stands for the whole item,
    // shown with 50 to spare on each side.
    target->setFocus(Qt::OtherFocusReason);
    target->ensureVisible(QRectF(), 50, 50);
    QTextCursor cursor = target->textCursor();
    cursor.movePosition(cursorAtEnd ? QTextCursor::End : QTextCursor::Start);
    target->setTextCursor(cursor);
}

void NSyllable::keyPressEvent(QKeyEvent *event)
{
    makeOwnDocument();
    // Caught before the base sees it, whose own paste could bring in formatted text. The lyric
    // keys likewise have to be tried first, or the base would use the arrows and Return for
    // editing.
    if (event->matches(QKeySequence::Paste)) {
        pastePlainText();
        event->accept();
        return;
    }
    if (kind == Lyric && lyricKey(event))
        return;
    QGraphicsTextItem::keyPressEvent(event);
}

// The keys that move a lyric between verses and chords; false for keys
// that edit the text as usual.
bool NSyllable::lyricKey(QKeyEvent *event)
{
    NBarSlot *own = slot();
    if (!own || !paper)
        return false;
    const int verse = own->syllables.indexOf(this);
    const QTextCursor cursor = textCursor();
    // A chord with fewer verses answers with its last one: from verse index 2 to a chord with two
    // syllables, index 1 is taken. The other chord must have at least one syllable.
    auto sameVerse = [verse](NBarSlot *other) {
        return verse < other->syllables.size() ? other->syllables.at(verse) : other->syllables.last();
    };
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool left = event->key() == Qt::Key_Left;
        // Inside the text the arrows move the cursor as usual; only at its edge do they leave the
        // lyric.
        if (left ? !cursor.atStart() : !cursor.atEnd())
            return false;
        NBarSlot *other = left ? paper->previousSlotInVoice(own) : paper->nextSlotInVoice(own);
        // Passes over chords without lyrics, which also gives sameVerse the syllable it needs. If
        // none is left, the focus stays where it is.
        while (other && other->syllables.isEmpty())
            other = left ? paper->previousSlotInVoice(other) : paper->nextSlotInVoice(other);
        // Going left the cursor lands at the end, going right at the start, so it runs on as if
        // the lyrics were one line.
        if (other)
            focusSyllable(sameVerse(other), left);
        break;
    }
    case Qt::Key_Up:
        if (verse > 0)
            focusSyllable(own->syllables.at(verse - 1), true);
        break;
    case Qt::Key_Down:
        // The index is -1 if the chord does not list this lyric; without the first test, Down
        // would then go to verse 0.
        if (verse >= 0 && verse + 1 < own->syllables.size())
            focusSyllable(own->syllables.at(verse + 1), true);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Asks for the place right below this verse in the same chord: from index 0 the new
        // syllable is to go to index 1.
        auto *command = new NCmdAddSyllable(paper, own, verse + 1);
        paper->undoStack.push(command);
        command->syllable->ensureVisible(QRectF(), 50, 50);
        break;
    }
    case Qt::Key_Space: {
        // Takes the very next chord, with or without lyrics, where the right arrow skips empty
        // ones. If this verse is missing there, a syllable is added to it. At the last chord
        // nothing happens, and in no case is a space typed into the lyric.
        NBarSlot *next = paper->nextSlotInVoice(own);
        if (!next)
            break;
        if (verse >= 0 && verse < next->syllables.size())
            focusSyllable(next->syllables.at(verse), true);
        else
            paper->undoStack.push(new NCmdAddSyllable(paper, next, -1));
        break;
    }
    default:
        return false;
    }
    // Also reached when there was nowhere to go: the key still counts as used, so the base does
    // not edit the text with it.
    event->accept();
    return true;
}

} // namespace NObjects
