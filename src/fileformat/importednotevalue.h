#pragma once

#include <QCoreApplication>
#include <QString>

namespace NObjects {
class NPaper;
}

// A note value that a plain-text or older-edition import reads: the
// formats take any value of 1 or more, a score holds a whole note divided
// by a power of two. A value the score cannot hold is entered as the value
// a tuplet writes such a note in (a third of a whole note as a half), and
// the import's messages say so, at the value's line and column.
class ImportedNoteValue
{
    Q_DECLARE_TR_FUNCTIONS(NObjects::NPaper)

public:
    // The value entered for `value` (1 to `ScoreXmlValues::maxNoteValue`);
    // where it differs, a message from `module` joins the document's.
    static int enter(NObjects::NPaper *paper, int value, const QString &module, int line, int column);
    // The value a tuplet writes a note of `value` in: the power of two at
    // or below it.
    static int written(int value);
};
