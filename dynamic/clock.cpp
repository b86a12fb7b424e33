/*
 * Keeps a file-local flag and moment: now() returns the fixed moment while setNow() is in force,
 * and the system's current seconds since the epoch once useSystemTime() clears the flag.
 */
#include "dynamic/clock.h"

#include <QDateTime>

namespace {
bool fixed = false;
qint64 fixedSeconds = 0;
} // namespace

namespace cijclock {

qint64 now()
{
    return fixed ? fixedSeconds : QDateTime::currentSecsSinceEpoch();
}

void setNow(qint64 secondsSinceEpoch)
{
    fixed = true;
    fixedSeconds = secondsSinceEpoch;
}

void useSystemTime()
{
    fixed = false;
}

bool isFixed()
{
    return fixed;
}

} // namespace cijclock
