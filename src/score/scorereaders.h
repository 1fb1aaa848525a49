#pragma once

#include <QString>
#include <QVector>

#include "score/npaper.h"
#include "score/tuningrecord.h"

// The readers of score text and of the built-in tuning libraries live in the
// folders above the score model, which never calls up into them: each folder
// registers its readers here when the program starts (and in every test
// main), the way the time-signature question is set. A kind without a reader
// reads nothing.
class ScoreReaders
{
public:
    // Reads text of one input kind into the document: the line where reading
    // stopped, or -1.
    using TextReader = int (*)(NObjects::NPaper &paper, const QString &text,
                               NObjects::NPaper::InputKind fileType);
    // The tunings of one built-in tuning library; none if it cannot be read.
    using TuningLibraryReader = QVector<TuningRecord> (*)(NObjects::NPaper &paper, const QString &path);

    static void setTextReader(NObjects::NPaper::InputKind fileType, TextReader reader);
    static TextReader textReader(NObjects::NPaper::InputKind fileType);
    static void setTuningLibraryReader(TuningLibraryReader reader);
    static TuningLibraryReader tuningLibraryReader();
};
