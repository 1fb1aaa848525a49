#include "fontsubstitutions.h"

#include <QFont>
#include <QMap>

namespace {

// Liberation fonts are metric-compatible with Times New Roman and Arial;
// Georgia and Segoe UI have no metric twin in Debian and take DejaVu.
const QMap<QString, QString> &familySubstitutes()
{
    static const QMap<QString, QString> map{
        {QStringLiteral("Georgia"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans")},
    };
    return map;
}

} // namespace

void FontSubstitutions::install()
{
    const auto &map = familySubstitutes();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        QFont::insertSubstitution(it.key(), it.value());
}
