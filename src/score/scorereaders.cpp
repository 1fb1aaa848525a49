/*
 * Stores the reader functions that other code registers, a text reader per input kind and one
 * tuning library reader. Setting one again replaces it; asking before it is set gives null.
 */
#include "score/scorereaders.h"

#include <QHash>

namespace {
QHash<int, ScoreReaders::TextReader> &textReaders()
{
    // Built on first use, so even a registration during static initialisation finds the table
    // ready.
    static QHash<int, ScoreReaders::TextReader> readers;
    return readers;
}

ScoreReaders::TuningLibraryReader libraryReader = nullptr;
} // namespace

void ScoreReaders::setTextReader(NObjects::NPaper::InputKind fileType, TextReader reader)
{
    textReaders().insert(fileType, reader);
}

ScoreReaders::TextReader ScoreReaders::textReader(NObjects::NPaper::InputKind fileType)
{
    return textReaders().value(fileType, nullptr);
}

void ScoreReaders::setTuningLibraryReader(TuningLibraryReader reader)
{
    libraryReader = reader;
}

ScoreReaders::TuningLibraryReader ScoreReaders::tuningLibraryReader()
{
    return libraryReader;
}
