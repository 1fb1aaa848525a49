#pragma once

#include "common/spanneredits.h"

namespace NObjects {
class NPaper;
}

// Carries out one step of SpannerEdits as the user's tool, menu entry or
// dialog does: through the undo stack, by the commands (or the document's
// own entry points) they push. Numbers beyond what the score holds are
// taken modulo it.
namespace ScoreEdits {

// False when the step had nothing to act on (no chord there, nothing to
// undo). Runs no deferred event.
bool push(NObjects::NPaper *paper, const SpannerEdits::Step &step);

} // namespace ScoreEdits
