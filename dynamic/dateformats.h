#pragma once
// The date and time formats the dialogs offer, each with the code string the
// printer evaluates, and the code letters those strings are made of.

#include <QHash>
#include <QList>
#include <QString>

struct DateFormat
{
    const char *human; // what the operator chooses, e.g. "DD.MM.YYYY"
    const char *code;  // what the record stores, e.g. "I.E.C"
};

struct DateCodeLetter
{
    char letter;
    const char *human; // the human token the letter stands for
};

namespace dateformats {

constexpr int kFormatCount = 52;
constexpr int kFirstTimeRow = 36; // rows before it are date formats
constexpr int kLetterCount = 22;

// The format table in the order the dialogs list it.
const DateFormat *table();
QList<DateFormat> dateFormats(); // rows 0..35
QList<DateFormat> timeFormats(); // rows 36..51

// Human format -> code string, built once from the table (at start-up).
const QHash<QString, QString> &humanFormatMap();
// The code string of a human format; empty when there is none.
QString codeFor(const QString &human);
// The human format whose code string equals `code`; empty when none matches.
QString humanFor(const QString &code);

bool isCodeLetter(char c);

} // namespace dateformats

// Every letter the interpreter recognises, with its human token.
extern const DateCodeLetter appXMLdateMappings[dateformats::kLetterCount];
