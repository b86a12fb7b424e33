#pragma once
// Everything one message file holds, decoded: what the writer lays out and
// what the reader collects before anything of the open message is touched.

#include "app/records.h"
#include "files/fieldrecord.h"

#include <QVector>

struct MessageContent
{
    StoreInfo storeinfo;
    UsbAutoData usb_autodata;
    int32_t counterBlock[3] = {0, 0, 0}; // current_countNum1, current_countNum2, 0
    QVector<FieldData> fields;           // bottom to top
    BarcodeRecord Bcodeall[kBarcodeCount];
    CounterRecord barcounterinfo[kCounterBlockCount];
    CustomDateRecord customdateinfo[kCustomDateCount];
    bool hasDateStrings = true; // false for files without the date-string block
    CounterRecord excounterinfo[kCounterBlockCount];

    MessageContent(); // every record zero
};
