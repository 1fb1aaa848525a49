/*
 * Decodes the bytes, builds a document from the text and runs the pending events while it sits in
 * a scene. An input that fails to load ends the run quietly. Otherwise the document is written
 * out, read into a second one and written again, and the process aborts if that load fails or the
 * two texts differ.
 */
#include "fuzz/fuzztextimport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QScopedPointer>
#include <QString>
#include <QTextCodec>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzzsupport.h"
#include "score/npaper.h"

using NObjects::NPaper;

namespace FuzzTextImport {

namespace {

NPaper *readDocument(const QString &text, NPaper::InputKind kind)
{
    return new NPaper(nullptr, 96, false, false, false, false, false, false, false, text, kind, 0, QString(),
                      QString(), QStringLiteral("fuzz"), QStringLiteral("kuvo"));
}

} // namespace

void run(const uint8_t *data, size_t size, NPaper::InputKind inputKind, const char *codec)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const QString text = QTextCodec::codecForName(codec)->toUnicode(bytes);

    QGraphicsScene scene;
    NPaper *paper = readDocument(text, inputKind);
    // The scene takes ownership and deletes the paper on return. The second document joins no
    // scene, so it needs its scoped pointer.
    scene.addItem(paper);
    QCoreApplication::processEvents();
    if (paper->undoStack.count() != 0) {
        std::fprintf(stderr, "An import left %d steps on the undo stack.\n", paper->undoStack.count());
        std::abort();
    }
    if (paper->loadFailed)
        return;
    const QString written = paper->toXml(nullptr);
    QScopedPointer<NPaper> again(readDocument(written, NPaper::InputScoreXml));
    if (again->loadFailed) {
        std::fprintf(stderr, "An imported score did not read back after writing:\n%s\n", qPrintable(written));
        std::abort();
    }
    FuzzSupport::checkSameText(written, again->toXml(nullptr), "An imported score");
}

} // namespace FuzzTextImport
