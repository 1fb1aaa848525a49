#pragma once

#include <QString>
#include <QVector>

#include "score/toolselectdata.h"
#include "score/toolselecttype.h"

class QWidget;
class Ui_SorvanelMain;

// The vocabulary of the tool palette: every option strip of the score
// window's first palette column with its buttons, the category that shows
// each strip, and the frame pictures that give a strip its rounded corners.
// The window builds its buttons from these tables; the tests and the
// picture checks read the same tables.
struct PaletteStrip
{
    // One button, in the order the strip receives it. The tooltip and the
    // key text are translated in the context "NPaletteButton".
    struct Button
    {
        const char *toolTip;
        const char *shortcut;
        int value; // the value of the strip's field; for a flag 0 or 1
        const char *icon;
        bool checked; // the button the strip starts with
    };

    // The strip widget of the form that holds the buttons.
    QWidget *Ui_SorvanelMain::*widget;
    NObjects::ToolSelectType type;
    // The colour word of the pressed and checked frames.
    const char *colour;
    QVector<Button> buttons;

    // The tool record a button of this strip sends: only the field its type
    // names set (a new record holds the null accidental).
    NObjects::ToolSelectData toolData(int value) const { return toolData(type, value); }
    static NObjects::ToolSelectData toolData(NObjects::ToolSelectType type, int value);

    // Every strip of the first column that holds buttons, in the order the
    // window builds them.
    static const QVector<PaletteStrip> &all();
    // The strip table of one widget of the form.
    static const PaletteStrip &of(QWidget *Ui_SorvanelMain::*widget);

    // The frame number of a cell of a strip of `count` buttons laid out two
    // to a row, as two digits: 03/04 in the first row, 07/08 in middle rows,
    // 05/06 in the last full row, 01/02 when there is one row, 06 (02 in the
    // first row) for a right cell with no cell below, 10 for a lone last
    // button.
    static QString frameNumber(int index, int count);
    static QString normalFrame(const QString &number);
    static QString pressedFrame(const char *colour, const QString &number);
    static QString iconPath(const char *icon);

    // The option strips a category shows (the category strip itself always
    // stays), and every option strip that choosing a category hides first.
    static QVector<QWidget * Ui_SorvanelMain::*> shownFor(int category);
    static const QVector<QWidget * Ui_SorvanelMain::*> &optionStrips();
    // The option strips hidden when the window opens: all but those of the
    // starting category, note entry.
    static const QVector<QWidget * Ui_SorvanelMain::*> &hiddenAtStart();
};
