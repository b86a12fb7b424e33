#pragma once
// Evaluation of date and time codes for the editor's preview: the field
// moment (now moved by the field's offsets) and the code interpreter (code
// string + moment + custom date record -> text). The printer evaluates the
// same records itself when it prints.

#include "app/records.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <ctime>

// Text imaging hands a 64-byte buffer: a field's text has at most 63 bytes.
constexpr std::size_t kDateTextCapacity = 64;

// The moment `nowSeconds` moved by the day offset and start of day of the
// date/time record and the start of day and month offset of its custom date
// record, as local broken-down time.
std::tm fieldMoment(qint64 nowSeconds, const DateTimeRecord &record, const CustomDateRecord &custom);

// Interprets `code` (NUL-terminated) for `time` with the names and settings of
// `custom`; writes at most capacity - 1 bytes of text and a terminating zero.
void makeDateText(const char *code, const std::tm &time, const CustomDateRecord &custom, char *buffer,
                  std::size_t capacity);

// The two routines over the message record: record `index` (0..15) of
// datetimeinfo and customdateinfo. Now comes from cijclock.
std::tm getfieldtime(int index);
void makedatetext(int index, const char *code, const std::tm *time, char *buffer, int capacity);

// A whole date/time record evaluated for now: its code string, moment and
// custom date record, as the raw bytes the printer would print (at most 63).
QByteArray dateTimeTextBytes(const DateTimeRecord &record, const CustomDateRecord &custom);
// The same as text for the canvas (see displayDateText).
QString dateTimeText(const DateTimeRecord &record, const CustomDateRecord &custom);
// Field `index` of the message (records 0..15); empty for other indexes.
QString dateTimeFieldText(int index);

// Evaluated bytes as text: UTF-8 where the bytes form UTF-8, and a lone byte
// above 0x7F (a one-character entry typed as a Latin-1 character) as that character.
QString displayDateText(const QByteArray &bytes);
