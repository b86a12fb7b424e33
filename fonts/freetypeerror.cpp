#include "fonts/freetypeerror.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {
struct ErrorText
{
    int code;
    const char *text;
};

// FreeType's own list, expanded from its error definitions.
// clang-format off
#undef FTERRORS_H_
#undef FT_ERR_PREFIX
#define FT_ERR_PREFIX FT_Err_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST const ErrorText kErrors[] = {
#define FT_ERROR_END_LIST };
#include FT_ERRORS_H
// clang-format on
} // namespace

namespace freetypeerror {

QString text(int code)
{
    for (const ErrorText &entry : kErrors) {
        if (entry.code == code)
            return QString::fromLatin1(entry.text);
    }
    return QStringLiteral("unknown");
}

} // namespace freetypeerror
