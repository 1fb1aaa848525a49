#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

// One problem a MusicXML conversion met and stepped over with a default.
struct MxmlMessage
{
    QString module;  // the step that reports: "mxmlTo3D", "mxmlToKuvo", "NPaper" ...
    QString type;    // "Error" or "Warning"
    QString idx_map; // where in the converted structure the step was
    QString message;
    int line = -1; // position in the MusicXML file; -1 when not read from a file
    int column = -1;

    bool operator==(const MxmlMessage &other) const
    {
        return module == other.module && type == other.type && idx_map == other.idx_map &&
               message == other.message && line == other.line && column == other.column;
    }
};

using MxmlMessageList = QList<MxmlMessage>;

// A converter message about a value: the translated text, then the value
// as read in square brackets.
inline QString mxmlBracketed(const char *context, const char *text, const QString &input)
{
    return QCoreApplication::translate(context, text) + QStringLiteral(": [") + input + QLatin1Char(']');
}
