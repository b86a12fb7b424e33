/*
 * Holds the one table of 52 offered formats, each pairing the tokens an operator picks with the
 * code-letter string the printer evaluates, and the 22 code letters with their human tokens. The
 * date and time lists are copies of two slices of that table, split at kFirstTimeRow. The
 * human-to-code hash is built from the same table on the first call of humanFormatMap, and codeFor
 * and humanFor both read it.
 */
#include "dynamic/dateformats.h"

#include <cstring>

namespace {

// Row order is the order the dialogs list, and every row from index 36 ("HH:NN:SS") on is a time
// format, which kFirstTimeRow relies on.
const DateFormat formats[dateformats::kFormatCount] = {
    {"DD.MM.YYYY", "I.E.C"},
    {"DD/MM/YYYY", "I/E/C"},
    {"DD-MM-YYYY", "I-E-C"},
    {"JJJ", "N"},
    {"K", "K"},
    {"M", "D"},
    {"MM/DD/YY", "E/I/B"},
    {"MM/DD/YYYY", "E/I/C"},
    {"MM-DD-YY", "E-I-B"},
    {"MM-DD-YYYY", "E-I-C"},
    {"MMM DD, 'YY", "F I, 'B"},
    {"MMM DD, YYYY", "F I, C"},
    {"WW", "M"},
    {"WWW MMM DD, 'YY", "L F I, 'B"},
    {"WWW MMM DD, YYYY", "L F I, C"},
    {"YYYYMMDD", "CEI"},
    {"MMDDYYYY", "EIC"},
    {"YYYY/MM/DD", "C/E/I"},
    {"YY/MM/DD", "B/E/I"},
    {"MM/DD", "E/I"},
    {"YYYY-MM-DD", "C-E-I"},
    {"Y", "A"},
    {"YY", "B"},
    {"YYYY", "C"},
    {"MM", "E"},
    {"MMM", "F"},
    {"MMMM", "G"},
    {"D", "H"},
    {"DD", "I"},
    {"W", "J"},
    {"WWW", "L"},
    {"WWWW", "W"},
    {"YYMMDD", "BEI"},
    {"YYYY.MM.DD", "C.E.I"},
    {"YY.MM.DD", "B.E.I"},
    {"MM.DD", "E.I"},
    {"HH:NN:SS", "Q:R:S"},
    {"HHNNSS", "QRS"},
    {"HH:NN", "Q:R"},
    {"H AA", "P U"},
    {"H:NN", "P:R"},
    {"H:NN AA", "P:R U"},
    {"H:NN:SS", "P:R:S"},
    {"H:NN:SS AA", "P:R:S U"},
    {"H:NNAA", "P:RU"},
    {"O", "O"},
    {"H", "P"},
    {"HH", "Q"},
    {"NN", "R"},
    {"SS", "S"},
    {"A", "T"},
    {"AA", "U"},
};

// Copies rows first .. end - 1, so rows(0, 36) gives the 36 date rows; the copies point at the
// same static string literals.
QList<DateFormat> rows(int first, int end)
{
    QList<DateFormat> list;
    for (int row = first; row < end; ++row)
        list.append(formats[row]);
    return list;
}

} // namespace

const DateCodeLetter appXMLdateMappings[dateformats::kLetterCount] = {
    {'A', "Y"},    {'B', "YY"},  {'C', "YYYY"}, {'D', "M"},    {'E', "MM"}, {'F', "MMM"},
    {'G', "MMMM"}, {'H', "D"},   {'I', "DD"},   {'J', "W"},    {'K', "K"},  {'L', "WWW"},
    {'M', "WW"},   {'N', "JJJ"}, {'O', "O"},    {'P', "H"},    {'Q', "HH"}, {'R', "NN"},
    {'S', "SS"},   {'T', "A"},   {'U', "AA"},   {'W', "WWWW"},
};

namespace dateformats {

const DateFormat *table()
{
    return formats;
}

QList<DateFormat> dateFormats()
{
    return rows(0, kFirstTimeRow);
}

QList<DateFormat> timeFormats()
{
    return rows(kFirstTimeRow, kFormatCount);
}

const QHash<QString, QString> &humanFormatMap()
{
    // Function-local static: built once, on first call, and every later call returns the same map.
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> built;
        for (const DateFormat &format : formats)
            built.insert(QString::fromLatin1(format.human), QString::fromLatin1(format.code));
        return built;
    }();
    return map;
}

QString codeFor(const QString &human)
{
    return humanFormatMap().value(human);
}

// Linear scan over the hash values; each code string in the table is distinct, so at most one key
// can match.
QString humanFor(const QString &code)
{
    const QHash<QString, QString> &map = humanFormatMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() == code) return it.key();
    }
    return QString();
}

// Linear scan of the 22 entries; letters run 'A'..'U' plus 'W', so 'V', for one, is not a code
// letter.
bool isCodeLetter(char c)
{
    for (const DateCodeLetter &entry : appXMLdateMappings) {
        if (entry.letter == c) return true;
    }
    return false;
}

} // namespace dateformats
