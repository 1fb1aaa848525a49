#pragma once

#include <QByteArray>

// The usul table of the resources (":/Library/csv/usuller.csv"): ISO 8859-9
// text, ";"-separated, lines ended with CR LF, a header line first. Empty
// when a row does not add up, so that the build stops.
namespace UsulTable {
QByteArray csv();
}
