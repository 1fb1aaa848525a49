#pragma once

#include <QString>

#include "score/model3d.h"
#include "score/scoresnapshot.h"

class xmlFlatten_class;

namespace NObjects {

class mxmlCommon_class;
class mxmlTo3D_class;
class mxmlToKuvo_class;

// Drives one MusicXML conversion as a fixed chain of converters that pass
// value copies on: text, events, model, snapshot. One context, one run.
class mxmlConverter_class
{
public:
    mxmlConverter_class();

    // The whole MusicXML document in, the score snapshot with the run's
    // messages out; a document without parts gives an empty snapshot that
    // keeps the reader's messages, and the box that says so names
    // `fileName` where there is one.
    ScoreSnapshot importMusicXml(const QString &text, const QString &fileName = QString());
    // Converts the snapshot and writes it to the path; returns the snapshot
    // with the run's messages. *written tells whether the file is whole.
    ScoreSnapshot exportMusicXml(ScoreSnapshot snapshot, const QString &path, bool *written = nullptr);
    // The same conversion, as MusicXML text, without a file.
    static QString exportText(const ScoreSnapshot &snapshot, MxmlMessageList *messages = nullptr);

private:
    mxmlCommon_class *m_common = nullptr;
    xmlFlatten_class *m_flattener = nullptr;
    mxmlTo3D_class *m_reader = nullptr;
    mxmlToKuvo_class *m_toKuvo = nullptr;
    Model3D m_model;
};

} // namespace NObjects
