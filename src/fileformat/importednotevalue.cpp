/*
 * Splits a note value that need not be a power of two into the power of two it is written in and a
 * reduced tuplet ratio. The constructor computes both once; the length, the message and the
 * importers' own tuplets all take them from the same fields, so they agree.
 */
#include "fileformat/importednotevalue.h"

#include <QStringList>
#include <numeric>

#include "score/items/nbarslot.h"
#include "score/mxmlmessage.h"
#include "score/npaper.h"

using namespace NObjects;

ImportedNoteValue::ImportedNoteValue(int value)
{
    // Comparing with half the value stops the doubling before it passes the value: 44 doubles 1 up
    // to 32, since 16 <= 22 but 32 > 22. The common divisor 4 then gives 11:8.
    while (written <= value / 2)
        written *= 2;
    const int common = std::gcd(value, written);
    dividend = value / common;
    divisor = written / common;
}

double ImportedNoteValue::length(int dots) const
{
    QList<QPair<int, int>> ratios;
    if (needsTuplet())
        ratios.append(qMakePair(dividend, divisor));
    return NBarSlot::exactLengthForRatios(written, dots, ratios);
}

void ImportedNoteValue::report(NPaper *paper, const QString &held, const QList<NBarSlot *> &chords,
                               bool inTriplet, const QString &module, int line, int column) const
{
    // Each chord as its value and its dots ("1/4."), tied ones joined by "+".
    QStringList written;
    for (const NBarSlot *chord : chords)
        written << QStringLiteral("1/%1").arg(chord->slotValue) + QString(chord->dotCount, QLatin1Char('.'));
    const QString text =
        inTriplet
            ? tr("The duration %1 needs a note value that is not a whole note divided by a power of two; "
                 "it was entered as %2 under a tuplet of %3:%4 inside the triplet, which keeps the "
                 "duration.")
            : tr("The duration %1 needs a note value that is not a whole note divided by a power of two; "
                 "it was entered as %2 under a tuplet of %3:%4, which keeps the duration.");
    MxmlMessage message;
    message.module = module;
    message.type = QStringLiteral("Warning");
    // All four texts go in with one call, which replaces the markers in one pass; with chained
    // calls a percent sign and digit inside `held` would be taken for a marker.
    message.message = text.arg(held, written.join(QStringLiteral(" + ")), QString::number(dividend),
                               QString::number(divisor));
    message.line = line;
    message.column = column;
    paper->snapshot.messages.append(message);
}

bool ImportedNoteValue::fillsBar(double running, double barLength)
{
    return running >= barLength * (1.0 - 1e-9);
}
