#pragma once
// The byte layout of a message file (".bin"). Framing integers are 32-bit
// big-endian; a block is a big-endian length followed by that many bytes,
// here raw little-endian record images. Three pointers at 7000, 7110 and
// 7120 locate the barcode, date-string and extended counter blocks that
// follow the field blocks.

#include "files/messagecontent.h"

#include <QByteArray>
#include <QString>

class MessageFileFormat
{
public:
    static constexpr int kZeroBlockAt = 4388;
    static constexpr int kUsbBlockAt = 4396;
    static constexpr int kDividerBlockAt = 4540;
    static constexpr int kCounterBlockAt = 6000;
    static constexpr int kBarcodePointerAt = 7000;
    static constexpr int kDatePointerAt = 7110;
    static constexpr int kCounterPointerAt = 7120;
    static constexpr int kFieldCountAt = 9000;
    static constexpr int kFieldsAt = 9004;
    static constexpr int kGapBeforeBarcodes = 1000;
    static constexpr int kGapBeforeDates = 500;
    static constexpr int kGapBeforeCounters = 500;

    // The file image of a message.
    static QByteArray encode(const MessageContent &content);

    // Reads a file image. Every length, count and offset is checked against
    // the size before it is used, so a damaged or hostile file is refused and
    // nothing beyond it is read or allocated. Returns an empty string when the
    // file is good, otherwise why it is refused (for diagnostics; the operator
    // sees "File failed").
    static QString decode(const char *data, qint64 size, MessageContent &content);
    static QString decode(const QByteArray &bytes, MessageContent &content)
    {
        return decode(bytes.constData(), bytes.size(), content);
    }

    // The damaged-record limits of the print parameter block, compared as unsigned numbers.
    static bool printParametersValid(const printpara &print);
    // int32 of the divider block: 2^encoder_pow + encoder_rem - 1, with a
    // remainder whose low byte is above 7 counted as 0.
    static int32_t dividerMinusOne(const printpara &print);
    // Whether a field's kind, number and picture can be shown; a field that
    // cannot is refused with its file.
    static QString checkField(const FieldData &field, const FieldRecord &record);
};
