#pragma once

#include <QColor>
#include <QGraphicsTextItem>
#include <QPointF>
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

    using QGraphicsTextItem::setPlainText;
    void setPlainText(const QString &text, bool silent);
    void appendString(const QString &text);
    QString takeLastString();
    void setFont(const QFont &font, bool fixedColour);
    void setMarked(bool on, const QColor &colour);
    void setEdited(bool on) { edited = on; }
    // The width the chord centres a syllable on and the column reserves,
    // 6 more than the text; without the trailing hyphens, extenders and
    // dots when asked.
    float textWidth(bool withoutTrailingMarks) const;
    // The chord a lyric hangs on; null for other texts.
    NBarSlot *slot() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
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
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private slots:
    void handleChange(int position, int charsRemoved, int charsAdded);
    void setInteractivity();
    void onActionCutTextTriggered();
    void onActionCopyTextTriggered();
    void onActionPasteTextTriggered();

private:
    // What a lyric accepts of a text: no line breaks, which would read back
    // as further verses.
    QString fitted(const QString &text) const;
    void pastePlainText();
    // A lyric's keys: moving between verses and chords.
    bool lyricKey(QKeyEvent *event);
    void focusSyllable(NSyllable *target, bool cursorAtEnd);
};

} // namespace NObjects
