#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include "score/tuningrecord.h"

namespace NObjects {
class NPaper;
}

// Tuning files (".stu"): one tuning, without its identifier, in the score
// files' container and vocabulary. Reading takes every tuning of any such
// document, a score file's too, each with a new identifier.
class TuningFile
{
public:
    enum class Failure { None, Decompression, Empty, Document };
    struct Reading
    {
        QVector<TuningRecord> tunings;
        Failure failure = Failure::None;
        QString detail; // the document reader's message
    };

    // The file's bytes for one tuning of the document.
    static QByteArray bytes(NObjects::NPaper *paper, const TuningRecord &tuning);
    // Writes the file whole or not at all; false with the reason.
    static bool write(const QString &path, NObjects::NPaper *paper, const TuningRecord &tuning,
                      QString *error);
    // The tunings of a tuning or score file's bytes. The document is only the
    // reader's host: what it holds does not change what is read.
    static Reading read(const QByteArray &bytes, NObjects::NPaper *paper);
};
