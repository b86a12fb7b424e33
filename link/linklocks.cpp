/*
 * Function-local statics: each lock and condition is created on first use and shared by every
 * caller.
 */
#include "link/linklocks.h"

QMutex &LinkLocks::connectLock()
{
    static QMutex lock;
    return lock;
}

QWaitCondition &LinkLocks::connectDone()
{
    static QWaitCondition done;
    return done;
}

QMutex &LinkLocks::disconnectLock()
{
    static QMutex lock;
    return lock;
}

QWaitCondition &LinkLocks::disconnectDone()
{
    static QWaitCondition done;
    return done;
}
