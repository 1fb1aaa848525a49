#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QUuid>
#include <QtTest>

#include "common/modeldump.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nnote.h"
#include "score/npaper.h"

// The model of a document equals a dump taken before; the failure message
// is the difference.
#define VERIFY_DUMP(paper, expected)                                                                         \
    do {                                                                                                     \
        const QString difference_ = ModelDump::compare((expected), ModelDump::dump(paper));                  \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                                            \
    } while (false)

// Small helpers of the undo command tests; the model itself is compared
// through ModelDump.
namespace CommandFixture {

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
