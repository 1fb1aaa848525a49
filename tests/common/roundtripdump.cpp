#include "common/roundtripdump.h"

#include <QStringList>

namespace RoundTripDump {

QString comparable(const QString &dump)
{
    QStringList kept;
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // Staff and group records carry identifiers and layout choices the
        // import makes itself (dynamic height, range); a staff's instrument
        // is written and read back.
        if (trimmed.startsWith(QLatin1String("staff "))) {
            kept << trimmed.mid(trimmed.indexOf(QLatin1String(" timbre ")) + 1)
                        .section(QLatin1Char(' '), 0, 1);
            continue;
        }
        if (trimmed.startsWith(QLatin1String("group ")))
            continue;
        kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

} // namespace RoundTripDump
