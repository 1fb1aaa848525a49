#include "fileformat/importednotevalue.h"

#include "fileformat/scorexmlvalues.h"
#include "score/mxmlmessage.h"
#include "score/npaper.h"

int ImportedNoteValue::written(int value)
{
    int power = 1;
    while (power <= value / 2)
        power *= 2;
    return power;
}

int ImportedNoteValue::enter(NObjects::NPaper *paper, int value, const QString &module, int line, int column)
{
    if (ScoreXmlValues::isNoteValue(value))
        return value;
    const int entered = written(value);
    MxmlMessage message;
    message.module = module;
    message.type = QStringLiteral("Warning");
    message.message = tr("The note value 1/%1 is not a whole note divided by a power of two; it was entered "
                         "as 1/%2.")
                          .arg(value)
                          .arg(entered);
    message.line = line;
    message.column = column;
    paper->snapshot.messages.append(message);
    return entered;
}
