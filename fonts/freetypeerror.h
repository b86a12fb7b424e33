#pragma once
// Text of a FreeType error code, for diagnostics.

#include <QString>

namespace freetypeerror {
// "unknown" for a code FreeType does not list.
QString text(int code);
} // namespace freetypeerror
