#pragma once

#include <QDialog>

#include "score/mxmlmessage.h"

class Ui_mxmlMessages;

// The Errors and Warnings list of one MusicXML conversion: where each step
// stepped over a value it could not convert, and where that value was in
// the file.
class mxmlMessages : public QDialog
{
    Q_OBJECT

public:
    mxmlMessages(QWidget *parent, const QString &fileName);
    ~mxmlMessages() override;

    void setMessages(const MxmlMessageList &messages);

    // The height of every row of the list, in pixels.
    static constexpr int rowHeight = 10;

    // The text of the Line column: "line (column)", or "-" for a value the
    // conversion made itself.
    static QString positionText(const MxmlMessage &message);
    // The text of the Type column: "Error" or "Warning" translated.
    static QString typeText(const QString &type);
    // The line that names the file the messages are about.
    static QString fileText(const QString &fileName);
    // The messages as a box's details, one a line: type, position in the
    // file where there is one, and text, in the interface's language.
    static QString detailsText(const MxmlMessageList &messages);

private:
    Ui_mxmlMessages *form = nullptr;
    QString fileName;
};
