#pragma once

class QGraphicsScene;

// Polishing the items made since the last pass of the event loop, now
// rather than on the scene's next idle pass, as it does before it draws.
// Qt offers this only as the private slot named here, which is called by
// that name; the test architecture.namedties checks that Qt still has it.
namespace ScenePolish {

constexpr const char *privateSlot = "_q_polishItems";

void polishNewItems(QGraphicsScene *scene);

} // namespace ScenePolish
