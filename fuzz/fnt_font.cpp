// Arbitrary bytes as a Windows raster font (.fnt): the library scan and the
// renderer's glyph lookup by index must survive any file a font folder holds.

#include "fontfile_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    runFontFile(data, size, QStringLiteral("fuzz.fnt"));
    return 0;
}
