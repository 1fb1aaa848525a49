#pragma once

#include <QString>

// Text that a test compares with a reference file under tests/data/.
namespace ReferenceFile {

// Compares `text` with tests/data/<relativePath>; `what` names the text in
// the diff ("this layout"). With KUVO_UPDATE_REFERENCES set in the
// environment it rewrites the file instead (scripts/refresh-references.sh).
// Returns an empty string when they match, else a unified diff from the
// reference to the text.
QString compareWithReference(const QString &text, const QString &relativePath, const QString &what);

} // namespace ReferenceFile
