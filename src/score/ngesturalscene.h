#pragma once

#include <QGraphicsScene>

namespace NObjects {

class NPaper;

// The scene of every score view; it knows the document it shows.
class NGesturalScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit NGesturalScene(QObject *parent = nullptr);
    ~NGesturalScene() override;

    void setPaper(NPaper *document) { paper = document; }
    // Deletes the document the scene shows, its only item. Cleared, the
    // scene drops its list of items at once; deleting the document in it
    // would take each item out of that list one at a time, every time
    // shifting the rest.
    void dropPaper();

    NPaper *paper = nullptr;
};

} // namespace NObjects
