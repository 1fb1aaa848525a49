#pragma once

#include <QCoreApplication>
#include <QString>

class QLineEdit;
class QObject;
class QTextDocument;
class QTextEdit;
class QWidget;

// Holds what the user types or pastes into a text to the length every score
// text keeps, so that the field shows what the score keeps: the characters
// an edit brings beyond the limit are taken out again at once, and the user
// is told so, with the limit named, through the message reporter.
class TextLimit
{
    Q_DECLARE_TR_FUNCTIONS(TextLimit)

public:
    // The most characters one text laid out on the page (a title,
    // syllable, word, tempo or name) holds, however it is typed, pasted,
    // imported or read: the layout of one unbroken word grows with the
    // square of its length. A reader refuses a file with a longer text.
    static constexpr int maxLength = 9999;

    // The start of `text` that fits in `room` characters; a pair of
    // surrogates is kept whole or left out.
    static QString fitted(const QString &text, int room = maxLength);
    // What the user is told when an edit went beyond the limit.
    static QString message();

    static void hold(QLineEdit *edit);
    static void hold(QTextEdit *edit);
    // A document edited in place (a score text). Connected before any other
    // receiver of its contentsChange, so that they see the text as it is kept.
    static void hold(QTextDocument *document, QObject *owner, QWidget *parent);
};
