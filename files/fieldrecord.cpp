/*
 * Converts between the decoded field values and their fixed-size file record. toRecord zeroes the
 * whole record before writing its slots, so unused bytes and padding are always zero. fromRecord
 * reads the texts and numbers back and leaves the picture for the caller to fill from the bytes
 * that follow the record.
 */
#include "files/fieldrecord.h"

#include "app/recordtext.h"
#include "files/messagetext.h"

#include <cmath>
#include <cstring>

bool FieldData::storesPicture() const
{
    // Kinds 4 and 7 are bitmap and barcode; a null picture carries nothing.
    return (shapetype == 4 || shapetype == 7) && !picture.isNull();
}

int FieldData::pictureBytes() const
{
    // Four bytes per pixel: a 100 x 32 picture gives 12800.
    return storesPicture() ? picture.width() * picture.height() * 4 : 0;
}

FieldRecord FieldData::toRecord() const
{
    FieldRecord record;
    // Zeroing makes equal fields produce identical bytes, including the zero585 padding and the
    // unused ends of the text slots.
    std::memset(&record, 0, sizeof record);
    writeRecordText(record.fontFile, fontFile);
    writeRecordText(record.fontFamily, fontFamily);
    writeRecordText(record.fontStyle, fontStyle);
    record.faceIndex = faceIndex;
    record.fontSize = fontSize;
    record.x = x;
    record.y = y;
    record.charSpacing = charSpacing;
    // Truncated toward zero: 1.9 is stored as 1.
    record.widthFactor = std::trunc(widthFactor);
    messagetext::writeSlot(record.characters, sizeof record.characters, characters);
    record.bitmapFont = bitmapFont;
    record.fontListPosition = fontListPosition;
    record.shapetype = shapetype;
    record.index = index;
    record.lastValue = lastValue;
    writeRecordText(record.text, text);
    // Without a picture the three picture numbers stay 0.
    if (storesPicture()) {
        record.pictureBytes = pictureBytes();
        record.pictureWidth = picture.width();
        record.pictureHeight = picture.height();
    }
    return record;
}

FieldData FieldData::fromRecord(const FieldRecord &record)
{
    FieldData field;
    field.fontFile = readRecordText(record.fontFile);
    field.fontFamily = readRecordText(record.fontFamily);
    field.fontStyle = readRecordText(record.fontStyle);
    field.faceIndex = record.faceIndex;
    field.fontSize = record.fontSize;
    field.x = record.x;
    field.y = record.y;
    field.charSpacing = record.charSpacing;
    // The picture numbers of the record are not read back here.
    field.widthFactor = record.widthFactor;
    field.characters = messagetext::readSlot(record.characters, sizeof record.characters);
    field.bitmapFont = record.bitmapFont;
    field.fontListPosition = record.fontListPosition;
    field.shapetype = record.shapetype;
    field.index = record.index;
    field.lastValue = record.lastValue;
    field.text = readRecordText(record.text);
    return field;
}

bool FieldData::operator==(const FieldData &other) const
{
    // The picture is compared too, so a bitmap field read back by fromRecord matches only once its
    // picture is set. widthFactor is compared as an exact float.
    return fontFile == other.fontFile && fontFamily == other.fontFamily && fontStyle == other.fontStyle &&
           faceIndex == other.faceIndex && fontSize == other.fontSize && x == other.x && y == other.y &&
           charSpacing == other.charSpacing && widthFactor == other.widthFactor &&
           characters == other.characters && bitmapFont == other.bitmapFont &&
           fontListPosition == other.fontListPosition && shapetype == other.shapetype &&
           index == other.index && lastValue == other.lastValue && text == other.text &&
           picture == other.picture;
}
