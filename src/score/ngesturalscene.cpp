#include "score/ngesturalscene.h"

namespace NObjects {

NGesturalScene::NGesturalScene(QObject *parent) : QGraphicsScene(parent) {}

NGesturalScene::~NGesturalScene() = default;

void NGesturalScene::dropPaper()
{
    paper = nullptr;
    clear();
}

} // namespace NObjects
