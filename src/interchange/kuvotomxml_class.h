#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

#include "score/model3d.h"

namespace NObjects {

class mxmlCommon_class;

// Writes a finished model as a MusicXML score-partwise document. It makes
// no musical decisions: every value is already MusicXML in the model.
class kuvoToMxml_class
{
    Q_DECLARE_TR_FUNCTIONS(NObjects::kuvoToMxml_class)

public:
    kuvoToMxml_class(const Model3D &model, mxmlCommon_class *common, const QString &outputPath);

    // Builds the document and writes it through a save file, so that a
    // failed write leaves an existing file as it was; the returned model's
    // messages say what went wrong. *written tells whether the file is whole.
    Model3D writeFile(bool *written = nullptr);
    // The document as text, without writing anything.
    QString buildDocument();

private:
    void open(const QString &name);
    void close(const QString &name);
    void textElement(const QString &name, const QString &text);
    void optionalTextElement(const QString &name, const QString &text);
    void emptyElement(const QString &name);
    void addError(const QString &text);

    void writeHeader();
    void writePartList();
    void writePart(const MxmlPartRecord &part);
    void writeMeasure(const MxmlMeasureRecord &measure, bool first);
    void writeAttributes(const MxmlAttributesRecord &attributes);
    void writeKey(const MxmlKeyRecord &key);
    // alone: the only element of its measure.
    void writeNote(const ExportElementRecord &element, bool multiStaff, bool alone);
    void writeTies(const QString &name, const QString &tie);
    void writeNotations(const ExportElementRecord &element);
    void writeDirections(const ExportElementRecord &element, int position);
    void writeBarlines(const MxmlMeasureRecord &measure, int side);

    Model3D m_model;
    QString m_outputPath;
    QString m_buffer;
    QXmlStreamWriter *m_writer = nullptr; // while a document is built
    bool m_writerError = false;
    QStringList m_open;
    int m_partKey = -1;
    int m_measureKey = -1;
    int m_elementKey = -1;
    // What the last measure of the current part wrote as its attributes.
    QString m_lastKey;
    QString m_lastTime;
    QString m_lastClefs;
    QString m_lastDivisions;
    QString m_lastRepeat;
};

} // namespace NObjects
