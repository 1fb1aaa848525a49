#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// What the archive's filter line asks of the score table: its words (split
// at ";", empty ones removed) and a WHERE clause in which every word is a
// bound LIKE pattern on the search key. The pattern escapes "_" and "%", so
// they match only themselves.
class ArchiveFilter
{
public:
    static ArchiveFilter fromText(const QString &text);

    QStringList words;
    // Empty for all rows; otherwise "WHERE 1 = 1" and one condition a word.
    QString where;
    // The patterns bound to the clause's placeholders, in order.
    QVariantList values;
};
