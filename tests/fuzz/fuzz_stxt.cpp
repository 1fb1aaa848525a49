// Arbitrary bytes as a plain-text note list (".stxt"), imported as the
// score window imports it.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzsupport.h"
#include "fuzz/fuzztextimport.h"
#include "score/npaper.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzTextImport::run(data, size, NObjects::NPaper::InputStxt, "UTF-8");
    return 0;
}
