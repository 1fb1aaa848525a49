// The order in which the score's columns sound: repeat bar lines, endings,
// bar repeats and the navigation signs resolved once into a flat list.
#include <QList>
#include <QSet>
#include <QVector>

#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsymbol.h"
#include "score/npaper.h"
#include "score/scoreenums.h"

namespace NObjects {

namespace {

enum SignGroup { NoSign, CodaMark, Segno, Fine, DalSegno, DaCapo, ToCoda };

// Puts signs that act alike on the walk into one group. The al Fine and al Coda forms of a jump
// share its group, because where the replay ends is left to the signs met after the jump.
SignGroup signGroup(int type)
{
    switch (type) {
    case SymbolCoda:
        return CodaMark;
    case SymbolSegno:
        return Segno;
    case SymbolFine:
    case SymbolSon:
        return Fine;
    case SymbolDsAlCoda:
    case SymbolDs:
    case SymbolDsAlFine:
    case SymbolSenyoya:
        return DalSegno;
    case SymbolDcAlCoda:
    case SymbolDcAlFine:
        return DaCapo;
    case SymbolAlCoda:
    case SymbolKodaya:
        return ToCoda;
    default:
        return NoSign;
    }
}

// A column of bar repeats sounds as the column before it, as many times.
void appendWithBarRepeats(const NPaper *paper, QList<NLineSlot *> &list, NLineSlot *column)
{
    const int count = column->repeatCount();
    NLineSlot *previous = count > 0 ? paper->previousLineSlot(column) : nullptr;
    // A bar repeat with no column before it is listed as itself. Otherwise a count of 2 adds the
    // column before it twice and the repeat column not at all.
    if (!previous) {
        list.append(column);
        return;
    }
    for (int i = 0; i < count; ++i)
        list.append(previous);
}

struct Sign
{
    NSymbol *symbol;
    bool atEnd;
};

// The walk of one ordinary play order.
class PlayOrderWalk
{
public:
    explicit PlayOrderWalk(NPaper *paper) : paper(paper), turkish(paper->flow == FlowTurkishTraditional) {}

    // Collects columns until current() runs off the score or step() returns false at a Fine.
    // step() also sets the next position, through advance(), moveTo() or jump(); a branch that
    // left it in place would meet the same column again.
    QList<NLineSlot *> run()
    {
        while (NLineSlot *column = current()) {
            if (!step(column))
                break;
        }
        return result;
    }

private:
    NPaper *paper;
    const bool turkish;
    QList<NLineSlot *> result;
    int lineIndex = 0;
    int columnIndex = 0;
    // Stays 0 until a repeat is taken from a numbered ending, then holds that ending's number plus
    // one, so that endings already played are skipped.
    int pass = 0;
    // Used as a stack: a closing repeat returns to the start opened last and removes it.
    QVector<NLineSlot *> repeatStarts;
    // Keeps a start from being pushed again when its own repeat returns to it.
    QSet<NLineSlot *> openedRepeats;
    QSet<NLineSlot *> takenRepeats;
    // Unlike the two repeat sets, this is kept across jumps. A Dal Segno met again on the replay
    // is therefore passed over instead of jumping without end.
    QSet<NSymbol *> usedSigns;
    NLineSlot *segnoTarget = nullptr;
    NLineSlot *codaTarget = nullptr;
    NLineSlot *turkishSegnoTarget = nullptr;
    NLineSlot *turkishReturnPoint = nullptr;
    // A Fine outside the Turkish flow is ignored until this is set, so the first time through
    // plays past it.
    bool jumpedBack = false;
    bool turkishRepeat = false;
    bool stop = false;
    bool appendedBeforeJump = false;

    // Steps over the ends of lines and over empty lines before reading the position, and gives
    // null after the last line.
    NLineSlot *current()
    {
        while (lineIndex < paper->lines.size() &&
               columnIndex >= paper->lines.at(lineIndex)->lineSlots.size()) {
            ++lineIndex;
            columnIndex = 0;
        }
        return lineIndex < paper->lines.size() ? paper->lines.at(lineIndex)->lineSlots.at(columnIndex)
                                               : nullptr;
    }

    void moveTo(NLineSlot *column)
    {
        NLine *line = column ? column->line() : nullptr;
        lineIndex = line ? paper->indexOfLine(line) : 0;
        columnIndex = line ? line->lineSlots.indexOf(column) : 0;
        if (lineIndex < 0 || columnIndex < 0)
            lineIndex = paper->lines.size(); // a target no longer in the score ends the walk
    }

    // A sign at the end of its bar lets its column sound first; two jumps
    // of one bar sound it once.
    void jump(NLineSlot *target, NLineSlot *column, bool atEnd)
    {
        if (target)
            moveTo(target);
        else
            lineIndex = columnIndex = 0;
        // Forgetting the repeats lets those met after the jump be played again; clearing the pass
        // below likewise makes their endings start from the first.
        takenRepeats.clear();
        openedRepeats.clear();
        if (atEnd && !appendedBeforeJump) {
            appendWithBarRepeats(paper, result, column);
            appendedBeforeJump = true;
        }
        pass = 0;
    }

    // Acts on one sign; true when it jumped.
    bool act(const Sign &sign, NLineSlot *column)
    {
        NSymbol *s = sign.symbol;
        const bool used = usedSigns.contains(s);
        switch (signGroup(s->symbolType)) {
        case CodaMark:
            if (!used) {
                usedSigns.insert(s);
                // A sign at the end of a bar marks the column after it as the target, one at the
                // start marks its own column.
                codaTarget = sign.atEnd ? paper->nextLineSlot(column) : column;
            }
            return false;
        case Segno:
            if (used)
                return false;
            usedSigns.insert(s);
            if (turkish) {
                if (!turkishSegnoTarget) {
                    turkishSegnoTarget = sign.atEnd ? paper->nextLineSlot(column) : column;
                    return false;
                }
                jump(turkishSegnoTarget, column, sign.atEnd);
                // With the sign at the start of the bar, this column has not sounded yet and is
                // itself the return point. The sign counts as used by then, so on return the
                // column plays instead of jumping again.
                turkishReturnPoint = sign.atEnd ? paper->nextLineSlot(column) : column;
                turkishRepeat = true;
                jumpedBack = true;
                return true;
            }
            if (!segnoTarget) {
                segnoTarget = sign.atEnd ? paper->nextLineSlot(column) : column;
                return false;
            }
            jump(segnoTarget, column, sign.atEnd);
            jumpedBack = true;
            return true;
        case Fine:
            if (turkish) {
                if (!turkishRepeat)
                    return false;
                // The Fine closes the replayed section and playing resumes where the second segno
                // left off. Without a return point, as when that segno ended the last column, the
                // Fine ends the piece.
                if (turkishReturnPoint) {
                    jump(turkishReturnPoint, column, sign.atEnd);
                    turkishReturnPoint = nullptr;
                    turkishRepeat = false;
                    return true;
                }
            } else {
                if (!jumpedBack || used)
                    return false;
                usedSigns.insert(s);
            }
            if (sign.atEnd && !appendedBeforeJump) {
                appendWithBarRepeats(paper, result, column);
                appendedBeforeJump = true;
            }
            // Returning true together with this flag makes step() return false, which ends the
            // walk.
            stop = true;
            return true;
        case DalSegno:
            if (!segnoTarget || used)
                return false;
            usedSigns.insert(s);
            jump(segnoTarget, column, sign.atEnd);
            jumpedBack = true;
            return true;
        case DaCapo:
            if (used)
                return false;
            usedSigns.insert(s);
            jump(nullptr, column, sign.atEnd);
            jumpedBack = true;
            return true;
        case ToCoda:
            if (!codaTarget || used)
                return false;
            usedSigns.insert(s);
            jump(codaTarget, column, sign.atEnd);
            jumpedBack = true;
            return true;
        case NoSign:
            break;
        }
        return false;
    }

    // May leave the index past the end of the line; current() then moves on to the next one.
    void advance() { ++columnIndex; }

    // Handles one column; false when playing ends after it.
    bool step(NLineSlot *column)
    {
        const int ending = column->endingNumber;
        if (ending > 0) {
            NLineSlot *next = paper->nextLineSlot(column);
            // The pass must outlast all columns of a group of endings, so it is kept while the
            // next column has an ending too or this one closes with a repeat.
            const int newPass = !next || column->closesWithRepeat() || next->endingNumber > 0
                                    ? pass
                                    : 0; // the last ending clears it
            // After the repeat in ending 1 the pass is 2: ending 1 is skipped since 2 > 1, and
            // ending 2 plays since 2 > 2 is false.
            if (pass > ending) {
                pass = newPass;
                stop = false;
                advance();
                return true;
            }
            pass = newPass;
        }
        const bool takeRepeatNow = column->closesWithRepeat() && !takenRepeats.contains(column);

        bool jumped = false;
        stop = false;
        appendedBeforeJump = false;
        for (NBar *bar : qAsConst(column->bars)) {
            QVector<Sign> signs;
            for (NSymbol *symbol : qAsConst(bar->leftSymbols))
                signs.append({symbol, false});
            // The end signs of a repeated bar act on its last pass.
            if (!takeRepeatNow)
                for (NSymbol *symbol : qAsConst(bar->rightSymbols))
                    signs.append({symbol, true});
            for (const Sign &sign : qAsConst(signs))
                if (act(sign, column))
                    jumped = true;
            if (jumped)
                break;
        }
        // The jump has already set the position and, for a sign at the end of the bar, listed the
        // column, so nothing is added or advanced here.
        if (jumped)
            return !stop;

        appendWithBarRepeats(paper, result, column);
        if (column->opensWithRepeat() && !openedRepeats.contains(column)) {
            repeatStarts.append(column);
            openedRepeats.insert(column);
        }
        // For columns A, B opening a repeat, C closing it, and D, the result is A B C B C D: the
        // second time C is in takenRepeats and the walk advances.
        if (takeRepeatNow) {
            takenRepeats.insert(column);
            if (repeatStarts.isEmpty())
                lineIndex = columnIndex = 0;
            else
                moveTo(repeatStarts.takeLast());
            if (ending > 0)
                pass = ending + 1;
            return true;
        }
        advance();
        return true;
    }
};

} // namespace

// Starts a new walk for each call, so used signs and taken repeats do not carry over.
QList<NLineSlot *> NPaper::playOrder()
{
    if (lines.isEmpty())
        return {};
    return PlayOrderWalk(this).run();
}

// Lists the marked columns, or the whole score when none is marked, in written order several times
// over. Repeat bar lines, endings and signs are not followed here; only bar repeats are expanded.
// It also sets startTempo and the loop cues, which buildPerformance() reads afterwards.
QList<NLineSlot *> NPaper::playOrderFrom(bool loop, bool forPlayback)
{
    loopCueBar = nullptr;
    loopCueSlot = nullptr;
    QList<NLineSlot *> columns;
    QList<NLineSlot *> marked;
    for (NLine *line : qAsConst(lines)) {
        for (NLineSlot *column : qAsConst(line->lineSlots)) {
            // Without a tempo above 0 startTempo keeps its value; buildPerformance() sets it to -1
            // beforehand and then falls back to 60.
            const float tempo = column->tempoBpm();
            if (tempo > 0)
                startTempo = tempo;
            columns.append(column);
            if (column->optionalLoopFlag != -1)
                marked.append(column);
        }
    }
    if (!marked.isEmpty()) {
        NLineSlot *first = marked.first();
        loopCueBar = first->bars.value(0);
        for (NBar *bar : qAsConst(first->bars)) {
            for (const QList<NBarSlot *> &voice : qAsConst(bar->voices)) {
                // The cue is the first slot of the first voice that has one, searched staff by
                // staff; it stays null when the marked column holds no slots.
                if (!voice.isEmpty() && !loopCueSlot)
                    loopCueSlot = voice.first();
            }
        }
    }
    // Playing twice (the usul preview's two passes) repeats the whole score
    // when nothing is marked; an export of such a score holds it once.
    int passes = loop ? 20 : 2;
    // This overrides the loop as well: an unmarked score is exported once, while three marked
    // columns without bar repeats give 60 entries when looping and 6 otherwise.
    if (marked.isEmpty() && !forPlayback)
        passes = 1;
    const QList<NLineSlot *> &passage = marked.isEmpty() ? columns : marked;
    QList<NLineSlot *> result;
    for (int i = 0; i < passes; ++i)
        for (NLineSlot *column : passage)
            appendWithBarRepeats(this, result, column);
    return result;
}

} // namespace NObjects
