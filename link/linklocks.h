#pragma once
// The two process-wide lock/condition pairs that make connecting and
// disconnecting a printer link blocking for the GUI thread. Shared by every
// printer; only the GUI thread waits on them.

#include <QMutex>
#include <QWaitCondition>

struct LinkLocks
{
    static QMutex &connectLock();
    static QWaitCondition &connectDone();
    static QMutex &disconnectLock();
    static QWaitCondition &disconnectDone();
};
