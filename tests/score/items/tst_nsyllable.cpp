/*
 * Drives NSyllable, the text item for lyrics, floating texts and tempo numbers, through the same
 * key, clipboard and menu events that a user would cause. LyricScore supplies four chords with the
 * lyrics tool chosen and an active scene; its lyric() adds text through the undo stack. Many
 * checks compare the stack's count before and after an edit, since a user's edit must leave
 * exactly the expected number of steps and a silent one none. Others hold a lyric without its own
 * document against one that has it, and cover the length limit, line breaks, placement and which
 * tool makes a text editable.
 */
#include "common/testmain.h"
#include "score/items/spannerfixture.h"

#include <functional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGraphicsSceneContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "score/commands/ncmdaddsyllable.h"
#include "score/commands/ncmdcreateslur.h"
#include "score/items/nsyllable.h"
#include "score/textlimit.h"
#include "score/toolselecttype.h"

using namespace NObjects;
using SpannerFixture::Score;

namespace {

void press(QGraphicsItem *item, int key, const QString &text = QString(),
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Only the press is sent, without a release, and the scene hands it to the given item
    // directly.
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    item->scene()->sendEvent(item, &event);
}

void type(QGraphicsItem *item, const QString &text)
{
    // Qt's key codes for Latin letters equal their upper-case character codes, so 'a' is sent as
    // 0x41, which is Qt::Key_A. The text of the event keeps the letter's own case, and that is
    // what gets inserted.
    for (QChar c : text)
        press(item, c.toUpper().unicode(), QString(c));
}

// Opens the item's context menu and, while it is open, hands it to `act`,
// then closes it. Answers the texts of the menu's entries.
QStringList withContextMenu(QGraphicsItem *item, const std::function<void(QMenu *)> &act)
{
    QStringList entries;
    // The timer has to be set before the event is sent, because sendEvent() returns only after the
    // menu has closed. The callback runs in the menu's own event loop, while the menu is the
    // active popup.
    QTimer::singleShot(0, [&entries, act]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The entries are read before act runs, since act may trigger one of them or delete the
        // item that owns the menu.
        for (QAction *action : menu->actions())
            entries << action->text();
        act(menu);
        menu->close();
    });
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScreenPos(QPoint(20, 20));
    item->scene()->sendEvent(item, &event);
    return entries;
}

void triggerEntry(QMenu *menu, const QString &text)
{
    // Entries are matched by their visible text; if none matches, nothing is triggered.
    for (QAction *action : menu->actions())
        if (action->text() == text)
            action->trigger();
}

// A laid-out bar of four quarters in the lyrics tool, the scene active so
// that focus moves as on screen.
struct LyricScore : Score
{
    QList<NBarSlot *> chords;
    LyricScore() : Score(2)
    {
        chords = fill(0, 4, {2, 2, 2, 2});
        // The tool fields are set before the signal, which carries no values itself: items that
        // react to it read the fields from the paper.
        paper->toolCategory = CategoryText;
        paper->toolTextMode = 0;
        emit paper->toolChanged();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
        layOut();
    }
    // With the default verse of -1 a new lyric goes after those the chord already has, so a second
    // call for chord 0 gives verse 1. The new lyric also takes the focus.
    NSyllable *lyric(int chord, int verse = -1)
    {
        auto *command = push<NCmdAddSyllable>(chords.at(chord), verse);
        return command->syllable;
    }
};

} // namespace

class TestNSyllable : public QObject
{
    Q_OBJECT

private slots:
    void typingIsOneStepPerKey();
    void silentTextMakesNoCommand();
    void navigationKeys_data();
    void navigationKeys();
    void textWidth_data();
    void textWidth();
    void pasteTakesPlainText();
    void textBeyondTheLimit_data();
    void textBeyondTheLimit();
    void lyricHoldsNoLineBreak();
    void melismaStartsAtTheChord();
    void lightLyricDrawsAsItsDocument_data();
    void lightLyricDrawsAsItsDocument();
    void interactivityFollowsTool_data();
    void interactivityFollowsTool();
    void contextMenuActsOnTheSelection_data();
    void contextMenuActsOnTheSelection();
    void removedWhileItsMenuIsOpen();
};

void TestNSyllable::typingIsOneStepPerKey()
{
    LyricScore score;
    NSyllable *lyric = score.lyric(0);
    QCOMPARE(score.scene.focusItem(), lyric);
    // Adding the lyric has already pushed a command, so the typing is counted from here.
    const int base = score.paper->undoStack.count();
    type(lyric, QStringLiteral("ab"));
    QCOMPARE(lyric->toPlainText(), QStringLiteral("ab"));
    // Two letters must give two steps; keys merged into one command would leave the count at base
    // + 1.
    QCOMPARE(score.paper->undoStack.count(), base + 2);
    QCOMPARE(score.paper->undoStack.text(base), QStringLiteral("Edit Text"));
    QVERIFY(lyric->edited);
    // textHistory must end with the text on show, here and after each undo and redo below;
    // otherwise the next edit would start from a wrong earlier text.
    QCOMPARE(lyric->textHistory.last(), lyric->toPlainText());

    score.paper->undoStack.undo();
    QCOMPARE(lyric->toPlainText(), QStringLiteral("a"));
    QCOMPARE(lyric->textHistory.last(), QStringLiteral("a"));
    score.paper->undoStack.undo();
    QCOMPARE(lyric->toPlainText(), QString());
    QCOMPARE(lyric->textHistory.last(), QString());
    score.paper->undoStack.redo();
    score.paper->undoStack.redo();
    QCOMPARE(lyric->toPlainText(), QStringLiteral("ab"));
    QCOMPARE(lyric->textHistory.last(), QStringLiteral("ab"));
    // Undo and redo move the stack's position but must not push anything. An undo that set the
    // text as if it were typed would add commands or cut off the redo steps.
    QCOMPARE(score.paper->undoStack.count(), base + 2);
}

void TestNSyllable::silentTextMakesNoCommand()
{
    LyricScore score;
    NSyllable *lyric = score.lyric(0);
    const int base = score.paper->undoStack.count();
    // The second argument asks for a silent change: true sets the text without a command and
    // without marking it as edited, false pushes one step.
    lyric->setPlainText(QStringLiteral("na"), true);
    QCOMPARE(score.paper->undoStack.count(), base);
    QVERIFY(!lyric->edited);
    lyric->setPlainText(QStringLiteral("ney"), false);
    QCOMPARE(score.paper->undoStack.count(), base + 1);
}

void TestNSyllable::navigationKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("chord");
    QTest::addColumn<int>("verse");
    QTest::addColumn<bool>("created");
    // Chord 0 has verses 0 and 1, chord 2 has verse 0, chord 3 none; the
    // focus starts in chord 0, verse 1, with the text "ab".
    QTest::newRow("right inside the text edits") << int(Qt::Key_Right) << 1 << 0 << 1 << false;
    // Cursor 2 is the end of "ab". Chord 1 has no lyric and is skipped, and chord 2 has only verse
    // 0, so the focus lands there although it came from verse 1.
    QTest::newRow("right at the end skips to the next lyric") << int(Qt::Key_Right) << 2 << 2 << 0 << false;
    QTest::newRow("left at the start has no lyric before") << int(Qt::Key_Left) << 0 << 0 << 1 << false;
    QTest::newRow("up goes to the verse above") << int(Qt::Key_Up) << 1 << 0 << 0 << false;
    QTest::newRow("down from the last verse stays") << int(Qt::Key_Down) << 1 << 0 << 1 << false;
    // Chord 0 already has verses 0 and 1, so the added one is verse 2, even with the cursor in the
    // middle of the text.
    QTest::newRow("return adds a verse") << int(Qt::Key_Return) << 1 << 0 << 2 << true;
    QTest::newRow("space adds a lyric to the next chord") << int(Qt::Key_Space) << 1 << 1 << 0 << true;
}

void TestNSyllable::navigationKeys()
{
    QFETCH(int, key);
    QFETCH(int, cursor);
    QFETCH(int, chord);
    QFETCH(int, verse);
    QFETCH(bool, created);
    LyricScore score;
    // The order of these calls sets up the verses: the first lyric of chord 0 becomes verse 0 and
    // the one made after chord 2's becomes verse 1.
    NSyllable *first = score.lyric(0);
    score.lyric(2);
    NSyllable *start = score.lyric(0);
    QCOMPARE(score.chords.first()->syllables.indexOf(start), 1);
    start->setFocus();
    type(start, QStringLiteral("ab"));
    first->setPlainText(QStringLiteral("x"), true);
    QTextCursor textCursor = start->textCursor();
    textCursor.setPosition(cursor);
    start->setTextCursor(textCursor);
    // Taken after the typing, whose own steps must not count as the result of the key under test.
    const int before = score.paper->undoStack.count();

    press(start, key, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    // value() gives null for a missing verse, so a lyric that was not created fails the next check
    // instead of stopping the program as at() could.
    NSyllable *target = score.chords.at(chord)->syllables.value(verse);
    QVERIFY(target);
    QCOMPARE(score.scene.focusItem(), target);
    QCOMPARE(score.paper->undoStack.count(), before + (created ? 1 : 0));
    if (created)
        QCOMPARE(score.paper->undoStack.text(before), QStringLiteral("Add Lyrics"));
    // The key must move the focus without leaving a trace in the old lyric; the space in
    // particular must not be inserted.
    QCOMPARE(start->toPlainText(), QStringLiteral("ab"));
    if (key == Qt::Key_Right && chord != 0)
        QCOMPARE(target->textCursor().position(), 0);
}

void TestNSyllable::textWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("without");
    QTest::addColumn<QString>("measured");
    QTest::newRow("hyphen dropped") << QStringLiteral("la-") << true << QStringLiteral("la");
    QTest::newRow("hyphen kept") << QStringLiteral("la-") << false << QStringLiteral("la-");
    // Marks are dropped from the end for as long as they last, so "ney_.." is measured as "ney". A
    // text of marks alone is measured as empty, and the hyphen inside "a-b" has a letter after it
    // and stays.
    QTest::newRow("extender and dots dropped") << QStringLiteral("ney_..") << true << QStringLiteral("ney");
    QTest::newRow("only marks") << QStringLiteral("...") << true << QString();
    QTest::newRow("inner hyphen stays") << QStringLiteral("a-b") << true << QStringLiteral("a-b");
}

void TestNSyllable::textWidth()
{
    QFETCH(QString, text);
    QFETCH(bool, without);
    QFETCH(QString, measured);
    LyricScore score;
    NSyllable *lyric = score.lyric(0);
    lyric->setPlainText(text, true);
    // The width is the text's advance plus a fixed 6, so a text of marks alone still measures 6.
    QCOMPARE(lyric->textWidth(without), float(QFontMetricsF(lyric->font()).horizontalAdvance(measured)) + 6);
}

void TestNSyllable::pasteTakesPlainText()
{
    LyricScore score;
    NSyllable *floating = new NSyllable(score.paper, score.paper, NSyllable::FloatingText, -1, true, true);
    score.paper->toolTextMode = 1;
    emit score.paper->toolChanged();
    // The clipboard offers both a bold HTML version and a plain one, so a paste that preferred the
    // richer format would be caught by the weight check. setMimeData() takes ownership of the
    // object.
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<b>bold</b>"));
    data->setText(QStringLiteral("bold"));
    QGuiApplication::clipboard()->setMimeData(data);
    floating->setFocus();
    press(floating, Qt::Key_V, QString(), Qt::ControlModifier);
    QCOMPARE(floating->toPlainText(), QStringLiteral("bold"));
    QTextCursor cursor(floating->document());
    // charFormat() describes the character before the cursor, so position 2 looks at a letter
    // inside the pasted word.
    cursor.setPosition(2);
    QVERIFY2(cursor.charFormat().fontWeight() != QFont::Bold, "no format came with the text");
}

void TestNSyllable::textBeyondTheLimit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted"); // empty: one letter typed
    QTest::addColumn<QString>("kept");
    const int limit = TextLimit::maxLength;
    const QString pair = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one character, two units
    QTest::newRow("pasted beyond") << QString() << QString(12000, QLatin1Char('a'))
                                   << QString(limit, QLatin1Char('a'));
    QTest::newRow("pasted up to it") << QString() << QString(limit, QLatin1Char('a'))
                                     << QString(limit, QLatin1Char('a'));
    // One place is left: of "cd" only the "c" fits. The text already there is kept whole, and the
    // cut falls on what was brought in.
    QTest::newRow("pasted into a text near it")
        << QString(limit - 1, QLatin1Char('b')) << QStringLiteral("cd")
        << QString(limit - 1, QLatin1Char('b')) + QLatin1Char('c');
    // Again one unit is free, but the first character needs two. Keeping half of it would leave a
    // broken string, so nothing of the paste stays.
    QTest::newRow("a pair at its edge")
        << QString(limit - 1, QLatin1Char('b')) << pair + pair << QString(limit - 1, QLatin1Char('b'));
    QTest::newRow("typed at it") << QString(limit, QLatin1Char('b')) << QString()
                                 << QString(limit, QLatin1Char('b'));
}

// What an edit brings beyond the limit is taken out at once and the user is
// told, naming the limit: the text shows what its undo step and the saved
// score keep.
void TestNSyllable::textBeyondTheLimit()
{
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    RecordingReporter *reporter = RecordingReporter::instance();
    LyricScore score;
    auto *floating = new NSyllable(score.paper, score.paper->lines.first()->lineSlots.first()->bars.first(),
                                   NSyllable::FloatingText, -1, true, true);
    // The floating-text mode must be on before the keys are sent, since a floating text is
    // editable only under that tool.
    score.paper->toolTextMode = 1;
    emit score.paper->toolChanged();
    floating->setPlainText(before, true);
    floating->appendString(before);
    floating->setFocus();
    // The cursor goes to the end so that the new text follows the old; the expected strings assume
    // that order.
    QTextCursor cursor = floating->textCursor();
    cursor.movePosition(QTextCursor::End);
    floating->setTextCursor(cursor);
    // The reporter is shared between tests, and the setup above could have reported something too,
    // so only messages from the edit below are counted.
    reporter->clear();
    if (pasted.isEmpty()) {
        press(floating, Qt::Key_X, QStringLiteral("x"));
    } else {
        QGuiApplication::clipboard()->setText(pasted);
        press(floating, Qt::Key_V, QString(), Qt::ControlModifier);
    }
    // Lets queued work run, so that a message delivered through the event loop has arrived before
    // the list is read.
    QCoreApplication::processEvents();
    QCOMPARE(floating->toPlainText(), kept);
    // The length is counted in UTF-16 units as the edit would have left it. Reaching the limit
    // exactly gives no message; one letter typed into a full text does.
    const bool told = before.size() + (pasted.isEmpty() ? 1 : pasted.size()) > TextLimit::maxLength;
    QCOMPARE(reporter->texts(),
             told ? QStringList{TextLimit::message() + QStringLiteral(" | ")} : QStringList());
    QVERIFY(TextLimit::message().contains(QLocale().toString(TextLimit::maxLength)));
    QCOMPARE(floating->textHistory.last(), kept);
    QVERIFY(score.paper->toXml(&score.scene).contains(kept));
}

// A lyric is one line: a line break would read back as another verse.
void TestNSyllable::lyricHoldsNoLineBreak()
{
    LyricScore score;
    NSyllable *lyric = score.lyric(0);
    // A silent change must obey the rule too, not only what the user types or pastes.
    lyric->setPlainText(QStringLiteral("la\nla"), true);
    QVERIFY(!lyric->toPlainText().contains(QLatin1Char('\n')));
    QGuiApplication::clipboard()->setText(QStringLiteral("ney\r\nzen"));
    press(lyric, Qt::Key_V, QString(), Qt::ControlModifier);
    QVERIFY(!lyric->toPlainText().contains(QLatin1Char('\n')));
    // A text document stores its paragraph breaks as this separator, so a break could survive in
    // that form although no newline is found.
    QVERIFY(!lyric->toPlainText().contains(QChar(QChar::ParagraphSeparator)));
    const int verses = score.chords.first()->syllables.size();
    // Shift+Return usually puts a line break into a text editor. Here it has to act like plain
    // Return and add a verse.
    press(lyric, Qt::Key_Return, QStringLiteral("\r"), Qt::ShiftModifier);
    QCOMPARE(score.chords.first()->syllables.size(), verses + 1);
    QVERIFY(!lyric->toPlainText().contains(QLatin1Char('\n')));
}

// Under a slur to the next chord a lyric starts at its chord's origin;
// otherwise it is centred under the head.
void TestNSyllable::melismaStartsAtTheChord()
{
    LyricScore score;
    NSyllable *slurred = score.lyric(0);
    NSyllable *plain = score.lyric(2);
    slurred->setPlainText(QStringLiteral("aaa"), true);
    plain->setPlainText(QStringLiteral("aaa"), true);
    // Only chords 0 and 1 are joined, so the lyric at chord 2 serves as the unslurred case. Both
    // hold the same text, which leaves the slur as the cause of any difference.
    score.push<NCmdCreateSlur>(score.chords.at(0), score.chords.at(1));
    score.layOut();
    QCOMPARE(slurred->pos().x(), 0.0);
    NBarSlot *chord = score.chords.at(2);
    // The head's left edge plus half the room left over. With a head 10 wide and a text of 16, the
    // lyric starts 3 to the left of the head. The width without trailing marks is used, so a
    // hyphen does not pull the word off centre.
    QCOMPARE(plain->pos().x(),
             qreal(chord->stemX() - chord->headWidth() + (chord->headWidth() - plain->textWidth(true)) / 2));
    // A slur shifts a lyric sideways only; both stay on the same line.
    QCOMPARE(slurred->pos().y(), plain->pos().y());
}

void TestNSyllable::lightLyricDrawsAsItsDocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("empty") << QString() << 17;
    QTest::newRow("syllable") << QStringLiteral("la") << 17;
    QTest::newRow("turkish, hyphen") << QStringLiteral("Şeh-") << 17;
    QTest::newRow("words and extender") << QStringLiteral("gül ü_") << 24;
    QTest::newRow("no-break space") << QStringLiteral("a\u00a0b") << 17;
    QTest::newRow("paragraph mark") << QStringLiteral("a\u2029b") << 12;
}

// A lyric without a document of its own measures, draws and reads back as
// the same lyric with one, whatever the shared item drew before it.
void TestNSyllable::lightLyricDrawsAsItsDocument()
{
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    LyricScore score;
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(pixelSize);
    const auto lyric = [&](const QString &words, const QFont &face) {
        auto *item = new NSyllable(score.paper, score.chords.first(), NSyllable::Lyric, 1, false, true);
        item->setFont(face, false);
        item->setPlainText(words, true);
        return item;
    };
    // Painting straight into an image leaves the scene and its other items out. The shift by 20
    // keeps parts that lie left of or above the item's origin inside the picture.
    const auto draw = [](NSyllable *item) {
        QImage image(200, 120, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(20, 20);
        QStyleOptionGraphicsItem option;
        option.exposedRect = item->boundingRect();
        item->paint(&painter, &option, nullptr);
        return image;
    };
    NSyllable *light = lyric(text, font);
    NSyllable *own = lyric(text, font);
    // Asking for the document is what creates it, so this call alone makes the two otherwise equal
    // lyrics differ.
    own->document();
    QFont other(QStringLiteral("DejaVu Sans"));
    other.setPixelSize(30);
    NSyllable *before = lyric(QStringLiteral("wider text"), other);
    // Drawing another text in another font first would expose any font, width or text left over in
    // the shared item when the light lyric is drawn next.
    draw(before);

    QVERIFY(!light->hasOwnDocument());
    QVERIFY(own->hasOwnDocument());
    QCOMPARE(light->boundingRect(), own->boundingRect());
    QCOMPARE(light->toPlainText(), own->toPlainText());
    QCOMPARE(light->textWidth(false), own->textWidth(false));
    // The images are compared pixel by pixel, so even a small shift in position would fail.
    QCOMPARE(draw(light), draw(own));
    // A new text or font is measured anew.
    light->setPlainText(text + QStringLiteral("ler"), true);
    own->setPlainText(text + QStringLiteral("ler"), true);
    QCOMPARE(light->textWidth(true), own->textWidth(true));
    QCOMPARE(light->boundingRect(), own->boundingRect());
    light->setFont(other, false);
    own->setFont(other, false);
    QCOMPARE(light->textWidth(false), own->textWidth(false));
    QCOMPARE(light->boundingRect(), own->boundingRect());
    QCOMPARE(draw(light), draw(own));
    // Neither measuring, drawing nor changing text and font may create a document, as lyrics would
    // otherwise lose their light form unnoticed.
    QVERIFY(!light->hasOwnDocument());

    // Made later, the document holds what the light lyric held.
    QCOMPARE(light->document()->toPlainText(), own->toPlainText());
    QCOMPARE(light->boundingRect(), own->boundingRect());
    QCOMPARE(light->font(), own->font());
    QCOMPARE(light->defaultTextColor(), own->defaultTextColor());
    // Setting text silently must stay silent with a document made late, whose change signals could
    // otherwise be taken for typing.
    const int steps = score.paper->undoStack.count();
    light->setPlainText(QStringLiteral("ney"), true);
    QCOMPARE(score.paper->undoStack.count(), steps);
}

void TestNSyllable::interactivityFollowsTool_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<bool>("editable");
    // The kinds are 0 for a lyric, 1 for a floating text and 2 for a tempo number. The mode tells
    // the two kinds of text apart within the text tool: 0 edits lyrics and 1 floating texts.
    QTest::newRow("lyric, lyrics tool") << 0 << int(CategoryText) << 0 << false << true;
    QTest::newRow("lyric, floating-text tool") << 0 << int(CategoryText) << 1 << false << false;
    QTest::newRow("floating, floating-text tool") << 1 << int(CategoryText) << 1 << false << true;
    QTest::newRow("floating while printing") << 1 << int(CategoryText) << 1 << true << false;
    QTest::newRow("tempo number, tempo tool") << 2 << int(CategoryTempo) << 0 << false << true;
    QTest::newRow("tempo number, note tool") << 2 << int(CategoryNote) << 0 << false << false;
}

void TestNSyllable::interactivityFollowsTool()
{
    QFETCH(int, kind);
    QFETCH(int, category);
    QFETCH(int, mode);
    QFETCH(bool, printing);
    QFETCH(bool, editable);
    LyricScore score;
    auto *item = new NSyllable(score.paper, score.chords.first(), kind, 0, true, true);
    score.paper->toolCategory = category;
    score.paper->toolTextMode = mode;
    score.paper->printing = printing;
    // The signal makes the item read category, mode and printing again, so all three are set
    // before it.
    emit score.paper->toolChanged();
    QCOMPARE(item->textInteractionFlags() == Qt::TextEditorInteraction, editable);
    // An editable text is raised to z 2, above items left at 0, and goes back when the tool
    // changes.
    QCOMPARE(item->zValue(), editable ? 2.0 : 0.0);
    // Editable is not yet edited: a lyric makes its document when it takes
    // the focus.
    QCOMPARE(item->hasOwnDocument(), kind != NSyllable::Lyric);
    if (editable) {
        item->setFocus();
        QVERIFY(item->hasOwnDocument());
        // Creating the document on focus must not lose the editor flags that were set before it
        // existed.
        QCOMPARE(item->textInteractionFlags(), Qt::TextEditorInteraction);
    }
    score.paper->printing = false;
    delete item;
}

void TestNSyllable::contextMenuActsOnTheSelection_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    // The text is "lala" with its second half selected, and the clipboard holds "ney". Cut leaves
    // "la" and puts "la" on the clipboard, Copy changes only the clipboard, and Paste replaces the
    // selection to give "laney".
    QTest::newRow("cut") << "Cut"
                         << "la"
                         << "la";
    QTest::newRow("copy") << "Copy"
                          << "lala"
                          << "la";
    QTest::newRow("paste") << "Paste"
                           << "laney"
                           << "ney";
}

// The menu of a syllable in the text tool acts on its selected text.
void TestNSyllable::contextMenuActsOnTheSelection()
{
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    LyricScore score;
    NSyllable *lyric = score.lyric(0);
    lyric->setPlainText(QStringLiteral("lala"), true);
    QTextCursor selection(lyric->document());
    // The first call sets the anchor at 2, the second moves only the cursor to 4, so the last two
    // letters are selected.
    selection.setPosition(2);
    selection.setPosition(4, QTextCursor::KeepAnchor);
    lyric->setTextCursor(selection);
    // Filled before the menu opens, so Paste has something to insert and a Cut or Copy that did
    // nothing would leave "ney" behind.
    QGuiApplication::clipboard()->setText(QStringLiteral("ney"));
    const QStringList entries = withContextMenu(lyric, [&entry](QMenu *menu) { triggerEntry(menu, entry); });
    QCOMPARE(entries, QStringList({QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste")}));
    QCOMPARE(lyric->toPlainText(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

// A text erased while its menu is open (the document closing, say) is not
// touched when the menu returns.
void TestNSyllable::removedWhileItsMenuIsOpen()
{
    LyricScore score;
    auto *floating = new NSyllable(score.paper, score.paper, NSyllable::FloatingText, -1, true, true);
    floating->setPlainText(QStringLiteral("ney"), true);
    // The item is deleted from inside its own menu handler, which then has to return without
    // touching any member. The entries were read before that, so all three are still counted.
    const QStringList entries = withContextMenu(floating, [floating](QMenu *) { delete floating; });
    QCOMPARE(entries.size(), 3);
    // The pointer is only compared here, not followed. The paper's list must have dropped the text
    // when it was destroyed.
    QVERIFY(!score.paper->freeTexts.contains(floating));
}

KUVO_TEST_MAIN(TestNSyllable)
#include "tst_nsyllable.moc"
