#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <numeric>

#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

// The music of the top staff of an imported score as text, one column after
// the other ("|" between them): a rest "r4", a note "<level>:<value>" with a
// dot "." per dot, "~" when tied and the accidental's code in brackets.
namespace ImportDescription {

inline QString accidentalCode(const QUuid &id)
{
    namespace SC = SharedConstants;
    static const QMap<QString, QString> codes = {
        {SC::accidentalNatural, QStringLiteral("n")},
        {SC::accidentalFazlaSharp, QStringLiteral("#1")},
        {SC::accidentalBakiyyeSharp, QStringLiteral("#4")},
        {SC::accidentalKucukMucennepSharp, QStringLiteral("#5")},
        {SC::accidentalBuyukMucennepSharp, QStringLiteral("#8")},
        {SC::accidentalTaniniSharp, QStringLiteral("#9")},
        {SC::accidentalFazlaFlat, QStringLiteral("b1")},
        {SC::accidentalBakiyyeFlat, QStringLiteral("b4")},
        {SC::accidentalKucukMucennepFlat, QStringLiteral("b5")},
        {SC::accidentalBuyukMucennepFlat, QStringLiteral("b8")},
        {SC::accidentalTaniniFlat, QStringLiteral("b9")},
        {SC::accidentalComma1Sharp, QStringLiteral("c#1")},
        {SC::accidentalComma2Sharp, QStringLiteral("c#2")},
        {SC::accidentalComma3Sharp, QStringLiteral("c#3")},
        {SC::accidentalComma5Sharp, QStringLiteral("c#5")},
        {SC::accidentalComma1Flat, QStringLiteral("cb1")},
        {SC::accidentalComma2Flat, QStringLiteral("cb2")},
        {SC::accidentalComma3Flat, QStringLiteral("cb3")},
        {SC::accidentalComma4Flat, QStringLiteral("cb4")},
    };
    return id.isNull() ? QString() : codes.value(id.toString(), QStringLiteral("?"));
}

inline QString slotText(const NObjects::NBarSlot *slot)
{
    QString text;
    if (slot->noteCount == 0) {
        text = QStringLiteral("r%1").arg(slot->slotValue);
    } else {
        QStringList notes;
        for (const NObjects::NNote *note : slot->notes) {
            QString one = QStringLiteral("%1:%2").arg(note->level).arg(slot->slotValue);
            const QString code = accidentalCode(note->accidental);
            if (!code.isEmpty())
                one += QLatin1Char('[') + code + QLatin1Char(']');
            if (note->tied)
                one += QLatin1Char('~');
            notes << one;
        }
        text = notes.join(QLatin1Char('+'));
    }
    text += QString(slot->dotCount, QLatin1Char('.'));
    if (slot->grace)
        text.prepend(QLatin1Char('g'));
    return text;
}

// Each column's chords of the top staff, each as `text` gives it.
template <typename Text> QString topStaff(const NObjects::NPaper *paper, Text text)
{
    QStringList columns;
    for (const NObjects::NLine *line : paper->lines)
        for (const NObjects::NLineSlot *column : line->lineSlots) {
            QStringList barSlots;
            for (const NObjects::NBarSlot *slot : column->bars.first()->voices.first())
                barSlots << text(slot);
            columns << barSlots.join(QLatin1Char(' '));
        }
    return columns.join(QStringLiteral(" | "));
}

inline QString describe(const NObjects::NPaper *paper)
{
    return topStaff(paper, slotText);
}

// The chords of the top staff by their exact lengths, one column after the
// other ("|" between them): the value written, a "." per dot, the ratio of
// each tuplet on the chord in brackets, and the length in whole notes as a
// fraction in lowest terms: "2[3:2]=1/3" is a half under a 3:2 tuplet.
inline QString chordLength(const NObjects::NBarSlot *slot)
{
    qint64 numerator = (qint64(2) << slot->dotCount) - 1;
    qint64 denominator = qint64(slot->slotValue) << slot->dotCount;
    QStringList ratios;
    for (const NObjects::NTuplet *tuplet : slot->tuplets) {
        ratios << QStringLiteral("[%1:%2]").arg(tuplet->dividend).arg(tuplet->divisor);
        numerator *= tuplet->divisor;
        denominator *= tuplet->dividend;
    }
    ratios.sort();
    const qint64 common = std::gcd(numerator, denominator);
    return QString::number(slot->slotValue) + QString(slot->dotCount, QLatin1Char('.')) +
           ratios.join(QString()) +
           QStringLiteral("=%1/%2").arg(numerator / common).arg(denominator / common);
}

inline QString lengths(const NObjects::NPaper *paper)
{
    return topStaff(paper, chordLength);
}

// Each column's tuplets on the top staff, by their first chords: the ratio
// and the chords spanned, counted in the bar from 1 ("3:2 on 1-3, 11:8 on
// 4"), "on 2-next bar" for one that crosses the bar line; "|" between the
// columns.
inline QString tuplets(const NObjects::NPaper *paper)
{
    QStringList columns;
    for (const NObjects::NLine *line : paper->lines)
        for (const NObjects::NLineSlot *column : line->lineSlots) {
            const QList<NObjects::NBarSlot *> &chords = column->bars.first()->voices.first();
            QStringList marks;
            for (int first = 0; first < chords.size(); ++first) {
                QStringList starting;
                for (const NObjects::NTuplet *tuplet : chords.at(first)->tuplets) {
                    if (tuplet->startSlot != chords.at(first))
                        continue;
                    const int last = chords.indexOf(tuplet->endSlot);
                    QString span = QString::number(first + 1);
                    if (last < 0)
                        span += QStringLiteral("-next bar");
                    else if (last > first)
                        span += QStringLiteral("-%1").arg(last + 1);
                    starting
                        << QStringLiteral("%1:%2 on %3").arg(tuplet->dividend).arg(tuplet->divisor).arg(span);
                }
                starting.sort();
                marks << starting;
            }
            columns << marks.join(QStringLiteral(", "));
        }
    return columns.join(QStringLiteral(" | "));
}

inline QList<NObjects::NLineSlot *> columnsOf(const NObjects::NPaper *paper)
{
    QList<NObjects::NLineSlot *> columns;
    for (const NObjects::NLine *line : paper->lines)
        columns += line->lineSlots;
    return columns;
}

} // namespace ImportDescription
