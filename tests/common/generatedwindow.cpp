/*
 * Generates a score, packs it into a file, opens a window on that file and then fills in the
 * headings of the opened document, so the file is written before those texts are set.
 */
#include "common/generatedwindow.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QScopedPointer>

#include "common/scoregenerator.h"
#include "fileformat/scorecontainer.h"
#include "mainwindow/sorvanelmain.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"

SorvanelMain *GeneratedWindow::open(const QString &path, int bars, bool autobeam)
{
    ScoreGenerator::Options options;
    options.bars = bars;
    options.staves = 2;
    options.spanners = true;
    options.names = true;
    options.secondVoice = true;
    QScopedPointer<NObjects::NPaper> generated(ScoreGenerator::generate(options));
    // Done before the score is written, so that the beams are part of the text the window opens.
    if (autobeam)
        generated->autobeamAllSlots();
    const QByteArray bytes = ScoreContainer::pack(generated->toXml(nullptr));
    generated.reset();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return nullptr;
    // Closing flushes what QFile still buffers; the window reads the path next and could otherwise
    // find it cut short.
    file.close();
    auto *window = new SorvanelMain(nullptr, path, QString(), QString(), QString());
    NObjects::NPaper *paper = window->document;
    const QList<QPair<NObjects::NSyllable *, QString>> headings = {
        {paper->titleItem, QStringLiteral("Hicaz Peşrev")},
        {paper->subtitleItem, QStringLiteral("Usûl: Devr-i Kebîr")},
        {paper->composerItem, QStringLiteral("Tanbûrî Cemil Bey")},
        {paper->lyricistItem, QStringLiteral("Saz eseri")}};
    for (const auto &heading : headings) {
        heading.first->setPlainText(heading.second);
        heading.first->edited = true;
    }
    // The headings changed after the window had opened its score, so the layout is done again with
    // them.
    paper->reflowAll(true);
    return window;
}
