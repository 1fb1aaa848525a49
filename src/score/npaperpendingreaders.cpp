// Entry points of the file readers. Each format's reader replaces its entry
// here; until then a document asked to read the format reports the failure
// instead of showing an empty score as if it had been read.
#include "score/npaper.h"

#include <QCoreApplication>

#include "score/messagereporter.h"

namespace NObjects {

namespace {
void refuseFormat(NPaper *paper, const char *format)
{
    paper->loadFailed = true;
    MessageReporter::warning(
        nullptr, QCoreApplication::translate("NObjects::NPaper", "The file could not be opened."),
        QCoreApplication::translate("NObjects::NPaper", "This version cannot read %1 files yet.")
            .arg(QLatin1String(format)));
}
} // namespace

void NPaper::importStxt(const QString &)
{
    refuseFormat(this, "STXT");
}

int NPaper::importKuvoAlfa(const QString &)
{
    refuseFormat(this, "Kuvo-Alfa");
    return 0; // the first line could not be read
}

} // namespace NObjects
