#pragma once

#include <QString>

class QGraphicsItem;

// A text picture of a laid-out score: one line per score item (kind, shown
// state and scene rectangle), in item-tree order, so that a change of the
// layout shows up as a line diff.
namespace LayoutDump {

QString dump(const QGraphicsItem *root);

// Compares a dump with the reference file of that name under tests/data/layout.
// With KUVO_UPDATE_LAYOUT_DUMPS set in the environment it rewrites the file
// instead. Returns an empty string when they match, else the first differing
// lines.
QString compareWithReference(const QString &dumpText, const QString &fileName);

} // namespace LayoutDump
