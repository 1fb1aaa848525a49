#include "common/spanneredits.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QScopedPointer>
#include <QStringList>
#include <QUndoStack>

#include "common/scoregenerator.h"
#include "score/commands/ncmdaddlineslot.h"
#include "score/commands/ncmderasebarslot.h"
#include "score/commands/ncmderaselineslot.h"
#include "score/commands/ncmdsetlinebreak.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nslur.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"

using namespace NObjects;

namespace SpannerEdits {

namespace {

constexpr int scoreBars = 48;
// A step's numbers are taken modulo what the score holds; a fuzz input
// runs this many steps at most.
constexpr int maxSteps = 40;

const struct
{
    Op op;
    const char *word;
    int numbers;
} words[] = {
    {Op::EraseBar, "erase", 1},   {Op::EraseBarNotes, "erasenotes", 1},
    {Op::InsertBar, "insert", 2}, {Op::ToggleBreak, "break", 1},
    {Op::EraseChord, "chord", 1}, {Op::EraseStart, "start", 1},
    {Op::EraseEnd, "end", 1},     {Op::Undo, "undo", 0},
    {Op::Redo, "redo", 0},
};

QList<NLineSlot *> columnsOf(const NPaper *paper)
{
    QList<NLineSlot *> columns;
    for (const NLine *line : paper->lines)
        columns += line->lineSlots;
    return columns;
}

// The chords of the first staff's first voice, in score order.
QList<NBarSlot *> chordsOf(const NPaper *paper)
{
    QList<NBarSlot *> chords;
    for (const NLineSlot *column : columnsOf(paper))
        if (!column->bars.isEmpty() && !column->bars.first()->voices.isEmpty())
            chords += column->bars.first()->voices.first();
    return chords;
}

// The score as the program writes it: the spanners from one chord to
// another of the staff, counted from 0 over its 192 quarters.
QString writtenScore()
{
    ScoreGenerator::Options options;
    options.bars = scoreBars;
    options.quarters = true;
    options.accidentals = false;
    QScopedPointer<NPaper> paper(ScoreGenerator::generate(options));
    const QList<NBarSlot *> chords = chordsOf(paper.data());
    auto span = [&chords](NSpanner *spanner, int from, int to) {
        spanner->setSlots(chords.at(from), chords.at(to));
        // The writer finds a spanner on the chords it attached to.
        spanner->requestRebuild(UpdateImmediate);
    };
    auto dynamic = [&paper](DynamicType type) {
        auto *made = new NDynamic(paper.data(), paper.data());
        made->setDynamicType(type);
        return made;
    };
    span(new NSlur(paper.data(), paper.data()), 2, 185);
    span(new NSlur(paper.data(), paper.data()), 100, 191);
    span(new NSlur(paper.data(), paper.data()), 0, 5);
    span(new NTuplet(paper.data(), paper.data()), 20, 70);
    span(new NTuplet(paper.data(), paper.data()), 120, 183);
    span(dynamic(CrescendoHairpin), 8, 60);
    span(dynamic(mF), 140, 140);
    span(dynamic(DecrescendoHairpin), 140, 191);
    return paper->toXml(nullptr);
}

} // namespace

Score::Score()
{
    static const QString text = writtenScore();
    paper =
        new NPaper(nullptr, 96, false, false, false, false, false, false, false, text, NPaper::InputScoreXml,
                   0, QString(), QString(), QStringLiteral("spanners"), QStringLiteral("kuvo"));
    scene.addItem(paper);
    settle();
}

Score::~Score() = default;

void settle()
{
    for (int idle = 0; idle < 3;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        idle = QAbstractEventDispatcher::instance()->hasPendingEvents() ? 0 : idle + 1;
    }
}

QVector<Step> parse(const QString &script)
{
    QVector<Step> steps;
    for (const QString &part : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList tokens = part.simplified().split(QLatin1Char(' '));
        for (const auto &word : words) {
            if (tokens.first() != QLatin1String(word.word))
                continue;
            Step step;
            step.op = word.op;
            step.a = word.numbers > 0 ? tokens.value(1).toInt() : 0;
            step.b = word.numbers > 1 ? tokens.value(2).toInt() : 0;
            steps.append(step);
        }
    }
    return steps;
}

QVector<Step> fromBytes(const uint8_t *data, size_t size)
{
    QVector<Step> steps;
    const int kinds = int(sizeof words / sizeof *words);
    for (size_t i = 0; i + 1 < size && steps.size() < maxSteps; i += 2) {
        Step step;
        step.op = words[data[i] % kinds].op;
        step.a = data[i + 1];
        step.b = data[i] / kinds;
        steps.append(step);
    }
    return steps;
}

QString describe(const Step &step)
{
    for (const auto &word : words) {
        if (word.op != step.op)
            continue;
        QString text = QLatin1String(word.word);
        if (word.numbers > 0)
            text += QLatin1Char(' ') + QString::number(step.a);
        if (word.numbers > 1)
            text += QLatin1Char(' ') + QString::number(step.b);
        return text;
    }
    return QString();
}

namespace {

// The chord a spanner starts or ends on, where it is in the score.
NBarSlot *spannerEnd(const NPaper *paper, int which, bool start)
{
    QList<NBarSlot *> ends;
    for (QObject *object : paper->spanners) {
        auto *spanner = qobject_cast<NSpanner *>(object);
        NBarSlot *end = spanner ? (start ? spanner->startSlot : spanner->endSlot) : nullptr;
        if (end && end->lineIndex() >= 0)
            ends.append(end);
    }
    return ends.isEmpty() ? nullptr : ends.at(which % ends.size());
}

bool push(NPaper *paper, const Step &step)
{
    QUndoStack &stack = paper->undoStack;
    const QList<NLineSlot *> columns = columnsOf(paper);
    NLineSlot *column = columns.isEmpty() ? nullptr : columns.at(step.a % columns.size());
    switch (step.op) {
    case Op::EraseBar:
        if (columns.size() < 2)
            return false;
        stack.push(new NCmdEraseLineSlot(paper, column));
        return true;
    case Op::EraseBarNotes:
        if (columns.size() < 2)
            return false;
        stack.beginMacro(QStringLiteral("Erase Bars"));
        for (NBar *bar : qAsConst(column->bars))
            for (const QList<NBarSlot *> &voice : QVector<QList<NBarSlot *>>(bar->voices))
                for (NBarSlot *slot : voice)
                    stack.push(new NCmdEraseBarSlot(paper, slot));
        stack.push(new NCmdEraseLineSlot(paper, column));
        stack.endMacro();
        return true;
    case Op::InsertBar: {
        const int line = step.a % (paper->lines.size() + 1);
        const int count = line < paper->lines.size() ? paper->lines.at(line)->lineSlots.size() : 0;
        stack.push(new NCmdAddLineSlot(paper, line, step.b % (count + 1)));
        return true;
    }
    case Op::ToggleBreak:
        if (!column)
            return false;
        stack.push(new NCmdSetLineBreak(paper, column, !column->lineBreak));
        return true;
    case Op::EraseChord: {
        const QList<NBarSlot *> chords = chordsOf(paper);
        if (chords.isEmpty())
            return false;
        stack.push(new NCmdEraseBarSlot(paper, chords.at(step.a % chords.size())));
        return true;
    }
    case Op::EraseStart:
    case Op::EraseEnd: {
        NBarSlot *end = spannerEnd(paper, step.a, step.op == Op::EraseStart);
        if (!end)
            return false;
        stack.push(new NCmdEraseBarSlot(paper, end));
        return true;
    }
    case Op::Undo:
        if (!stack.canUndo())
            return false;
        stack.undo();
        return true;
    case Op::Redo:
        if (!stack.canRedo())
            return false;
        stack.redo();
        return true;
    }
    return false;
}

} // namespace

bool apply(NPaper *paper, const Step &step)
{
    const bool acted = push(paper, step);
    settle();
    return acted;
}

} // namespace SpannerEdits
