/*
 * Writes small scores as short strings, builds real NPaper documents from them and checks the
 * order in which their columns are played. Each token of a string becomes one column, and a play
 * order is turned back into column numbers so that it can be compared as text. The ordinary order
 * covers repeats, endings, bar repeats and jump signs under two flow settings, while the loop
 * tests cover marked columns and the cue items the paper keeps. The caller owns each paper that is
 * built.
 */
#include "common/testmain.h"

#include <QRegularExpression>

#include "common/scoregenerator.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsymbol.h"
#include "score/npaper.h"
#include "score/scoreenums.h"
#include "score/scorefixture.h"

using namespace NObjects;

namespace {

// The keys are the words allowed after "^" and "$". A word that is not here looks up as 0 without
// any error, so a new sign needs its entry before a row uses it.
const QMap<QString, int> signTypes = {
    {QStringLiteral("coda"), SymbolCoda},     {QStringLiteral("segno"), SymbolSegno},
    {QStringLiteral("fine"), SymbolFine},     {QStringLiteral("son"), SymbolSon},
    {QStringLiteral("ds"), SymbolDs},         {QStringLiteral("dsalcoda"), SymbolDsAlCoda},
    {QStringLiteral("dc"), SymbolDcAlFine},   {QStringLiteral("dcalcoda"), SymbolDcAlCoda},
    {QStringLiteral("tocoda"), SymbolAlCoda}, {QStringLiteral("senyoya"), SymbolSenyoya},
};

// A score written as columns separated by spaces: "|:" opens a repeat,
// ":|" closes one, "[n]" is an ending, "*n" a bar repeat, "^sign" a sign at
// the start of the bar and "$sign" one at its end; "/" breaks the line.
NPaper *scoreOf(const QString &text, int flow)
{
    const QStringList tokens = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // One count per line, starting with a first line of no columns. "1 |:2 / 3[1]:| 4[2] / 5"
    // gives 2, 2, 1.
    QList<int> lineSizes{0};
    for (const QString &token : tokens) {
        if (token == QLatin1String("/"))
            lineSizes.append(0);
        else
            ++lineSizes.last();
    }
    ScoreGenerator::Options options;
    // Every "/" is a token but not a bar, and there is one fewer of them than lines: 7 tokens on 3
    // lines make 5 bars.
    options.bars = tokens.size() - lineSizes.size() + 1;
    NPaper *paper = ScoreGenerator::generate(options);
    paper->flow = flow;
    ScoreFixture::arrangeColumns(paper, lineSizes);
    const QList<NLineSlot *> columns = ScoreFixture::allColumns(paper);
    int index = 0;
    // Plain digits come last and capture nothing, so the number in a token is only a label for the
    // reader. Digits in "[n]" and "*n" are taken by the earlier alternatives. The caret is literal
    // because it is not first in its brackets.
    static const QRegularExpression part(
        QStringLiteral("(\\|:)|(:\\|)|\\[(\\d+)\\]|\\*(\\d+)|([$^])([a-z]+)|\\d+"));
    for (const QString &token : tokens) {
        if (token == QLatin1String("/"))
            continue;
        // The index moves on only for real columns, which keeps it in step with the tokens when
        // line breaks are skipped.
        NLineSlot *column = columns.at(index++);
        NBar *bar = column->bars.first();
        BarLineType opening = BarLineNone;
        BarLineType closing = BarLineSingle;
        auto it = part.globalMatch(token);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (!m.captured(1).isEmpty())
                opening = BarLineRepeat;
            else if (!m.captured(2).isEmpty())
                closing = BarLineRepeat;
            else if (!m.captured(3).isEmpty())
                column->endingNumber = m.captured(3).toInt();
            else if (!m.captured(4).isEmpty())
                bar->repeats = m.captured(4).toInt();
            else if (!m.captured(6).isEmpty()) {
                const bool atLeft = m.captured(5) == QLatin1String("^");
                bar->addSymbol(new NSymbol(paper, bar, signTypes.value(m.captured(6)), 0), atLeft, -1);
            }
        }
        // Bar lines are set once the whole token is read, since its marks may come in any order;
        // without marks the column opens with none and closes with a single line.
        column->setBarLines(opening, closing);
    }
    return paper;
}

QString numbersOf(const QList<NLineSlot *> &order, const QList<NLineSlot *> &columns)
{
    // Numbers are positions counted from 1, not the labels in the score text. A column missing
    // from the list would show as 0.
    QStringList numbers;
    for (NLineSlot *column : order)
        numbers.append(QString::number(columns.indexOf(column) + 1));
    return numbers.join(QLatin1Char(' '));
}

} // namespace

class TestPlayOrder : public QObject
{
    Q_OBJECT
private slots:
    void ordinaryOrder_data()
    {
        QTest::addColumn<QString>("score");
        QTest::addColumn<int>("flow");
        QTest::addColumn<QString>("expected");
        const int western = FlowWesternTraditional;
        const int turkish = FlowTurkishTraditional;
        QTest::newRow("no repeats") << "1 2 3" << western << "1 2 3";
        QTest::newRow("closing repeat only") << "1 2 3:|" << western << "1 2 3 1 2 3";
        QTest::newRow("repeated passage") << "1 |:2 3:| 4" << western << "1 2 3 2 3 4";
        QTest::newRow("two endings") << "1 |:2 3[1]:| 4[2] 5" << western << "1 2 3 2 4 5";
        QTest::newRow("three endings") << "1 |:2 3[1]:| 4[2]:| 5[3] 6" << western << "1 2 3 2 4 1 2 5 6";
        QTest::newRow("endings across lines") << "1 |:2 / 3[1]:| 4[2] / 5" << western << "1 2 3 2 4 5";
        QTest::newRow("dc al fine") << "1 2$fine 3 4$dc" << western << "1 2 3 4 1 2";
        QTest::newRow("fine before dc does nothing") << "1$fine 2 3" << western << "1 2 3";
        QTest::newRow("ds al coda") << "1 ^segno2 3 4 5$ds 6" << western << "1 2 3 4 5 2 3 4 5 6";
        QTest::newRow("to coda after coda mark")
            << "1 2$tocoda 3 4$dcalcoda ^coda5 6" << western << "1 2 3 4 1 2 3 4 5 6";
        QTest::newRow("to coda jumps to the mark")
            << "^coda1 2 3$ds ^segno4 5$tocoda 6" << western << "1 2 3 4 5 1 2 3 4 5 6";
        QTest::newRow("to coda without mark") << "1 2$tocoda 3" << western << "1 2 3";
        // The repeat gives two passes of 1 2, and the jump back brings both again, so four passes
        // come before 3.
        QTest::newRow("dc on a repeated bar") << "1 2$dc:| 3" << western << "1 2 1 2 1 2 1 2 3";
        // The sign at the end of 4 leads back to 2; on that second pass the fine at 3 skips 4 and
        // goes on to 5.
        QTest::newRow("turkish segno and fine") << "1 ^segno2 3$fine 4$segno 5" << turkish << "1 2 3 4 2 3 5";
        QTest::newRow("turkish without fine") << "1 ^segno2 3 4$segno 5" << turkish << "1 2 3 4 2 3 4 5";
        QTest::newRow("turkish ds finds no segno") << "1 ^segno2 3$ds 4" << turkish << "1 2 3 4";
        QTest::newRow("son ends a turkish repeat") << "1 ^segno2 3$son 4$segno" << turkish << "1 2 3 4 2 3";
        // The third column is the repeat bar itself: column 2 sounds twice more in its place, and
        // the column labelled 3 is number 4.
        QTest::newRow("bar repeat") << "1 2 *2 3" << western << "1 2 2 2 4";
        QTest::newRow("bar repeat at the start") << "*2 1 2" << western << "1 2 3";
    }
    void ordinaryOrder()
    {
        QFETCH(QString, score);
        QFETCH(int, flow);
        QFETCH(QString, expected);
        // A failed QCOMPARE returns at once, so the scoped pointer is what frees the paper then.
        QScopedPointer<NPaper> paper(scoreOf(score, flow));
        QCOMPARE(numbersOf(paper->playOrder(), ScoreFixture::allColumns(paper.data())), expected);
    }

    void emptyDocument()
    {
        QScopedPointer<NPaper> paper(scoreOf(QStringLiteral("1"), 0));
        qDeleteAll(paper->lines);
        // qDeleteAll leaves the deleted pointers in the list, so it must be cleared before the
        // paper walks it.
        paper->lines.clear();
        QVERIFY(paper->playOrder().isEmpty());
    }

    // The marked columns repeat 20 times when looping and twice otherwise;
    // nothing marked repeats the score, but an export holds it once.
    void optionalLoop_data()
    {
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<bool>("forPlayback");
        QTest::addColumn<int>("passes");
        QTest::newRow("marked, looping") << QList<int>{2, 3} << true << true << 20;
        QTest::newRow("marked, two passes") << QList<int>{2, 3} << false << true << 2;
        QTest::newRow("marked, export") << QList<int>{2, 3} << false << false << 2;
        QTest::newRow("nothing marked, looping") << QList<int>() << true << true << 20;
        QTest::newRow("nothing marked, two passes") << QList<int>() << false << true << 2;
        QTest::newRow("nothing marked, export") << QList<int>() << false << false << 1;
    }
    void optionalLoop()
    {
        QFETCH(QList<int>, marked);
        QFETCH(bool, loop);
        QFETCH(bool, forPlayback);
        QFETCH(int, passes);
        // The jump and the repeat on column 3 have no effect on the expected loop order: two
        // unmarked passes are simply 1 2 3 4 5 twice.
        QScopedPointer<NPaper> paper(scoreOf(QStringLiteral("1 2 3$dc:| 4 5"), 0));
        const QList<NLineSlot *> columns = ScoreFixture::allColumns(paper.data());
        // Marks are indexes from 0, so 2 and 3 are the columns numbered 3 and 4. A flag of 0
        // counts as marked.
        for (int index : marked)
            columns.at(index)->optionalLoopFlag = 0;
        const QString once = marked.isEmpty() ? QStringLiteral("1 2 3 4 5") : QStringLiteral("3 4");
        QStringList expected;
        for (int i = 0; i < passes; ++i)
            expected.append(once);
        QCOMPARE(numbersOf(paper->playOrderFrom(loop, forPlayback), columns),
                 expected.join(QLatin1Char(' ')));
        if (marked.isEmpty()) {
            QVERIFY(!paper->loopCueBar);
            QVERIFY(!paper->loopCueSlot);
        } else {
            // The cues are checked after playOrderFrom has run, and belong to the first marked
            // column. The casts give QCOMPARE the same pointer type on both sides.
            QCOMPARE(paper->loopCueBar, static_cast<QGraphicsItem *>(columns.at(2)->bars.first()));
            QCOMPARE(paper->loopCueSlot,
                     static_cast<QGraphicsItem *>(columns.at(2)->bars.first()->voices.at(0).first()));
        }
    }
};

KUVO_TEST_MAIN(TestPlayOrder)
#include "tst_playorder.moc"
