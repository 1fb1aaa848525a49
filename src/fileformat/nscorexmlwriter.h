#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QXmlStreamWriter>

#include "score/tuningrecord.h"

class QGraphicsItem;
class QGraphicsScene;

namespace NObjects {

class NPaper;
class NLine;
class NLineSlot;
class NBar;
class NBarSlot;
class NBeam;
class NDynamic;
class NSlur;
class NSpanner;
class NTuplet;
class NNote;
class NSymbol;
class NSyllable;
class NTempo;

// Writes a score document as score XML, and the documents that share its
// vocabulary. Each element has its own writer, named after it. Bars and
// chords are numbered in the order they are written, so the same score
// always gives the same text.
class NScoreXmlWriter
{
public:
    explicit NScoreXmlWriter(NPaper *paper);

    // The whole score; with a scene, the preview picture of its first page.
    QString toXml(QGraphicsScene *scene);
    // Every accidental symbol without its picture, then every tuning.
    QString accidentalsAndTuningsXml();
    // One tuning element; its in-use flag says whether a bar of the
    // document uses it.
    void writeTuning(const TuningRecord &tuning, QXmlStreamWriter &writer, bool withId);

private:
    void writeLayout();
    void writeTitleTexts();
    void writeMetadata();
    void writeForeign();
    void writeTuningList();
    void writeStaves();
    void writeBars();
    void writeLine(NLine *line);
    void writeBarGroup(NLineSlot *column);
    void writeTempo(NTempo *mark);
    void writeBar(NBar *bar);
    void writeBarSymbol(NSymbol *symbol, bool left);
    void writeChord(NBarSlot *chord);
    void writeNote(NNote *note);
    void writeArticulation(NSymbol *symbol, int location);
    void writeLyrics(NSyllable *syllable);
    void writeBeams();
    void writeBeam(NBeam *beam);
    void writeSlurs();
    void writeSlur(NSlur *slur);
    void writeDynamics();
    void writeDynamic(NDynamic *dynamic);
    void writeTuplets();
    void writeTuplet(NTuplet *tuplet);
    // The start of a spanner's element with its placement; false, writing
    // nothing, when an end of it is not in the file.
    bool startSpanner(const QString &name, NSpanner *spanner);
    void endSpanner(NSpanner *spanner);
    void writeFloatingTexts();
    void writeFloatingText(NSyllable *text);
    void writePreview(QGraphicsScene *scene);

    void writeYesNo(const QString &name, bool value);
    QString fontText(const QFont &font) const;
    QString refText(const QGraphicsItem *item);
    // Bars of the score that would be written, and the tunings they use.
    QSet<QUuid> usedTuningIds() const;
    // Whether a floating text hangs on something that the file holds.
    bool writesFloatingText(const NSyllable *text) const;

    NPaper *paper;
    QString output;
    QXmlStreamWriter xml;
    QSet<QUuid> tuningsInUse;
    QHash<const QGraphicsItem *, quint64> refs;
    // Each list in the order first met, each item once.
    template <typename Item> struct Collection
    {
        QList<Item *> items;
        QSet<Item *> seen;
        void add(Item *item)
        {
            if (item && !seen.contains(item)) {
                seen.insert(item);
                items.append(item);
            }
        }
    };
    Collection<NBeam> beams;
    Collection<NSlur> slurs;
    Collection<NDynamic> dynamics;
    Collection<NTuplet> tuplets;
};

} // namespace NObjects
