#pragma once

#include <QString>
#include <QVector>

// Links a score's tunings to MusicXML keys: the 17 western keys, then the
// makam tunings, which have no number of fifths. A tuning is known by the
// search keys of its English and Turkish names, its ids, which the
// MusicXML export writes beside a key.
class KeySignatureTable
{
public:
    struct Entry
    {
        QString englishId;
        QString turkishId;
        // The MusicXML fifths the tuning stands for.
        QString fifths;
        QString englishName;
        QString turkishName;

        // A makam tuning: its key is written step by step, not in fifths.
        bool isMakam() const;
        // Whether `id` is the English or the Turkish id.
        bool hasId(const QString &id) const { return englishId == id || turkishId == id; }
    };

    // The one table, built on first use.
    static const KeySignatureTable &instance();

    // The western keys first, in the table's order.
    const QVector<Entry> &entries() const { return table; }
    // C major, the tuning of a key that names none of the table.
    const Entry &defaultEntry() const { return table.first(); }
    // The entry whose English or Turkish id is `id`; null for none.
    const Entry *find(const QString &id) const;

private:
    KeySignatureTable();

    QVector<Entry> table;
};
