#pragma once

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QStringList>

#include "midi/midicmdaddnote.h"
#include "midi/midinote.h"
#include "midi/midiroll.h"
#include "playback/sorvanelsampler.h"
#include "score/nclipboardbundle.h"
#include "score/sorvanelclipboard.h"
#include "services/globalservices.h"

// A piano roll in a scene, with an offline synthesizer and a clipboard of its
// own installed as the process's, for as long as the fixture lives.
struct RollFixture
{
    NSampler::SorvanelSampler sampler{true};
    SorvanelClipboard clipboard;
    QGraphicsScene scene;
    MidiObjects::MidiRoll *roll;

    RollFixture()
    {
        GlobalServices::sharedSampler = &sampler;
        sharedClipboard = &clipboard;
        roll = new MidiObjects::MidiRoll(nullptr, nullptr);
        scene.addItem(roll);
    }
    ~RollFixture()
    {
        scene.clear();
        sharedClipboard = nullptr;
        GlobalServices::sharedSampler = nullptr;
    }

    MidiObjects::MidiNote *add(qint64 start, qint64 length, int key)
    {
        auto *command = new MidiObjects::MidiCmdAddNote(roll, start, length, key);
        roll->undoStack.push(command);
        return command->note;
    }

    void mouse(QEvent::Type type, QGraphicsItem *item, QPointF scenePos,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(scenePos);
        event.setPos(item->mapFromScene(scenePos));
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        event.setButtonDownScenePos(Qt::LeftButton, scenePos);
        event.setModifiers(modifiers);
        scene.sendEvent(item, &event);
    }
};

// The notation of a bundle as text: per bar the slots of each staff, a slot
// as its value, dots, "r" for a rest or its levels with accidentals, "~"
// for a tie; bars apart by " | ", staves by " / ".
inline QString describeNotation(const NObjects::NClipboardBundle &bundle,
                                const QMap<QUuid, QString> &names = {})
{
    QStringList bars;
    for (const auto &bar : bundle.slotList) {
        QStringList staves;
        for (const auto &staff : bar) {
            QStringList texts;
            for (const auto &voice : staff) {
                for (const NObjects::ClipboardSlotRecord &slot : voice) {
                    QString text = QString::number(slot.slotValue) + QString(slot.dotCount, QLatin1Char('.'));
                    if (slot.noteLevels.isEmpty())
                        text += QStringLiteral("r");
                    for (int level : slot.noteLevels) {
                        text += QLatin1Char('@') + QString::number(level);
                        if (slot.noteAccidentals.contains(level))
                            text += names.value(slot.noteAccidentals.value(level), QStringLiteral("acc"));
                        if (slot.noteTies.value(level))
                            text += QLatin1Char('~');
                    }
                    texts << text;
                }
            }
            staves << texts.join(QLatin1Char(' '));
        }
        bars << staves.join(QStringLiteral(" / "));
    }
    return bars.join(QStringLiteral(" | "));
}
