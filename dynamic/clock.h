#pragma once
// The station's one source of "now" for dynamic fields. Tests and cijtool fix
// it at a chosen moment; otherwise it follows the system clock.

#include <QtGlobal>

namespace cijclock {

// Seconds since 1970-01-01 00:00 UTC.
qint64 now();
// Fixes the clock at a moment until useSystemTime() is called.
void setNow(qint64 secondsSinceEpoch);
void useSystemTime();
bool isFixed();

} // namespace cijclock
