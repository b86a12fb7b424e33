// Arbitrary bytes as an Arabic strip file (DOD): BMP header, private block and
// width table are all read from the file; every code in every form is looked up.

#include "fonts/dodfont.h"

#include <QLoggingCategory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        return true;
    }();
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    DodSet set;
    for (int form = 0; form < 4; ++form)
        set.setForm(form, bytes);
    for (int form = 0; form <= 4; ++form) {
        for (uint32_t c = 0; c < 0x100; ++c)
            dodfont::lookup(c, form, set);
        for (uint32_t c = 0x0620; c < 0x0670; ++c)
            dodfont::lookup(c, form, set);
    }
    return 0;
}
