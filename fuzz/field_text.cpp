// Arbitrary texts (UTF-8) through everything a field's text meets: right-to-left
// shaping and reordering, positional forms, strict GB2312, the glyph renderer
// in a bitmap, an outline, the GB2312 and the Arabic strip family, and the
// field layouts with their 7000-column cap.
// Input: first byte = spacing and width factor, the rest the text.

#include "app/codepage.h"
#include "editor/fieldimaging.h"
#include "editor/shapefield.h"
#include "fonts/arabicshaping.h"
#include "fonts/dodfont.h"
#include "fonts/fontconfig.h"
#include "fonts/fontconfig_set.h"
#include "fonts/fontlibrary.h"
#include "fonts/fontrenderer.h"

#include <QLoggingCategory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool loaded = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        FontLibrary::instance().load(QStringLiteral(":/font"));
        return true;
    }();
    (void)loaded;
    if (size == 0) return 0;
    const int spacing = data[0] % 21;
    const int factor = 1 + (data[0] >> 5) % 3;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1)).left(1500);

    arabicshaping::reorderForDisplay(arabicshaping::shape(text));
    for (int i = 0; i < text.size(); ++i)
        dodfont::positionalForm(text, i);
    codepage::encodeGb2312(text);

    static FontConfig config(QStringLiteral(":/font"));
    static FontRenderer renderer(&config);
    static FontConfig_set setter;
    static const bool attached = [] {
        setter.attach(&config);
        return true;
    }();
    (void)attached;
    const QString settings[] = {
        QStringLiteral("standard,Regular,7x5,%1,%2"), QStringLiteral("Liberation Sans,Regular,16,%1,%2"),
        QStringLiteral("chinese,Regular,16,%1,%2"), QStringLiteral("CIJ_Arabic_BM,Regular,12x12,%1,%2"),
        QStringLiteral("Lohit Bengali,Regular,20,%1,%2")};
    for (const QString &setting : settings) {
        if (setter.apply(setting.arg(factor).arg(spacing)) != 0) continue;
        config.setCharacters(text);
        shapefield field(&config, &renderer);
        fieldimaging::imageField(field, config, renderer);
        if (field.m_columns.size() > size_t(shapefield::kMaxColumns) || field.m_rows > 32) __builtin_trap();
    }
    return 0;
}
