#pragma once

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QStringList>

#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/npaper.h"
#include "score/scorefixture.h"

// A score in an active scene that takes keys and mouse events as the view
// would hand them on, and readable summaries of bar contents.
namespace EditingFixture {

struct EditingScore
{
    QGraphicsScene scene;
    NObjects::NPaper *paper;
    explicit EditingScore(NObjects::NPaper *document = ScoreFixture::newScore(true, true, true))
        : paper(document)
    {
        scene.addItem(paper);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
        QCoreApplication::processEvents();
    }

    NObjects::NBar *bar(int column, int staff = 0) const
    {
        return ScoreFixture::allColumns(paper).at(column)->bars.at(staff);
    }

    void useCursor(QGraphicsItem *cue, int voice = 0)
    {
        NObjects::ToolSelectData data;
        data.category = NObjects::CategoryCursor;
        paper->selectTool(NObjects::SelectCategory, data);
        data.number = voice;
        paper->selectTool(NObjects::SelectVoice, data);
        paper->setCue(cue);
    }

    // The key as the focused page gets it; queued cue moves have happened
    // when this returns. Answers whether the page accepted the key.
    bool key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        scene.setFocusItem(paper);
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        event.ignore();
        QCoreApplication::sendEvent(&scene, &event);
        QCoreApplication::processEvents();
        return event.isAccepted();
    }

    void type(const QString &keys)
    {
        for (QChar c : keys) {
            if (c == QLatin1Char(' '))
                key(Qt::Key_Space);
            else
                key(Qt::Key_A + (c.toUpper().unicode() - 'A'),
                    c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }

    void mouse(QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(scenePos);
        event.setScreenPos(scenePos.toPoint());
        event.setButton(button);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
        event.setButtonDownScenePos(button, scenePos);
        event.setModifiers(modifiers);
        event.setAccepted(false);
        QCoreApplication::sendEvent(&scene, &event);
    }

    // A press, a move and a release from one page point to another.
    void drag(const QPointF &from, const QPointF &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF a = paper->mapToScene(from);
        const QPointF b = paper->mapToScene(to);
        mouse(QEvent::GraphicsSceneMousePress, a, Qt::LeftButton, modifiers);
        mouse(QEvent::GraphicsSceneMouseMove, b, Qt::LeftButton, modifiers);
        mouse(QEvent::GraphicsSceneMouseRelease, b, Qt::LeftButton, modifiers);
    }
};

// A voice as text: chords by their levels ("0 7"), rests as "r", with
// "/8" for a value other than a quarter and "~" after a tied level.
inline QString voiceText(const NObjects::NBar *bar, int voice = 0)
{
    QStringList chords;
    for (const NObjects::NBarSlot *slot : bar->voices.value(voice)) {
        QStringList levels;
        for (auto it = slot->notes.cbegin(); it != slot->notes.cend(); ++it)
            if (it.value())
                levels << QString::number(it.key()) + (it.value()->tied ? QStringLiteral("~") : QString());
        QString chord = levels.isEmpty() ? QStringLiteral("r") : levels.join(QLatin1Char(' '));
        if (slot->slotValue != 4)
            chord += QStringLiteral("/%1").arg(slot->slotValue);
        chords << chord;
    }
    return chords.join(QLatin1Char('|'));
}

} // namespace EditingFixture
