#pragma once

#include <QString>

// The model dump of a score read back from its own MusicXML export, less
// what an export and a new import do not keep by design: the import makes
// its own tunings, staff records (all but their instruments) and page set-up
// decisions, and names its fallback tunings anew.
namespace RoundTripDump {
QString comparable(const QString &dump);

} // namespace RoundTripDump
