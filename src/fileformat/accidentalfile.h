#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include "score/accidentalsymbol.h"

namespace NObjects {
class NPaper;
}

// Accidental files (".sac"): one accidental with its picture in a document
// of the score format, in the score files' compressed container. Reading
// takes every accidental of such a file or of a whole score file.
class AccidentalFile
{
public:
    enum class Status {
        Read,
        NotOpened,  // the file cannot be opened or read
        Empty,      // nothing inflated: plain text, damaged, or above the cap
        NotReadable // the document's reader refused it
    };
    struct Result
    {
        Status status = Status::Read;
        QVector<AccidentalSymbol> symbols;
        QString errorText; // the file's or the reader's own words
    };

    // The document of one accidental (always written as an accidental).
    static QString documentText(const AccidentalSymbol &symbol);
    // Writes the file whole or not at all; false with the file's error text.
    static bool write(const QString &path, const AccidentalSymbol &symbol, QString *errorText);

    // The accidentals of an accidental or score file, in document order,
    // with outside-pointing parts taken out of their pictures and repeated
    // identifiers made unique.
    static Result read(const QString &path, NObjects::NPaper *paper);
    static Result readBytes(const QByteArray &bytes, NObjects::NPaper *paper);

    // Gives every accidental whose identifier an earlier one of the list
    // already has a new identifier: a score holding two accidentals with
    // one identifier could not be opened again.
    static int makeIdsUnique(QVector<AccidentalSymbol> *symbols);
};
