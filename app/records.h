/*
 * Declares the raw records of a message and of the system. Each is a fixed byte layout whose
 * offsets are spelled out by reserved and zero fillers. Sizes and key offsets are checked at
 * compile time, so a change to a field fails the build instead of shifting the file format. The
 * counts at the end size the arrays that GlobalState holds.
 */
#pragma once
// The message's fixed-size plain records. They are written raw into message
// files and exchanged with printers, so every size and offset is part of a
// file or wire format and is pinned down by static_asserts below.

#include <cstddef>
#include <cstdint>

// The float fields of BarcodeRecord must take 4 bytes each for its offsets to hold.
static_assert(sizeof(int) == 4 && sizeof(float) == 4, "records use 32-bit int and float");
#if defined(__BYTE_ORDER__)
// Checked only where the compiler defines __BYTE_ORDER__; elsewhere the little-endian layout is
// assumed without a check.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "records are little-endian on the wire");
#endif

// Print parameter block: the first 160 bytes of the message record.
struct printpara
{
    uint32_t d_zigao;            // character height; > 100 marks a damaged record
    uint32_t zero4;
    uint32_t delaymode;          // delay multiplier index; >= 4 damaged
    uint32_t zero12;
    uint32_t encoder_rem;        // encoder divider remainder 0..7
    // For example, pow 3 and rem 5 give a divider of 8 + 5 = 13.
    uint32_t encoder_pow;        // divider = 2^pow + rem
    uint32_t d_mode;             // trigger mode; > 10 damaged
    uint32_t d_font;             // raster mode 0..15; >= 16 damaged
    uint32_t d_orient;
    uint32_t d_traverse;
    uint32_t d_delay;            // > 5000 damaged
    uint32_t d_spleed;           // > 1000 damaged
    uint32_t d_width;            // > 100 damaged
    uint32_t bm_xxjj;            // > 60000 damaged
    uint32_t gd_count;           // valid 1..255
    uint32_t gd_delay;           // >= 60000 damaged
    uint32_t gd_mode;            // valid 0..1
    uint32_t current_countNum1;  // >= 100000000 damaged
    uint32_t current_countNum2;
    uint32_t product_countNum;
    // Two fillers at bytes 80..87 put d_repeat at offset 88.
    uint32_t zero80[2];
    uint32_t d_repeat;           // 65535 = external triggering, else 0..100
    // Seventeen 4-byte fillers cover bytes 92..159 and close the block at 160.
    uint32_t zero92[17];
};

// Date/time sub-record.
struct DateTimeRecord
{
    int16_t dayOffset;
    int16_t reserved2;
    uint32_t startSeconds;  // start of day, seconds after midnight
    uint8_t hold;
    uint8_t midnight;       // time records: 1 prints 24:00 for midnight
    uint8_t zero10;
    // Three single bytes at 8..10 put code at 11 with no padding; its 11 chars end at 21, leaving
    // kind aligned at 22.
    char code[11];
    int16_t kind;           // 0 time, 1 date
    uint8_t imageCurrent;
    uint8_t inUse;
    // Two trailing bytes round the record to 28, a multiple of its 4-byte alignment.
    uint8_t reserved26[2];
};

// Counter record, shared by counterinfo, excounterinfo and barcounterinfo.
struct CounterRecord
{
    uint32_t start;
    uint32_t end;
    int32_t current;
    uint32_t step;
    uint8_t noPrint;
    uint8_t padding;      // 0 none, 1 leading zeros
    uint8_t recall;
    uint8_t direction;    // 0 up, 1 down
    char alignment;       // 'L', 'C' or 'R'
    char letterN;
    // trigger spans 22..71 and resetTime 72..121, which leaves inUse at 122.
    char trigger[50];
    char resetTime[50];
    uint8_t inUse;
    uint8_t imageCurrent;
    // Four bytes after imageCurrent bring savedCurrent to the aligned offset 128.
    uint8_t reserved124[4];
    int32_t savedCurrent;  // counters 3..10 keep their current value here
    uint8_t reserved132[16];
};

struct ShiftEntry
{
    char start[10];  // "hh:mm"
    char code[10];
};

struct ShiftRecord
{
    uint16_t count;  // 2, 3 or 4
    // The entries hold only chars, so they follow the 2-byte count at offset 2 with no padding;
    // four 20-byte entries end at 82.
    ShiftEntry shifts[4];
    uint8_t imageCurrent;
    uint8_t inUse;
};

// USB-data and network-data source record (`rcode`).
struct DataSourceRecord
{
    uint8_t zero0;
    uint8_t kind;      // 5 USB data, 6 network data
    uint8_t subindex;
    uint8_t inuse;
    char netip[16];
    char showtext[50];
    // 58 filler bytes from 70 put maxlen at 128.
    uint8_t unused70[58];
    uint16_t maxlen;
    uint8_t unused130[10];
    // For example, a source inside barcode index 0 stores 1.
    int32_t barcode;   // owning barcode + 1, 0 for a canvas field
    uint8_t unused144[8];
};

struct StoreInfo
{
    printpara print;
    // 52 bytes after the 160-byte print block put counternum at 212.
    uint8_t reserved160[52];
    int32_t counternum;
    int32_t datetimenum;
    int32_t shiftnum;
    // Sixteen 28-byte records run from 224 to 672, where counterinfo begins.
    DateTimeRecord datetimeinfo[16];
    CounterRecord counterinfo[2];
    // counterinfo's 2 × 148 = 296 bytes end at 968; four 84-byte shift records then end at 1304.
    ShiftRecord shiftinfo[4];
    int32_t barcodenum;
    int32_t rcodenum;
    uint8_t reserved1312[32];
    // 20 × 152 = 3040 bytes from 1344 give the total of 4384.
    DataSourceRecord rcode[20];
};

struct SystemInfo
{
    uint8_t reserved0[4];
    int32_t languageCode;  // 7 and 11 choose the application font
    // 93 bytes after languageCode place lastfilename at 101, and its 111 chars end the record at
    // 212.
    uint8_t reserved8[93];
    char lastfilename[111];
};

struct UsbAutoData
{
    char name[52];
    int32_t curlineindex;
    int32_t alllinenum;
    uint8_t autodelete;
    // Three filler bytes realign printtimes to 64.
    uint8_t unused61[3];
    int32_t printtimes;
    uint8_t cycleprint;
    // 71 bytes after cycleprint at 68 close the record at 140.
    uint8_t unused69[71];
};

// Custom date-string record, one per date/time entry; also the preset file layout.
struct CustomDateRecord
{
    int32_t monthOffset;
    // Twelve 20-byte names run from 4 to 244, where monthCodes starts.
    char monthNames[12][20];
    char monthCodes[12];
    uint8_t zero256;
    char shortMonthNames[12][7];
    char weekdayNames[7][20];  // Sunday first
    char weekdayCodes[7];
    uint8_t zero488;
    char shortWeekdayNames[7][7];
    char digitSubstitutes[10];
    uint8_t zero548;
    char weekDigitSwitch[8];  // "True" / "False"
    char dateDigitSwitch[8];
    char timeDigitSwitch[8];
    char startOfDay[6];       // "hh:mm"
    char midnightSwitch[6];
    char firstDayName[20];
    // Three filler bytes after firstDayName (585..604) align firstDayIndex to 608.
    uint8_t zero605[3];
    int32_t firstDayIndex;
    int32_t firstWeek;
    char am[2];
    char pm[2];
    char amChars[3];
    char pmChars[3];
    // 24 codes from 626 end at 650, and the reserved tail brings the record to 932.
    char hourCodes[24];
    uint8_t reserved650[282];
};

// A barcode's reference to a dynamic record (date/time, counter, shift, data source).
struct BarcodeRefEntry
{
    uint8_t inUse;
    uint8_t reserved1[3];
    int32_t record;
    int32_t binding;  // binding or shared mark
    uint8_t reserved12[16];
};

struct BarcodeRecord
{
    uint8_t inUse;
    uint8_t reserved1[3];
    int32_t counternum;
    int32_t datetimenum;
    int32_t shiftnum;
    int32_t symbology;  // libzint number
    // The 400-, 400- and 600-byte text buffers run from 20 to 1420.
    char printerText[400];
    char editorText[400];
    char previewData[600];
    int32_t height;
    int32_t borderType;
    int32_t borderWidth;
    int32_t option2;
    int32_t option1;
    int32_t option3Wide;
    int32_t inputMode;
    int32_t one1448;
    int32_t one1452;
    int32_t reserved1456;
    int32_t whitespace;
    float scale;
    int32_t option3;
    uint8_t hideText;
    uint8_t reserved1473[3];
    float dotSize;
    uint8_t reserved1480[8];
    // Five reference tables of 16, 16, 4, 10 and 16 entries take 62 × 28 = 1736 bytes, running
    // from 1488 to 3224.
    BarcodeRefEntry dateEntries[16];
    BarcodeRefEntry counterEntries[16];
    BarcodeRefEntry shiftEntries[4];
    BarcodeRefEntry usbEntries[10];
    BarcodeRefEntry netEntries[16];
    // 112 bytes from 3224 reach sourceCount at 3336.
    uint8_t reserved3224[112];
    int32_t sourceCount;
    int32_t hrtFont;  // 32 "5X9", 64 "7X14"
    uint8_t reserved3344[28];
};

// kCounterBlockCount sizes excounterinfo and barcounterinfo, and GlobalState indexes both with
// number − 1.
constexpr int kCounterBlockCount = 16;
constexpr int kBarcodeCount = 20;
constexpr int kCustomDateCount = 20;
constexpr int kDateTimeCount = 16;
constexpr int kShiftCount = 4;
constexpr int kDataSourceCount = 20;

// ---- layout checks ------------------------------------------------------
static_assert(sizeof(printpara) == 160);
static_assert(offsetof(printpara, delaymode) == 8 && offsetof(printpara, d_font) == 28);
static_assert(offsetof(printpara, gd_count) == 56 && offsetof(printpara, current_countNum1) == 68);
static_assert(offsetof(printpara, d_repeat) == 88);

static_assert(sizeof(DateTimeRecord) == 28);
static_assert(offsetof(DateTimeRecord, code) == 11 && offsetof(DateTimeRecord, kind) == 22);
static_assert(offsetof(DateTimeRecord, imageCurrent) == 24 && offsetof(DateTimeRecord, inUse) == 25);

static_assert(sizeof(CounterRecord) == 148);
static_assert(offsetof(CounterRecord, trigger) == 22 && offsetof(CounterRecord, resetTime) == 72);
static_assert(offsetof(CounterRecord, inUse) == 122 && offsetof(CounterRecord, savedCurrent) == 128);

static_assert(sizeof(ShiftRecord) == 84);
static_assert(offsetof(ShiftRecord, shifts) == 2 && offsetof(ShiftRecord, inUse) == 83);

static_assert(sizeof(DataSourceRecord) == 152);
static_assert(offsetof(DataSourceRecord, netip) == 4 && offsetof(DataSourceRecord, showtext) == 20);
static_assert(offsetof(DataSourceRecord, maxlen) == 128 && offsetof(DataSourceRecord, barcode) == 140);

static_assert(sizeof(StoreInfo) == 4384);
static_assert(offsetof(StoreInfo, counternum) == 212 && offsetof(StoreInfo, datetimenum) == 216);
static_assert(offsetof(StoreInfo, shiftnum) == 220 && offsetof(StoreInfo, datetimeinfo) == 224);
static_assert(offsetof(StoreInfo, counterinfo) == 672 && offsetof(StoreInfo, shiftinfo) == 968);
static_assert(offsetof(StoreInfo, barcodenum) == 1304 && offsetof(StoreInfo, rcodenum) == 1308);
static_assert(offsetof(StoreInfo, rcode) == 1344);

static_assert(sizeof(SystemInfo) == 212);
static_assert(offsetof(SystemInfo, languageCode) == 4 && offsetof(SystemInfo, lastfilename) == 101);

static_assert(sizeof(UsbAutoData) == 140);
static_assert(offsetof(UsbAutoData, curlineindex) == 52 && offsetof(UsbAutoData, printtimes) == 64);
static_assert(offsetof(UsbAutoData, cycleprint) == 68);

static_assert(sizeof(CustomDateRecord) == 932);
static_assert(offsetof(CustomDateRecord, monthCodes) == 244 && offsetof(CustomDateRecord, shortMonthNames) == 257);
static_assert(offsetof(CustomDateRecord, weekdayNames) == 341 && offsetof(CustomDateRecord, weekdayCodes) == 481);
static_assert(offsetof(CustomDateRecord, shortWeekdayNames) == 489);
static_assert(offsetof(CustomDateRecord, digitSubstitutes) == 538);
static_assert(offsetof(CustomDateRecord, weekDigitSwitch) == 549 && offsetof(CustomDateRecord, startOfDay) == 573);
static_assert(offsetof(CustomDateRecord, midnightSwitch) == 579 && offsetof(CustomDateRecord, firstDayName) == 585);
static_assert(offsetof(CustomDateRecord, firstDayIndex) == 608 && offsetof(CustomDateRecord, firstWeek) == 612);
static_assert(offsetof(CustomDateRecord, am) == 616 && offsetof(CustomDateRecord, amChars) == 620);
static_assert(offsetof(CustomDateRecord, hourCodes) == 626 && offsetof(CustomDateRecord, reserved650) == 650);

static_assert(sizeof(BarcodeRefEntry) == 28);
static_assert(sizeof(BarcodeRecord) == 3372);
static_assert(offsetof(BarcodeRecord, symbology) == 16 && offsetof(BarcodeRecord, editorText) == 420);
static_assert(offsetof(BarcodeRecord, previewData) == 820 && offsetof(BarcodeRecord, height) == 1420);
static_assert(offsetof(BarcodeRecord, scale) == 1464 && offsetof(BarcodeRecord, hideText) == 1472);
static_assert(offsetof(BarcodeRecord, dotSize) == 1476 && offsetof(BarcodeRecord, dateEntries) == 1488);
static_assert(offsetof(BarcodeRecord, counterEntries) == 1936 && offsetof(BarcodeRecord, shiftEntries) == 2384);
static_assert(offsetof(BarcodeRecord, usbEntries) == 2496 && offsetof(BarcodeRecord, netEntries) == 2776);
static_assert(offsetof(BarcodeRecord, sourceCount) == 3336 && offsetof(BarcodeRecord, hrtFont) == 3340);

// The products restate whole block sizes, for example 148 × 16 = 2368, so changing a count
// constant also fails here.
static_assert(sizeof(CounterRecord) * kCounterBlockCount == 2368);
static_assert(sizeof(BarcodeRecord) * kBarcodeCount == 67440);
static_assert(sizeof(CustomDateRecord) * kCustomDateCount == 18640);
