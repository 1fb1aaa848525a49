#pragma once

#include <QColor>
#include <QGraphicsTextItem>
#include <QVector>

#include "score/itemkind.h"

namespace NObjects {

class NPaper;

// An editable text of the score page: lyric syllable (kind 0), floating text
// (kind 1, the title texts among them) or the number of a tempo mark (kind 2).
// This version holds the text, its history, font and marks; in-place editing
// comes with the text tools.
class NSyllable : public QGraphicsTextItem
{
    Q_OBJECT

public:
    NSyllable(NPaper *paper, QGraphicsItem *parent, int kind, int voice, bool movable, bool erasable);
    ~NSyllable() override;

    NPaper *paper;
    QVector<QString> textHistory;
    int kind;
    int voice;
    bool movable;
    bool erasable;
    bool trackChanges = true;
    bool edited = false;
    bool marked = false;
    QColor markerColor;

    enum { Type = itemType(KindSyllable) };
    int type() const override { return Type; }

    using QGraphicsTextItem::setPlainText;
    void setPlainText(const QString &text, bool silent);
    void appendString(const QString &text);
    QString takeLastString();
    void setFont(const QFont &font, bool fixedColour);
    void setMarked(bool on, const QColor &colour);
    void setEdited(bool on) { edited = on; }
    float textWidth(bool withoutTrailingMarks) const;

signals:
    void fontChangeRequested();
    void fontChanged();

public slots:
    void repaint() { update(); }
};

} // namespace NObjects
