#include "interchange/mxmlconverter_class.h"

#include <memory>

#include "interchange/mxmlcommon_class.h"
#include "interchange/mxmlto3d_class.h"
#include "interchange/mxmltokuvo_class.h"
#include "interchange/xmlflatten_class.h"

namespace NObjects {

mxmlConverter_class::mxmlConverter_class() = default;

ScoreSnapshot mxmlConverter_class::importMusicXml(const QString &text)
{
    const QString platform = QStringLiteral("(Windows)");
    auto common = std::make_unique<mxmlCommon_class>();
    m_common = common.get();

    XmlFlatEvents events;
    Model3D start;
    {
        xmlFlatten_class flattener(text, m_common);
        m_flattener = &flattener;
        events = flattener.flatten();
        m_flattener = nullptr;
        // Where a broken document stopped is worth a message of its own:
        // it is often all a user has to go on.
        // A broken or oversized document is not imported in part: what a
        // truncated file still holds would open as if it were the score.
        if (!flattener.errorString().isEmpty()) {
            start.messages.append({QStringLiteral("mxmlTo3D"), QStringLiteral("Error"), QStringLiteral("-"),
                                   QStringLiteral("XML: ") + flattener.errorString(), flattener.errorLine(),
                                   flattener.errorColumn()});
            start.refusal = flattener.errorString();
            events.clear();
        }
    }

    m_model = Model3D();
    Model3D model;
    {
        mxmlTo3D_class reader(start, events, m_common, text);
        m_reader = &reader;
        events.clear();
        model = reader.run();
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

} // namespace NObjects
