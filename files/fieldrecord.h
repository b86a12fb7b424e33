#pragma once
// The 648-byte record a message file keeps per field, and the field's
// persistent members in decoded form. The record is a raw little-endian
// memory image; texts are cut to their slots with their terminating NUL.

#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>

struct FieldRecord
{
    char fontFile[20];   // UTF-8
    char fontFamily[20]; // UTF-8
    char fontStyle[20];  // UTF-8
    int32_t faceIndex;
    int32_t fontSize;
    int32_t x; // canvas pixels
    int32_t y;
    int32_t charSpacing;
    float widthFactor;    // a whole number
    char characters[500]; // the message code page (messagetext.h)
    uint8_t bitmapFont;
    uint8_t zero585[3];
    int32_t fontListPosition;
    int32_t shapetype;
    int32_t index;
    int32_t lastValue;
    char text[32];        // UTF-8
    int32_t pictureBytes; // width * height * 4
    int32_t pictureWidth;
    int32_t pictureHeight;
};

static_assert(sizeof(FieldRecord) == 648);
static_assert(offsetof(FieldRecord, faceIndex) == 60 && offsetof(FieldRecord, widthFactor) == 80);
static_assert(offsetof(FieldRecord, characters) == 84 && offsetof(FieldRecord, bitmapFont) == 584);
static_assert(offsetof(FieldRecord, fontListPosition) == 588 && offsetof(FieldRecord, shapetype) == 592);
static_assert(offsetof(FieldRecord, text) == 604 && offsetof(FieldRecord, pictureBytes) == 636);
static_assert(offsetof(FieldRecord, pictureHeight) == 644);

// What a message file keeps of one field.
struct FieldData
{
    static constexpr int kNoLastValue = 999999999;

    QString fontFile;
    QString fontFamily;
    QString fontStyle;
    int faceIndex = 0;
    int fontSize = 0;
    int x = 0;
    int y = 0;
    int charSpacing = 0;
    float widthFactor = 1.0f;
    QString characters;
    uint8_t bitmapFont = 0;
    int fontListPosition = 0;
    int shapetype = 0;
    int index = 0;
    int lastValue = kNoLastValue;
    QString text;
    QImage picture; // bitmap and barcode fields, ARGB32

    // Only bitmap and barcode fields carry their picture in the file.
    bool storesPicture() const;
    // Pixel bytes the field block carries after its record.
    int pictureBytes() const;

    FieldRecord toRecord() const;
    // Texts and numbers only; the picture comes from the block.
    static FieldData fromRecord(const FieldRecord &record);

    bool operator==(const FieldData &other) const;
};
