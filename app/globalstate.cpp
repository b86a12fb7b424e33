/*
 * Keeps the single GlobalState, reached through globals() as a function-local static built on
 * first use, and the capacity rules counted over its records. zeroRecords wipes every raw record
 * byte for byte. clearMessage empties only the message parts and keeps the print block and
 * systeminfo. reset also restores the switches. The field list is emptied under its mutex before
 * any records change.
 */
#include "app/globalstate.h"

#include <QMutexLocker>
#include <cstring>

namespace {
template <typename T> void zero(T &record)
{
    // Byte clearing fits because the records are plain fixed layouts; every number, flag and text
    // buffer becomes zero.
    std::memset(static_cast<void *>(&record), 0, sizeof record);
}
} // namespace

GlobalState::GlobalState()
{
    zeroRecords();
}

void GlobalState::zeroRecords()
{
    zero(storeinfo);
    zero(systeminfo);
    zero(usb_autodata);
    zero(excounterinfo);
    zero(Bcodeall);
    zero(barcounterinfo);
    zero(customdateinfo);
}

void GlobalState::clearMessage()
{
    {
        QMutexLocker lock(&fieldMutex);
        fieldList.clear();
    }
    storeinfo.counternum = 0;
    storeinfo.datetimenum = 0;
    storeinfo.shiftnum = 0;
    storeinfo.barcodenum = 0;
    storeinfo.rcodenum = 0;
    storeinfo.counterinfo[0].inUse = 0;
    storeinfo.counterinfo[1].inUse = 0;
    zero(storeinfo.shiftinfo);
    zero(storeinfo.datetimeinfo);
    zero(storeinfo.rcode);
    zero(usb_autodata);
    zero(Bcodeall);
    zero(barcounterinfo);
    zero(customdateinfo);
    zero(excounterinfo);
}

void GlobalState::reset()
{
    {
        QMutexLocker lock(&fieldMutex);
        fieldList.clear();
    }
    zeroRecords();
    USA_Flag = 0;
    fontDir = QStringLiteral(":/font");
}

int GlobalState::dateTimeInUse() const
{
    int used = storeinfo.datetimenum;
    // Barcodes carry their own date/time entries, so 3 in the message plus 2 in one barcode gives
    // 5, which is checked against kDateTimeCount of 16.
    for (const BarcodeRecord &barcode : Bcodeall)
        used += barcode.datetimenum;
    return used;
}

int GlobalState::shiftInUse() const
{
    int used = storeinfo.shiftnum;
    for (const BarcodeRecord &barcode : Bcodeall)
        used += barcode.shiftnum;
    return used;
}

bool GlobalState::counterNumberTaken(int number) const
{
    if (number < 1 || number > kCounterBlockCount)
        return true;
    // Numbers 1 and 2 are read from storeinfo and higher numbers from excounterinfo at the same
    // index; a number also counts as taken when barcounterinfo marks it.
    const CounterRecord &message =
        number <= 2 ? storeinfo.counterinfo[number - 1] : excounterinfo[number - 1];
    return message.inUse != 0 || barcounterinfo[number - 1].inUse != 0;
}

int GlobalState::firstFreeCounterNumber() const
{
    // With USA_Flag zero only 1 and 2 are tried, so when both are used the result is 0.
    for (int number = 1; number <= counterLimit(); ++number) {
        if (!counterNumberTaken(number))
            return number;
    }
    return 0;
}

int GlobalState::firstFreeBarcode() const
{
    for (int i = 0; i < kBarcodeCount; ++i) {
        if (Bcodeall[i].inUse == 0)
            return i;
    }
    return -1;
}

CounterRecord *GlobalState::counterRecord(int number)
{
    if (number == 1 || number == 2)
        return &storeinfo.counterinfo[number - 1];
    if (number >= 3 && number <= 10)
        return &excounterinfo[number - 1];
    return nullptr;
}

GlobalState &globals()
{
    static GlobalState state;
    return state;
}
