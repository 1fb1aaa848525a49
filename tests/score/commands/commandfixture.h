#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QUuid>

#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nnote.h"
#include "score/npaper.h"

// Readable snapshots of score state, so that a round trip through undo can
// be compared with the state before the push.
namespace CommandFixture {

inline QString slotState(const NObjects::NBarSlot *slot)
{
    QStringList notes;
    for (auto it = slot->notes.cbegin(); it != slot->notes.cend(); ++it)
        if (it.value())
            notes << QStringLiteral("%1:%2:%3")
                         .arg(it.key())
                         .arg(it.value()->accidental.toString())
                         .arg(it.value()->tied);
    return QStringLiteral("notes[%1] value %2 dots %3 rest %4 stem %5 global %6 local %7 grace %8%9%10 "
                          "tremolo %11")
        .arg(notes.join(QLatin1Char(' ')))
        .arg(slot->slotValue)
        .arg(slot->dotCount)
        .arg(slot->restVisible)
        .arg(int(slot->stemType))
        .arg(double(slot->globalHorizontalOffset))
        .arg(double(slot->localHorizontalOffset))
        .arg(slot->grace)
        .arg(slot->graceBeforeNote)
        .arg(slot->graceSlash)
        .arg(slot->tremoloCount);
}

// Which slot objects stand in each voice of a bar, by address.
inline QList<QList<const NObjects::NBarSlot *>> voiceContents(const NObjects::NBar *bar)
{
    QList<QList<const NObjects::NBarSlot *>> voices;
    for (const QList<NObjects::NBarSlot *> &voice : bar->voices) {
        QList<const NObjects::NBarSlot *> members;
        for (const NObjects::NBarSlot *slot : voice)
            members.append(slot);
        voices.append(members);
    }
    return voices;
}

// The top-level entries of the undo stack, by text.
inline QStringList stackTexts(const QUndoStack &stack)
{
    QStringList texts;
    for (int i = 0; i < stack.count(); ++i)
        texts << stack.text(i);
    return texts;
}

inline bool parked(NObjects::NPaper *paper, const QGraphicsItem *item)
{
    return item->parentItem() == &paper->removedItemsHolder;
}

// A text as the Turkish translation shows it; the source itself when the
// translation cannot be loaded or has no entry.
inline QString turkish(const QString &context, const QString &source)
{
    QTranslator translator;
    if (!translator.load(QStringLiteral(":/tr/sorvanel_tr.qm")))
        return source;
    QCoreApplication::installTranslator(&translator);
    const QString text =
        QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData());
    QCoreApplication::removeTranslator(&translator);
    return text;
}

} // namespace CommandFixture
