#pragma once

#include <QString>
#include <QUuid>

// The MusicXML accidental word each built-in accidental is written with,
// and its size in cents. Turkish classical notation draws several symbols
// with the words of western ones (a bakiye sharp is a "sharp"), so a word
// names more than one symbol and the alteration tells them apart.
class AccidentalWords
{
public:
    // False for an identifier that is no built-in accidental of the table.
    static bool find(const QUuid &id, QString *word, float *cents);
    // The symbol written with `word` whose size is `cents`; null when none.
    static QUuid symbol(const QString &word, double cents);
};
