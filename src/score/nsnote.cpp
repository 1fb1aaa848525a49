/*
 * Gives each default-constructed note a fresh random id; a copy keeps its source's id.
 */
#include "nsnote.h"

namespace NSampler {

NSNote::NSNote() : id(QUuid::createUuid()) {}

} // namespace NSampler
