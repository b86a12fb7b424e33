#pragma once
// The one place that holds the message being edited: its records, its field
// list and the few process-wide switches. Everything reaches it through
// globals(), so a test can reset it and nothing else keeps message state in statics.

#include "app/records.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <memory>

class shapefield;
// The list owns its fields; the deleter travels with each pointer, so fields
// made from the field pool go back to it.
using FieldPtr = std::shared_ptr<shapefield>;

struct GlobalState
{
    StoreInfo storeinfo;
    SystemInfo systeminfo;
    int32_t USA_Flag = 0;
    UsbAutoData usb_autodata;
    CounterRecord excounterinfo[kCounterBlockCount];
    BarcodeRecord Bcodeall[kBarcodeCount];
    CounterRecord barcounterinfo[kCounterBlockCount];
    CustomDateRecord customdateinfo[kCustomDateCount];

    QList<FieldPtr> fieldList;  // drawing order; the last field is on top and selected
    QMutex fieldMutex;          // held while the list is emptied or a field removed

    QString fontDir = QStringLiteral(":/font");

    GlobalState();

    // Start-up zeroing of every record, in the order the start-up performs it.
    void zeroRecords();
    // Empties the message; the print parameter block and systeminfo stay.
    void clearMessage();
    // Back to the state of a fresh start (records, fields, switches); for tests.
    void reset();

    // Capacity rules checked when a field is inserted.
    int dateTimeInUse() const;   // message entries plus those of every barcode
    int shiftInUse() const;
    bool canAddDateTime() const { return dateTimeInUse() < kDateTimeCount; }
    bool canAddShift() const { return shiftInUse() < kShiftCount; }
    int counterLimit() const { return USA_Flag != 0 ? 10 : 2; }
    bool counterNumberTaken(int number) const;  // 1-based
    int firstFreeCounterNumber() const;         // 0 when every allowed number is taken
    int firstFreeBarcode() const;               // -1 when all 20 records are in use

    // The message record of a counter number, 1-based: counterinfo for 1 and 2,
    // excounterinfo for 3..10; nullptr outside that range.
    CounterRecord *counterRecord(int number);
};

GlobalState &globals();
