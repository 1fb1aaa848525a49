#pragma once

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPair>
#include <QPointF>
#include <QVector>
#include <QtTest>
#include <functional>

#include "common/modeldump.h"
#include "score/commands/commandfixture.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/scorefixture.h"
#include "score/toolselectdata.h"
#include "score/toolselecttype.h"

// A laid-out score in a scene, driven the way a user drives it: mouse
// events sent to the scene, which finds the items under the pointer.
namespace MouseFixture {

// Palette choices in order: (ToolSelectType, value).
using Tools = QVector<QPair<int, int>>;

class Editor
{
public:
    explicit Editor(NObjects::NPaper *paper) : score(paper), paper(paper) { settle(); }

    // Runs the deferred rebuilds and layouts an edit has posted.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // A palette choice, as the window passes it on.
    void tool(NObjects::ToolSelectType type, int value)
    {
        NObjects::ToolSelectData data;
        switch (type) {
        case NObjects::SelectCategory:
            data.category = value;
            break;
        case NObjects::SelectClef:
            data.clef = value;
            break;
        case NObjects::SelectBeamTool:
            data.beamTool = value;
            break;
        case NObjects::SelectTieTool:
            data.tieTool = value;
            break;
        case NObjects::SelectArticulation:
            data.articulation = value;
            break;
        case NObjects::SelectOrnament:
            data.ornament = value;
            break;
        case NObjects::SelectTextTool:
            data.textTool = value;
            break;
        case NObjects::SelectDynamic:
            data.dynamic = value;
            break;
        case NObjects::SelectEraser:
            data.eraser = value;
            break;
        case NObjects::SelectBarTool:
            data.barTool = value;
            break;
        case NObjects::SelectNavigation:
            data.navigation = value;
            break;
        case NObjects::SelectSignature:
            data.signature = value;
            break;
        case NObjects::SelectHandMode:
            data.handMode = value;
            break;
        default:
            data.number = value;
            data.flag = value != 0;
            break;
        }
        paper->selectTool(type, data);
    }
    void tools(const Tools &choices)
    {
        for (const QPair<int, int> &choice : choices)
            tool(NObjects::ToolSelectType(choice.first), choice.second);
    }
    void accidental(const QUuid &id)
    {
        NObjects::ToolSelectData data;
        data.accidental = id;
        paper->selectTool(NObjects::SelectAccidental, data);
    }

    void press(const QPointF &at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        held = button;
        downAt = at;
        send(QEvent::GraphicsSceneMousePress, at, button, button, modifiers);
    }
    void move(const QPointF &to)
    {
        send(QEvent::GraphicsSceneMouseMove, to, Qt::NoButton, held, Qt::NoModifier);
    }
    void release(const QPointF &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButton button = held;
        held = Qt::NoButton;
        send(QEvent::GraphicsSceneMouseRelease, at, button, Qt::NoButton, modifiers);
    }
    void click(const QPointF &at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(at, button, modifiers);
        release(at, modifiers);
        settle();
    }
    void drag(const QPointF &from, const QPointF &to, int steps = 4)
    {
        press(from);
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * (qreal(i) / steps));
        release(to);
        settle();
    }
    // A pointer move without buttons: the scene turns it into hover events.
    void hover(const QPointF &at)
    {
        send(QEvent::GraphicsSceneMouseMove, at, Qt::NoButton, Qt::NoButton, {});
    }

    // Places in the score, in scene coordinates.
    NObjects::NLineSlot *column(int index) const { return ScoreFixture::allColumns(paper).at(index); }
    NObjects::NBar *bar(int columnIndex, int staff = 0) const { return column(columnIndex)->bars.at(staff); }
    // The level's centre at x of a bar.
    QPointF at(NObjects::NBar *bar, qreal x, int level) const
    {
        return bar->mapToScene(QPointF(x, (bar->topLevel - level) * 4.0));
    }
    // A point on the heads of a chord at a level.
    QPointF on(NObjects::NBarSlot *slot, int level) const
    {
        const NObjects::NBar *bar = slot->bar();
        return slot->mapToScene(QPointF(slot->headColumnWidth / 2 + 1, (bar->topLevel - level) * 4.0));
    }

    // Undo and redo as the window's actions do them, then the layout.
    void undo()
    {
        paper->undoStack.undo();
        settle();
    }
    void redo()
    {
        paper->undoStack.redo();
        settle();
    }

    // After one user step: the step it pushed (none for an empty text),
    // the model as the check expects it, and undo and redo giving back the
    // model before and after. An empty step leaves the model as before.
    void verifyStep(const QString &before, const QString &pushed, const std::function<void()> &check)
    {
        QCOMPARE(CommandFixture::stackTexts(paper->undoStack),
                 pushed.isEmpty() ? QStringList() : QStringList{pushed});
        if (pushed.isEmpty()) {
            VERIFY_DUMP(paper, before);
            return;
        }
        check();
        if (QTest::currentTestFailed())
            return;
        const QString after = ModelDump::dump(paper);
        undo();
        VERIFY_DUMP(paper, before);
        redo();
        VERIFY_DUMP(paper, after);
    }

    ScoreFixture::ScoreInScene score;
    NObjects::NPaper *paper;

private:
    void send(QEvent::Type type, const QPointF &at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setScreenPos(at.toPoint());
        event.setLastScenePos(last);
        event.setLastScreenPos(last.toPoint());
        event.setButton(button);
        event.setButtons(buttons);
        event.setModifiers(modifiers);
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
            event.setButtonDownScenePos(b, downAt);
            event.setButtonDownScreenPos(b, downAt.toPoint());
        }
        QCoreApplication::sendEvent(&score.scene, &event);
        last = at;
    }

    Qt::MouseButton held = Qt::NoButton;
    QPointF downAt;
    QPointF last;
};

} // namespace MouseFixture
