#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTranslator>

#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

// Small builders shared by the score document tests.
namespace ScoreFixture {

// Counts the events of each type that reach the objects it filters.
class EventCounter : public QObject
{
public:
    QMap<int, int> counts;
    bool eventFilter(QObject *, QEvent *event) override
    {
        ++counts[int(event->type())];
        return false;
    }
};

inline NObjects::NPaper *newScore(bool quarter = false, bool aeu = false, bool comma = false,
                                  int colourVoices = 0)
{
    return new NObjects::NPaper(nullptr, 96, quarter, aeu, comma, false, false, false, false, QString(),
                                NObjects::NPaper::InputScoreXml, colourVoices, QString(), QString(),
                                QStringLiteral("new"), QStringLiteral("kuvo"));
}

// A new score with the three tuning libraries, made under the Turkish
// translation when asked: the libraries' texts follow the interface.
inline NObjects::NPaper *newScoreWithLibraries(bool turkish)
{
    QTranslator translator;
    if (turkish && translator.load(QStringLiteral(":/tr/sorvanel_tr.qm")))
        QCoreApplication::installTranslator(&translator);
    auto *paper = new NObjects::NPaper(nullptr, 96, false, false, false, false, true, true, true, QString(),
                                       NObjects::NPaper::InputScoreXml, 0, QString(), QString(),
                                       QStringLiteral("new"), QStringLiteral("kuvo"));
    QCoreApplication::removeTranslator(&translator);
    return paper;
}

// A document read from a text of the given kind (no reader needed to fail).
inline NObjects::NPaper *readScore(const QString &text, NObjects::NPaper::InputKind kind)
{
    return new NObjects::NPaper(nullptr, 96, false, false, false, false, false, false, false, text, kind, 0,
                                QString(), QString(), QStringLiteral("read"), QStringLiteral("kuvo"));
}

// A document in a scene, which owns it, laid out as on screen.
struct ScoreInScene
{
    QGraphicsScene scene;
    NObjects::NPaper *paper;
    explicit ScoreInScene(NObjects::NPaper *document) : paper(document)
    {
        scene.addItem(paper);
        QCoreApplication::processEvents();
    }
};

inline QList<NObjects::NLineSlot *> allColumns(NObjects::NPaper *paper)
{
    QList<NObjects::NLineSlot *> columns;
    for (NObjects::NLine *line : qAsConst(paper->lines))
        columns += line->lineSlots;
    return columns;
}

// Moves every column into lines of the given sizes (new lines as needed),
// without laying anything out.
inline void arrangeColumns(NObjects::NPaper *paper, const QList<int> &sizes)
{
    const QList<NObjects::NLineSlot *> columns = allColumns(paper);
    paper->layoutEnabled = false;
    for (NObjects::NLine *line : qAsConst(paper->lines))
        for (NObjects::NLineSlot *column : QList<NObjects::NLineSlot *>(line->lineSlots))
            line->giveUpSlot(column);
    int next = 0;
    for (int i = 0; i < sizes.size(); ++i)
        for (int k = 0; k < sizes.at(i) && next < columns.size(); ++k)
            paper->placeLineSlot(i, columns.at(next++), -1);
    while (paper->lines.size() > sizes.size())
        delete paper->lines.takeLast();
}

} // namespace ScoreFixture
