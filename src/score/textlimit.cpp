#include "score/textlimit.h"

#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "kit/messagereporter.h"

namespace {

// Told once the edit is done: a box must not come up while a field is
// still in the middle of changing its text.
void tellLater(QObject *context, QWidget *parent)
{
    QPointer<QWidget> window(parent);
    QTimer::singleShot(0, context, [window] { MessageReporter::warning(window, TextLimit::message()); });
}

// The characters of `text` beyond the limit, taken from the end of what was
// just written, which ends at `end`; false when the text is within the
// limit. A pair of surrogates is taken out whole.
bool excess(const QString &text, int end, int *from, int *count)
{
    if (text.size() <= TextLimit::maxLength)
        return false;
    end = qBound(0, end, text.size());
    *count = text.size() - TextLimit::maxLength;
    *from = qMax(0, end - *count);
    if (*from > 0 && text.at(*from).isLowSurrogate())
        --*from;
    *count = qMax(*count, qMin(end, text.size()) - *from);
    return true;
}

} // namespace

QString TextLimit::fitted(const QString &text, int room)
{
    if (text.size() <= room)
        return text;
    int keep = qMax(0, room);
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep);
}

QString TextLimit::message()
{
    return tr("A text can hold at most %1 characters. The characters beyond that were left out.")
        .arg(QLocale().toString(maxLength));
}

void TextLimit::hold(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &text) {
        int from = 0;
        int count = 0;
        if (!excess(text, edit->cursorPosition(), &from, &count))
            return;
        edit->setSelection(from, count);
        edit->del();
        tellLater(edit, edit->window());
    });
}

void TextLimit::hold(QTextEdit *edit)
{
    hold(edit->document(), edit, edit->window());
}

void TextLimit::hold(QTextDocument *document, QObject *owner, QWidget *parent)
{
    QPointer<QWidget> window(parent);
    QObject::connect(document, &QTextDocument::contentsChange, owner,
                     [document, owner, window](int position, int, int added) {
                         const QString text = document->toPlainText();
                         int from = 0;
                         int count = 0;
                         if (!excess(text, position + added, &from, &count))
                             return;
                         // One step with the edit it cuts back, where the
                         // document keeps its undo steps.
                         QTextCursor cursor(document);
                         cursor.joinPreviousEditBlock();
                         cursor.setPosition(from);
                         cursor.setPosition(from + count, QTextCursor::KeepAnchor);
                         cursor.removeSelectedText();
                         cursor.endEditBlock();
                         tellLater(owner, window);
                     });
}
