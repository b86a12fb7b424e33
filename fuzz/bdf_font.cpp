// Arbitrary bytes as a BDF font file: the library scan and the renderer's
// glyph lookup by encoding must survive any file an operator's font folder holds.

#include "fontfile_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    runFontFile(data, size, QStringLiteral("fuzz.bdf"));
    return 0;
}
