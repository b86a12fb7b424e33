/*
 * Builds in-memory message samples that the file tests encode, save and reopen. textField gives
 * every field the same 7x5 bitmap font set-up at a chosen position, picture derives a reproducible
 * black-and-white image from a seed, and validPrint fills a print block. everyKind joins them into
 * one MessageContent in which the dynamic fields and the store records they show are filled in
 * together. Callers take the returned values and change members afterwards, as everyKind itself
 * does for the Chinese field and the dynamic ones.
 */
#include "messagesamples.h"

#include "app/recordtext.h"

#include <cstring>

namespace samples {

FieldData textField(const QString &characters, int x, int y)
{
    // Only the characters and the position come from the caller. Font file, family, style, size 7,
    // spacing and font list position are the same for every sample, and callers override members
    // such as fontFile or shapetype on the returned copy.
    FieldData field;
    field.fontFile = QStringLiteral("7x5.fnt");
    field.fontFamily = QStringLiteral("7x5");
    field.fontStyle = QStringLiteral("Regular");
    field.fontSize = 7;
    field.x = x;
    field.y = y;
    field.charSpacing = 1;
    field.characters = characters;
    field.bitmapFont = 1;
    field.fontListPosition = 2;
    return field;
}

QImage picture(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_ARGB32);
    quint32 state = seed;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each pixel advances a 32-bit linear congruential step. Unsigned arithmetic wraps
            // modulo 2^32, so a given seed, width and height give the same image on every run, and
            // bit 8 of the state picks black or white.
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, (state >> 8) & 1 ? 0xFF000000u : 0xFFFFFFFFu);
        }
    }
    return image;
}

printpara validPrint()
{
    // Value-initialised, so every member not set here is zero. The message file tests refuse a
    // block with gd_count 0 or d_font 16, so gd_count 1 and d_font 5 keep this one readable.
    printpara print{};
    print.d_zigao = 32;
    print.delaymode = 1;
    print.encoder_rem = 3;
    print.encoder_pow = 4;
    print.d_font = 5;
    print.d_delay = 100;
    print.d_spleed = 300;
    print.d_width = 2;
    print.bm_xxjj = 1000;
    print.gd_count = 1;
    print.d_repeat = 3;
    return print;
}

MessageContent everyKind()
{
    MessageContent content;
    StoreInfo &store = content.storeinfo;
    store.print = validPrint();
    store.counternum = 2;
    store.datetimenum = 1;
    store.shiftnum = 1;
    store.counterinfo[0] = CounterRecord{};
    store.counterinfo[0].end = 9999;
    // 17 is repeated below as the lastValue of the counter field. counterinfo[1] is then copied
    // from this record, trigger text included, and differs only in its current of 5.
    store.counterinfo[0].current = 17;
    store.counterinfo[0].step = 1;
    store.counterinfo[0].recall = 1;
    store.counterinfo[0].alignment = 'R';
    store.counterinfo[0].inUse = 1;
    writeRecordText(store.counterinfo[0].trigger, QStringLiteral("Print Trigger"));
    store.counterinfo[1] = store.counterinfo[0];
    store.counterinfo[1].current = 5;
    store.datetimeinfo[0].inUse = 1;
    // memcpy copies just the letters into the fixed-size record array, with no terminator; the
    // same holds for the shift start times and codes below.
    std::memcpy(store.datetimeinfo[0].code, "YYMMDD", 6);
    store.datetimeinfo[0].kind = 1;
    store.shiftinfo[0].count = 2;
    std::memcpy(store.shiftinfo[0].shifts[0].start, "06:00", 5);
    std::memcpy(store.shiftinfo[0].shifts[0].code, "A", 1);
    std::memcpy(store.shiftinfo[0].shifts[1].start, "18:00", 5);
    std::memcpy(store.shiftinfo[0].shifts[1].code, "B", 1);
    store.shiftinfo[0].inUse = 1;
    store.rcodenum = 2;
    store.rcode[0].inuse = 1;
    store.rcode[0].kind = 6;
    writeRecordText(store.rcode[0].netip, QStringLiteral("127.0.0.2"));
    writeRecordText(store.rcode[0].showtext, QStringLiteral("Net data 1"));
    store.rcode[1].inuse = 1;
    store.rcode[1].kind = 5;
    writeRecordText(store.rcode[1].showtext, QStringLiteral("USB line"));
    store.barcodenum = 1;
    writeRecordText(content.usb_autodata.name, QStringLiteral("lines.txt"));
    content.usb_autodata.alllinenum = 12;

    content.Bcodeall[0].inUse = 1;
    content.Bcodeall[0].symbology = 20;
    writeRecordText(content.Bcodeall[0].editorText, QStringLiteral("ABC-123"));
    content.barcounterinfo[3].inUse = 1;
    // The message file tests call excounterinfo[2] counter 3, and its current of 300 is repeated
    // by the counter3 field further down.
    content.barcounterinfo[3].current = 44;
    writeRecordText(content.customdateinfo[0].monthNames[0], QStringLiteral("January"));
    content.customdateinfo[0].firstDayIndex = 1;
    content.excounterinfo[2].inUse = 1;
    content.excounterinfo[2].current = 300;

    content.fields << textField(QStringLiteral("Lot 42"), 0, 0);
    // A field with index 1 and a text of its own besides its characters. On reading, the message
    // file tests keep text only for shapetype 0 with index 1.
    FieldData userData = textField(QStringLiteral("XXXXXXXX"), 90, 0);
    userData.index = 1;
    userData.text = QStringLiteral("8  Lot");
    content.fields << userData;
    FieldData chinese = textField(QStringLiteral("生产日期"), 180, 0);
    chinese.fontFile = QStringLiteral("HZK16");
    chinese.fontFamily = QStringLiteral("宋体");
    chinese.fontSize = 16;
    content.fields << chinese;

    // 95 characters from space to tilde, the same set asEditorHoldsIt builds with its loop. It is
    // given to each dynamic field below.
    const QString printable = QStringLiteral(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                             "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~");
    FieldData counter = textField(printable, 0, 90);
    counter.shapetype = 1;
    counter.index = 1;
    counter.lastValue = 17;
    content.fields << counter;
    // Copy of the counter field pointing at counter 3, with lastValue 300 matching
    // excounterinfo[2].current.
    FieldData counter3 = counter;
    counter3.index = 3;
    counter3.lastValue = 300;
    content.fields << counter3;
    FieldData date = textField(printable, 90, 90);
    date.shapetype = 2;
    date.text = QStringLiteral("261214");
    content.fields << date;
    FieldData shift = textField(printable, 180, 90);
    shift.shapetype = 3;
    shift.text = QStringLiteral("A");
    content.fields << shift;
    FieldData bitmap = textField(QStringLiteral("bmp"), 0, 180);
    bitmap.shapetype = 4;
    // The two pictures differ in size and seed, so the bitmap field and the barcode field carry
    // different images.
    bitmap.picture = picture(23, 11, 7);
    content.fields << bitmap;
    FieldData usb = textField(printable, 270, 90);
    usb.shapetype = 5;
    usb.index = 1;
    content.fields << usb;
    FieldData net = textField(printable, 360, 90);
    net.shapetype = 6;
    content.fields << net;
    FieldData barcode = textField(QStringLiteral("barbmp"), 270, 0);
    barcode.shapetype = 7;
    barcode.widthFactor = 2;
    barcode.picture = picture(40, 24, 11);
    content.fields << barcode;
    return content;
}

} // namespace samples
