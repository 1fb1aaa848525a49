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
    // False for a fallback that leaves out or changes nothing the source
    // holds (an instrument the program lacks, a measure without notes):
    // such a message is listed, but is no reason to open the list.
    bool lossy = true;

    bool operator==(const MxmlMessage &other) const
    {
        return module == other.module && type == other.type && idx_map == other.idx_map &&
               message == other.message && line == other.line && column == other.column &&
               lossy == other.lossy;
    }
};

using MxmlMessageList = QList<MxmlMessage>;

// True when some message says the conversion left out or changed
// something: the one reason to put the list in front of the user.
inline bool mxmlReportsLoss(const MxmlMessageList &messages)
{
    for (const MxmlMessage &message : messages)
        if (message.lossy)
            return true;
    return false;
}

// A converter message about a value: the translated text, then the value
// as read in square brackets.
inline QString mxmlBracketed(const char *context, const char *text, const QString &input)
{
    return QCoreApplication::translate(context, text) + QStringLiteral(": [") + input + QLatin1Char(']');
}
