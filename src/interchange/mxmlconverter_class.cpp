#include "interchange/mxmlconverter_class.h"

#include <memory>

#include "interchange/kuvoto3d_class.h"
#include "interchange/kuvotomxml_class.h"
#include "interchange/mxmlcommon_class.h"
#include "interchange/mxmlto3d_class.h"
#include "interchange/mxmltokuvo_class.h"
#include "interchange/xmlflatten_class.h"

namespace NObjects {

mxmlConverter_class::mxmlConverter_class() = default;

ScoreSnapshot mxmlConverter_class::importMusicXml(const QString &text, const QString &fileName)
{
    const QString platform = QStringLiteral("(Windows)");
    auto common = std::make_unique<mxmlCommon_class>();
    m_common = common.get();

    m_model = Model3D();
    Model3D model;
    {
        // The reader takes the events while the text is read, with no list
        // of them in between.
        xmlFlatten_class flattener(text, m_common);
        bool whole = false;
        {
            mxmlTo3D_class reader(Model3D(), m_common);
            m_flattener = &flattener;
            m_reader = &reader;
            whole = flattener.read(reader);
            m_flattener = nullptr;
            reader.rootElement = flattener.rootName();
            reader.fileName = fileName;
            if (whole)
                model = reader.run();
        }
        if (!whole) {
            // A broken or oversized document is not imported in part: what a
            // truncated file still holds would open as if it were the score.
            // Where it stopped is worth a message of its own: it is often
            // all a user has to go on.
            Model3D start;
            start.messages.append({QStringLiteral("mxmlTo3D"), QStringLiteral("Error"), QStringLiteral("-"),
                                   QStringLiteral("XML: ") + flattener.errorString(), flattener.errorLine(),
                                   flattener.errorColumn()});
            start.refusal = flattener.errorString();
            start.refusedForSize = flattener.refusedForSize();
            mxmlTo3D_class refusing(start, m_common);
            refusing.fileName = fileName;
            m_reader = &refusing;
            model = refusing.run();
        }
        m_reader = nullptr;
    }

    ScoreSnapshot result;
    if (!model.parts.isEmpty()) {
        mxmlToKuvo_class converter(model, m_common, platform);
        m_toKuvo = &converter;
        model = Model3D();
        result = converter.run();
        m_toKuvo = nullptr;
    } else {
        result.messages = model.messages;
        result.refused = true;
    }
    m_common = nullptr;
    return result;
}

ScoreSnapshot mxmlConverter_class::exportMusicXml(ScoreSnapshot snapshot, const QString &path, bool *written)
{
    auto common = std::make_unique<mxmlCommon_class>();
    m_common = common.get();
    Model3D model;
    {
        kuvoTo3D_class converter(snapshot, m_common);
        model = converter.run();
    }
    {
        kuvoToMxml_class writer(model, m_common, path);
        model = writer.writeFile(written);
    }
    if (model.messages != snapshot.messages)
        snapshot.messages = model.messages;
    m_common = nullptr;
    return snapshot;
}

QString mxmlConverter_class::exportText(const ScoreSnapshot &snapshot, MxmlMessageList *messages)
{
    mxmlCommon_class common;
    kuvoTo3D_class converter(snapshot, &common);
    Model3D model = converter.run();
    kuvoToMxml_class writer(model, &common, QString());
    const QString text = writer.buildDocument();
    if (messages)
        *messages = model.messages;
    return text;
}

} // namespace NObjects
