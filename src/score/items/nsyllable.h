#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsTextItem>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextCursor>
#include <QVector>

#include "score/itemkind.h"

class QAction;

namespace NObjects {

class NPaper;
class NBarSlot;

// An editable text of the score page: lyric syllable (kind 0), floating text
// (kind 1, the title texts among them) or the number of a tempo mark (kind 2).
// The user edits it in place when the current tool allows it; every change
// of its text is one undo step, and its text history lets the commands
// restore earlier texts. Lyrics also move between verses and chords with
// the arrow keys, the space bar and Return.
//
// A score holds thousands of lyrics and a text document costs some 16 kB,
// so a lyric keeps its text, font and colour itself and is measured and
// drawn by one shared text item, until it is edited or its document or
// cursor is asked for: then it makes its own (`hasOwnDocument`). The text
// calls below stand in for those of QGraphicsTextItem for that reason.
class NSyllable : public QGraphicsTextItem
{
    Q_OBJECT

public:
    enum Kind { Lyric = 0, FloatingText = 1, TempoNumber = 2 };

    NSyllable(NPaper *paper, QGraphicsItem *parent, int kind, int voice, bool movable, bool erasable);
    ~NSyllable() override;

    NPaper *paper;
    QVector<QString> textHistory;
    int kind;
    int voice;
    bool movable;
    bool erasable;
    QPointF pressPos;
    QPointF startPos;
    bool trackChanges = true;
    bool edited = false;
    bool hovered = false;
    bool marked = false;
    QColor markerColor;
    bool menuOpen = false;

    enum { Type = itemType(KindSyllable) };
    int type() const override { return Type; }

    bool hasOwnDocument() const { return ownDocument; }
    QString toPlainText() const;
    // Silent: no undo step and no edited mark.
    void setPlainText(const QString &text, bool silent);
    void setPlainText(const QString &text) { setPlainText(text, false); }
    void appendString(const QString &text);
    QString takeLastString();
    QFont font() const;
    void setFont(const QFont &font, bool fixedColour);
    QColor defaultTextColor() const;
    void setDefaultTextColor(const QColor &colour);
    QTextDocument *document() const;
    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor &cursor);
    Qt::TextInteractionFlags textInteractionFlags() const;
    void setTextInteractionFlags(Qt::TextInteractionFlags flags);
    void setMarked(bool on, const QColor &colour);
    void setEdited(bool on) { edited = on; }
    // The width the chord centres a syllable on and the column reserves,
    // a margin more than the text on either side; without the trailing
    // hyphens, extenders and dots when asked.
    float textWidth(bool withoutTrailingMarks) const;
    static constexpr float textMargin = 3;
    // The width of a space in its font: what keeps two words apart.
    float spaceWidth() const;
    // Where its letters stand, in its own coordinates, without the margins
    // and the rest of the text width; for texts with a document of their own.
    QRectF lettersRect() const;
    // The chord a lyric hangs on; null for other texts.
    NBarSlot *slot() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF &point) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    // Any change of the text, silent or typed.
    void textChanged();
    void fontChangeRequested();
    void fontChanged();

public slots:
    void repaint() { update(); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private slots:
    void handleChange(int position, int charsRemoved, int charsAdded);
    void setInteractivity();
    void onActionCutTextTriggered();
    void onActionCopyTextTriggered();
    void onActionPasteTextTriggered();

private:
    // Makes the item's own text document from what it kept so far.
    void makeOwnDocument() const;
    void lightTextChanged();
    QRectF lightBounds() const;

    mutable bool ownDocument = false;
    QString lightText;
    QFont lightFont;
    QColor lightColour;
    mutable QRectF lightRect;
    mutable bool lightMeasured = false;
    mutable float lightWidths[3] = {-1, -1, -1}; // textWidth(false), textWidth(true), spaceWidth()
    Qt::TextInteractionFlags lightFlags = Qt::NoTextInteraction;

    // What the text keeps of a text it is given: within the length limit,
    // and for a lyric on one line.
    QString fitted(const QString &text) const;
    // What a lyric accepts of a text: no line breaks, which would read back
    // as further verses.
    QString oneLine(const QString &text) const;
    void pastePlainText();
    // A lyric's keys: moving between verses and chords.
    bool lyricKey(QKeyEvent *event);
    void focusSyllable(NSyllable *target, bool cursorAtEnd);
};

} // namespace NObjects
