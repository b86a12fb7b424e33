/*
 * One process-wide mutex, created on the first call.
 */
#include "editor/barcodelock.h"

QMutex &barcodeLock()
{
    static QMutex lock;
    return lock;
}
