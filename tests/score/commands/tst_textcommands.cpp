/*
 * Tests the commands on lyrics and free texts, which are both NSyllable items: a lyric hangs on a
 * chord and stands in its syllables list, a free text is a child of the paper and stands in
 * freeTexts. The command tests push through the score's undo stack and keep using the same item
 * pointers across undo and redo. Those pointers stay valid because items taken out are parked
 * rather than deleted. The last test looks up Turkish translations and needs no score.
 */
#include "common/testmain.h"
#include "score/commands/commandfixture.h"
#include "score/items/spannerfixture.h"

#include "score/commands/ncmdaddsyllable.h"
#include "score/commands/ncmdchangeparent.h"
#include "score/commands/ncmdchangetextfont.h"
#include "score/commands/ncmdcreatefloatingtext.h"
#include "score/commands/ncmderasetext.h"
#include "score/commands/ncmdmodifysyllable.h"
#include "score/commands/ncmdmovefloatingtext.h"
#include "score/items/nsyllable.h"
#include "score/toolselecttype.h"

using namespace NObjects;
using CommandFixture::parked;
using SpannerFixture::Score;

class TestTextCommands : public QObject
{
    Q_OBJECT

private slots:
    void eraseLyricKeepsVerse();
    void createFloatingTextUndo();
    void attachKeepsPlaceOnPage();
    void moveAndFont();
    void pastedEditSetsText();
    void turkishTexts();
};

void TestTextCommands::eraseLyricKeepsVerse()
{
    Score score;
    NBarSlot *chord = score.chord(0, 4, {2});
    // With -1 each new syllable goes to the end, giving verses 0, 1 and 2.
    NSyllable *first = score.push<NCmdAddSyllable>(chord, -1)->syllable;
    NSyllable *second = score.push<NCmdAddSyllable>(chord, -1)->syllable;
    NSyllable *third = score.push<NCmdAddSyllable>(chord, -1)->syllable;
    auto *erase = score.push<NCmdEraseText>(second);
    QCOMPARE(erase->text(), QStringLiteral("Erase Lyrics"));
    QCOMPARE(chord->syllables, (QList<NSyllable *>{first, third}));
    QVERIFY(parked(score.paper, second));
    score.paper->undoStack.undo();
    // The second lyric has to return to index 1; appended at the end it would become the third
    // verse.
    QCOMPARE(chord->syllables, (QList<NSyllable *>{first, second, third}));
    QCOMPARE(second->parentItem(), chord);
    // The erase is already undone, so these two undo the third and the second add; undoing an add
    // parks the lyric just as an erase does.
    score.paper->undoStack.undo(); // the third verse
    score.paper->undoStack.undo();
    QCOMPARE(chord->syllables, QList<NSyllable *>{first});
    QVERIFY(parked(score.paper, second));
}

void TestTextCommands::createFloatingTextUndo()
{
    Score score;
    score.paper->toolCategory = CategoryText;
    score.paper->toolTextMode = 1;
    // The tool fields are set directly, so the signal is sent by hand for anything that listens to
    // it.
    emit score.paper->toolChanged();
    auto *create = score.push<NCmdCreateFloatingText>(QPointF(120, 300));
    NSyllable *text = create->item;
    QCOMPARE(text->parentItem(), score.paper);
    QCOMPARE(text->pos(), QPointF(120, 300));
    QVERIFY(score.paper->freeTexts.contains(text));
    QVERIFY(text->movable && text->erasable);
    score.paper->undoStack.undo();
    QVERIFY(parked(score.paper, text));
    // A parked item has left the scene, so it can hold no focus there; the redo has to add it
    // again and give it the focus.
    QVERIFY(!text->scene());
    score.paper->undoStack.redo();
    QCOMPARE(text->parentItem(), score.paper);
    QCOMPARE(score.scene.focusItem(), text);

    auto *erase = score.push<NCmdEraseText>(text);
    QCOMPARE(erase->text(), QStringLiteral("Erase Text"));
    QVERIFY(parked(score.paper, text));
    score.paper->undoStack.undo();
    QCOMPARE(text->parentItem(), score.paper);
}

void TestTextCommands::attachKeepsPlaceOnPage()
{
    Score score;
    score.layOut();
    NSyllable *text = score.push<NCmdCreateFloatingText>(QPointF(200, 250))->item;
    NBar *bar = score.bar(1);
    // Scene position is the measure here: pos() is relative to the parent and may change when the
    // text moves from the paper to the bar.
    const QPointF onPage = text->scenePos();
    score.push<NCmdChangeParent>(static_cast<QGraphicsItem *>(text), static_cast<QGraphicsItem *>(bar));
    QCOMPARE(text->parentItem(), bar);
    QCOMPARE(text->scenePos(), onPage);
    score.paper->undoStack.undo();
    QCOMPARE(text->parentItem(), score.paper);
    QCOMPARE(text->pos(), QPointF(200, 250));
}

void TestTextCommands::moveAndFont()
{
    Score score;
    NSyllable *text = score.push<NCmdCreateFloatingText>(QPointF(10, 20))->item;
    text->setPos(50, 60);
    // The arguments are the new place and then the old: undo returns to (10, 20), redo to (50,
    // 60).
    score.push<NCmdMoveFloatingText>(text, QPointF(50, 60), QPointF(10, 20));
    score.paper->undoStack.undo();
    QCOMPARE(text->pos(), QPointF(10, 20));
    score.paper->undoStack.redo();
    QCOMPARE(text->pos(), QPointF(50, 60));

    const QFont before = text->font();
    QFont bigger = before;
    bigger.setPixelSize(30);
    score.push<NCmdChangeTextFont>(text, bigger);
    QCOMPARE(text->font(), bigger);
    score.paper->undoStack.undo();
    QCOMPARE(text->font(), before);
}

// Paste gives its edit commands an applied state, so the first redo sets
// the text.
void TestTextCommands::pastedEditSetsText()
{
    Score score;
    NBarSlot *chord = score.chord(0, 4, {2});
    NSyllable *lyric = score.push<NCmdAddSyllable>(chord, -1)->syllable;
    const int entries = lyric->textHistory.size();
    score.push<NCmdModifySyllable>(lyric, lyric->textHistory.last(), QStringLiteral("yar"), true);
    QCOMPARE(lyric->toPlainText(), QStringLiteral("yar"));
    QCOMPARE(lyric->textHistory.size(), entries + 1);
    score.paper->undoStack.undo();
    // The lyric had no text before the edit; QString compares a null and an empty string as equal.
    QCOMPARE(lyric->toPlainText(), QString());
    QCOMPARE(lyric->textHistory.size(), entries);
}

void TestTextCommands::turkishTexts()
{
    const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("NSlur"), QStringLiteral("Create Slur")},
        {QStringLiteral("NTuplet"), QStringLiteral("Flip Tuplet")},
        {QStringLiteral("NDynamic"), QStringLiteral("Change Dynamic Ends")},
        {QStringLiteral("NSyllable"), QStringLiteral("Add Lyrics")},
        {QStringLiteral("NPaper"), QStringLiteral("Attach To Object")},
        {QStringLiteral("NObjects::NSyllable"), QStringLiteral("Paste")},
    };
    // Qt hands back the source text when a context and text pair has no translation, so equality
    // points to a missing entry. Contexts match exactly: NSyllable and NObjects::NSyllable are
    // looked up separately.
    for (const auto &text : texts)
        QVERIFY2(CommandFixture::turkish(text.first, text.second) != text.second, qPrintable(text.second));
}

KUVO_TEST_MAIN(TestTextCommands)
#include "tst_textcommands.moc"
