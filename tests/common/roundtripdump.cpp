#include "common/roundtripdump.h"

#include <QRegularExpression>
#include <QStringList>

namespace RoundTripDump {

QString comparable(const QString &dump, bool keysAside)
{
    static const QRegularExpression key(QStringLiteral(" key tuning\\d+| accidental (accidental\\d+|none)"));
    QStringList kept;
    for (QString line : dump.split(QLatin1Char('\n'))) {
        if (keysAside)
            line.remove(key);
        const QString trimmed = line.trimmed();
        // Staff and group records carry identifiers and layout choices the
        // import makes itself (dynamic height, range).
        if (trimmed.startsWith(QLatin1String("staff ")) || trimmed.startsWith(QLatin1String("group ")))
            continue;
        kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

} // namespace RoundTripDump
