#pragma once

#include <QString>

// Whether a score text the writer made opens again: before Save writes it,
// the text is held to what the score reader counts (its shape, its counts
// and their cost) and to what the reader judges of each element (where it
// stands, what it names and its values), element by element, without
// building anything. Whatever a document holds that the reader
// refuses (a value an import made, a count beyond a limit) is so found
// before the file is written.
class SavedScoreCheck
{
public:
    explicit SavedScoreCheck(const QString &text);

    // Why the text would not open again, or an empty text.
    QString refusal;
    // The refusal is one of size, not of a fault in the text.
    bool forSize = false;

private:
    // The reader's message for the first element it would refuse, or an
    // empty text.
    static QString firstFault(const QString &text);
};
