#pragma once

#include <cstddef>
#include <cstdint>

#include "score/npaper.h"

// One text import run on arbitrary bytes, decoded as the score window
// decodes the format (UTF-8 for note lists, ISO 8859-9 for Kuvo-Alfa
// scores): the document is built and laid out, and whatever was imported
// must be written in a form that reads back the same.
namespace FuzzTextImport {

void run(const uint8_t *data, size_t size, NObjects::NPaper::InputKind inputKind, const char *codec);

} // namespace FuzzTextImport
