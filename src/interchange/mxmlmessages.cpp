/*
 * Fills a dialog with the messages of one conversion, a table row for each, and offers the same
 * wording as static functions that need no dialog. The constructor builds the widgets but leaves
 * the table empty; setMessages() then writes the file line, the column widths and the rows.
 * typeText() serves both the table and detailsText(), so the two show a type in the same words.
 */
#include "interchange/mxmlmessages.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "interchange/mxmlmessagesform.h"

mxmlMessages::mxmlMessages(QWidget *parent, const QString &fileName)
    : QDialog(parent), form(new Ui_mxmlMessages), fileName(fileName)
{
    form->setupUi(this);
}

mxmlMessages::~mxmlMessages()
{
    delete form;
}

QString mxmlMessages::positionText(const MxmlMessage &message)
{
    if (message.line == -1 && message.column == -1)
        return QStringLiteral("-");
    return QString::number(message.line) + QStringLiteral(" (") + QString::number(message.column) +
           QLatin1Char(')');
}

QString mxmlMessages::typeText(const QString &type)
{
    // The record keeps the English word; the list shows it in the
    // interface's language.
    if (type == QLatin1String("Error"))
        return tr("Error");
    if (type == QLatin1String("Warning"))
        return tr("Warning");
    // Another type passes through untranslated instead of being lost.
    return type;
}

QString mxmlMessages::fileText(const QString &fileName)
{
    return tr("File: ") + fileName;
}

QString mxmlMessages::detailsText(const MxmlMessageList &messages)
{
    QStringList lines;
    // The message goes into the pattern last, so a "%1" inside its own text is not taken for a
    // placeholder.
    for (const MxmlMessage &message : messages)
        lines << (message.line >= 0 ? QStringLiteral("%1 (%2, %3): %4")
                                          .arg(typeText(message.type))
                                          .arg(message.line)
                                          .arg(message.column)
                                          .arg(message.message)
                                    : QStringLiteral("%1: %2").arg(typeText(message.type), message.message));
    return lines.join(QLatin1Char('\n'));
}

void mxmlMessages::setMessages(const MxmlMessageList &messages)
{
    form->label->setText(fileText(fileName));
    QTableWidget *table = form->tableWidget;
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    const int widths[] = {90, 50, 100, 350, 75};
    for (int c = 0; c < 5; ++c)
        table->setColumnWidth(c, widths[c]);
    // Every row 10 pixels high as the rows are made: a row resized on its
    // own has the view place every row again, and the list would grow with
    // the square of its rows.
    QHeaderView *rows = table->verticalHeader();
    // The minimum has to come down first, because the header holds its default size to that
    // minimum.
    rows->setMinimumSectionSize(qMin(rows->minimumSectionSize(), rowHeight));
    rows->setDefaultSectionSize(rowHeight);
    table->setRowCount(messages.size());
    for (int r = 0; r < messages.size(); ++r) {
        const MxmlMessage &m = messages.at(r);
        const QString cells[] = {m.module, typeText(m.type), m.idx_map, m.message, positionText(m)};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignVertical_Mask);
            // The table takes ownership of the item and deletes one it replaces, so a second call
            // leaks nothing.
            table->setItem(r, c, item);
        }
    }
}
