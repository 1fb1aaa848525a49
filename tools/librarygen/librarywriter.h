#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include "score/tuningrecord.h"

// Writes the built-in library files through the program's own score writer.
namespace LibraryWriter {

// Writes a file whole or not at all, making its folder. False on failure.
bool writeBytes(const QString &path, const QByteArray &bytes);

// A tuning library: a whole score file (compressed) whose tuning list is
// the library; new scores read only its tunings. False when the file
// could not be written.
bool writeLibrary(const QString &path, const QVector<TuningRecord> &tunings);

// An empty-score template for the usul preview: plain score XML without
// bars, with the title and subtitle "_EMPTY_" and staves whose timbre the
// preview fills in. The treble template has a five-line staff over the
// percussion staff and every built-in accidental.
bool writeTemplate(const QString &path, bool treble, const QVector<TuningRecord> &tunings);

} // namespace LibraryWriter
