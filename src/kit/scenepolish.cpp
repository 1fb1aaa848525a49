/*
 * Runs a private slot of the scene by name, before returning.
 */
#include "kit/scenepolish.h"

#include <QGraphicsScene>

namespace ScenePolish {

void polishNewItems(QGraphicsScene *scene)
{
    QMetaObject::invokeMethod(scene, privateSlot, Qt::DirectConnection);
}

} // namespace ScenePolish
