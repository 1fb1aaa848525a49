/*
 * Fills the message dialog through setMessages and reads back what a user would see: window title,
 * file label, table cells, row geometry and the OK button. The child widgets are looked up by
 * object name, so the names label, tableWidget and buttonBox are part of what the tests hold
 * fixed. Each test builds its own dialog without a parent, so no state passes between them.
 */
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include "common/testmain.h"
#include "common/turkishinterface.h"
#include "interchange/mxmlmessages.h"

// The Errors and Warnings list: one row per message in the order they
// arose, the place in the file or "-" for a value the conversion made, and
// nothing in it to edit.
class TestMxmlMessages : public QObject
{
    Q_OBJECT

private slots:
    void listsTheMessages()
    {
        mxmlMessages dialog(nullptr, QStringLiteral("Hicaz Peşrev.xml"));
        dialog.setMessages({{QStringLiteral("mxmlTo3D"), QStringLiteral("Error"), QStringLiteral("0, 1, 0"),
                             QStringLiteral("Last note not found!"), 16, 9},
                            {QStringLiteral("kuvoToMxml"), QStringLiteral("Warning"),
                             QStringLiteral("1, 2, 3"), QStringLiteral("made by the export"), -1, -1},
                            {QStringLiteral("NPaper"), QStringLiteral("Warning"), QStringLiteral("-"),
                             QStringLiteral("second"), 3, -1}});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Errors and Warnings"));
        QCOMPARE(dialog.objectName(), QStringLiteral("mxmlMessages"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(),
                 QStringLiteral("File: Hicaz Peşrev.xml"));
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QStringList headers;
        for (int c = 0; c < table->columnCount(); ++c)
            headers << table->horizontalHeaderItem(c)->text();
        QCOMPARE(headers,
                 (QStringList{QStringLiteral("Module"), QStringLiteral("Type"), QStringLiteral("idx_map"),
                              QStringLiteral("Message"), QStringLiteral("Line")}));
        QCOMPARE(table->rowCount(), 3);
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c) {
                QTableWidgetItem *item = table->item(r, c);
                // The item must exist in every cell, the "-" cells included, since its alignment
                // is read here. The mask is all vertical flags together with no horizontal one.
                QCOMPARE(item->textAlignment(), int(Qt::AlignVertical_Mask));
                cells << item->text();
            }
            rows << cells.join(QLatin1Char('|'));
        }
        // Comparing whole joined rows as one list checks the cell texts, the column order and the
        // row order at once.
        QCOMPARE(rows, (QStringList{QStringLiteral("mxmlTo3D|Error|0, 1, 0|Last note not found!|16 (9)"),
                                    QStringLiteral("kuvoToMxml|Warning|1, 2, 3|made by the export|-"),
                                    QStringLiteral("NPaper|Warning|-|second|3 (-1)")}));
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!table->wordWrap());
        // Column 3 is Message, counted from 0.
        QCOMPARE(table->columnWidth(3), 350);

        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok);
        dialog.show();
        // A new dialog's result is Rejected, so Accepted here shows that the click reached the
        // dialog. It is opened with show and not exec, which would block the test.
        buttons->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // A list of any length is made in time linear in its rows: every row
    // has its 10 pixels from the start, and none is resized on its own (a
    // row resized has the view place every row again).
    void longListRowsStandTenPixelsApart()
    {
        constexpr int count = 20000;
        MxmlMessageList messages;
        for (int i = 0; i < count; ++i)
            messages.append({QStringLiteral("mxmlToKuvo"), QStringLiteral("Warning"), QString::number(i),
                             QStringLiteral("Wedge without its end"), i + 1, 7});
        mxmlMessages dialog(nullptr, QStringLiteral("wedges.mxl"));
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        // The spy has to be connected before setMessages, otherwise resizes made while the table
        // is filled would go uncounted.
        QSignalSpy resized(table->verticalHeader(), &QHeaderView::sectionResized);
        dialog.setMessages(messages);
        QCOMPARE(resized.count(), 0);
        QCOMPARE(table->rowCount(), count);
        // The header length is the sum of all row heights, 20000 * 10 = 200000 pixels, so it
        // covers the rows that the three samples below skip.
        QCOMPARE(table->verticalHeader()->length(), count * 10);
        for (int r : {0, count / 2, count - 1})
            QCOMPARE(table->rowHeight(r), 10);
        // The third value was the loop index and the line was the index plus one, so the last row
        // reads 19999 in column 2 and "20000 (7)" in column 4.
        QCOMPARE(table->item(count - 1, 2)->text(), QString::number(count - 1));
        QCOMPARE(table->item(count - 1, 4)->text(), QStringLiteral("%1 (7)").arg(count));
        // Shown and scrolled to its end, the last row is in sight.
        dialog.show();
        table->scrollToBottom();
        // Events left over from showing and scrolling are handled first, so that the position read
        // next is the settled one.
        QCoreApplication::processEvents();
        // The position is relative to the viewport and negative for a row scrolled off above, so
        // both bounds are needed. With rows 10 pixels high, y + 5 is the middle of the last one.
        const int y = table->rowViewportPosition(count - 1);
        QVERIFY(y >= 0 && y + 10 <= table->viewport()->height());
        QCOMPARE(table->rowAt(y + 5), count - 1);
    }

    // In Turkish every heading and the type words read Turkish; the
    // messages keep the words they were made with.
    void speaksTurkish()
    {
        // Made before the dialog, so that the translation is in place when the dialog looks up its
        // texts.
        TurkishInterface turkish;
        QVERIFY(turkish.isLoaded());
        mxmlMessages dialog(nullptr, QStringLiteral("segah.xml"));
        dialog.setMessages({{QStringLiteral("mxmlTo3D"), QStringLiteral("Error"), QStringLiteral("0, 1, 0"),
                             QStringLiteral("x"), 16, 9},
                            {QStringLiteral("NPaper"), QStringLiteral("Warning"), QStringLiteral("-"),
                             QStringLiteral("y"), -1, -1}});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Hatalar ve Uyarılar"));
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QStringList headers;
        for (int c = 0; c < table->columnCount(); ++c)
            headers << table->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{"Modül", "Tür", "Konum", "İleti", "Satır"}));
        // The message was given the type "Error"; the dialog translates that word when it fills
        // the cell.
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Hata"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Uyarı"));
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in this .cpp file.
KUVO_TEST_MAIN(TestMxmlMessages)
#include "tst_mxmlmessages.moc"
