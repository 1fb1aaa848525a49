/*
 * Each call either writes a reference or reads and diffs it, and the returned string carries the
 * outcome, so a file that cannot be opened is reported in the same way as a difference.
 */
#include "common/referencefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/textdiff.h"

namespace ReferenceFile {

QString compareWithReference(const QString &text, const QString &relativePath, const QString &what)
{
    const QString path = QStringLiteral(KUVO_TEST_DATA "/") + relativePath;
    if (qEnvironmentVariableIsSet("KUVO_UPDATE_REFERENCES")) {
        // Opening a file for writing does not make missing folders, so a new reference in a new
        // folder needs this first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write ") + path;
        out.write(text.toUtf8());
        return QString();
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("no reference file ") + path +
               QStringLiteral(" (scripts/refresh-references.sh writes it)");
    // The diff labels the reference by its path in the source tree, not by KUVO_TEST_DATA.
    const QString diff = TextDiff::unified(QString::fromUtf8(in.readAll()), text,
                                           QStringLiteral("tests/data/") + relativePath, what);
    if (diff.isEmpty())
        return QString();
    return QStringLiteral("%1 differs from its reference (scripts/refresh-references.sh rewrites it "
                          "when the change is intended):\n")
               .arg(what) +
           diff;
}

} // namespace ReferenceFile
