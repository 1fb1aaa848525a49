#pragma once

#include <QString>

class QGraphicsItem;

// A text picture of a laid-out score: one line per score item (kind, shown
// state and scene rectangle), in item-tree order, so that a change of the
// layout shows up as a line diff.
namespace LayoutDump {

QString dump(const QGraphicsItem *root);

// Compares a dump with the reference file of that name under tests/data/layout.
// With KUVO_UPDATE_REFERENCES set in the environment it rewrites the file
// instead (scripts/refresh-references.sh). Returns an empty string when they
// match, else a unified diff from the reference to the dump.
QString compareWithReference(const QString &dumpText, const QString &fileName);

} // namespace LayoutDump
