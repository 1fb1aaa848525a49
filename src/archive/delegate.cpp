/*
 * Tints text cells by the number of filter words they hold, then lets the base class draw. The
 * words are read through a pointer at each paint, so the list must outlive the delegate, and
 * changes to it show on the next repaint.
 */
#include "archive/delegate.h"

#include <QPainter>

#include "score/commondenominator.h"

Delegate::Delegate(const QStringList *words, QObject *parent) : QItemDelegate(parent), m_words(words) {}

int Delegate::matchingWords(const QString &text, const QStringList &words)
{
    const QString key = commonDenominator(text);
    int count = 0;
    for (const QString &word : words) {
        // A match may lie anywhere in the text, and a word listed twice counts twice.
        if (key.contains(commonDenominator(word)))
            ++count;
    }
    return count;
}

void Delegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy = option;
    const QVariant value = index.data(Qt::DisplayRole);
    copy.text = value.toString();
    copy.palette.setColor(QPalette::Text, Qt::black);
    if (value.type() == QVariant::String) {
        const int count = matchingWords(copy.text, *m_words);
        // The layers add up: at alpha 40 of 255 one covers about 16 percent, two about 29.
        for (int i = 0; i < count; ++i)
            painter->fillRect(copy.rect, QColor(0, 255, 0, 40));
    }
    QItemDelegate::paint(painter, copy, index);
}
