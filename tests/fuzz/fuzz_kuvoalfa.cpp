// Arbitrary bytes as a Kuvo-Alfa score of the older edition (".kvo"), imported as the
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
    FuzzTextImport::run(data, size, NObjects::NPaper::InputKuvoAlfa, "ISO 8859-9");
    return 0;
}
