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

    NPaper *paper = nullptr;
};

} // namespace NObjects
