#pragma once

#include <QItemDelegate>
#include <QStringList>

// Paints the archive's cells black on their row colour, and tints a text
// cell green once for every filter word it holds, so cells that match more
// words look darker.
class Delegate : public QItemDelegate
{
    Q_OBJECT

public:
    // words: the filter words in use, owned by the archive window.
    Delegate(const QStringList *words, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // How many filter words the text holds after both are normalised.
    static int matchingWords(const QString &text, const QStringList &words);

private:
    const QStringList *m_words;
};
