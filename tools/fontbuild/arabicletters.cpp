#include "arabicletters.h"

namespace {

// A letter of the block FE80 … FEFC whose presentation forms run isolated,
// final, initial, medial from `first`.
ArabicLetter joining(uint32_t unicode, int code, uint32_t first)
{
    return {unicode, code, {first, first + 2, first + 3, first + 1}};
}

// A letter that joins only to the preceding one: isolated and final forms.
ArabicLetter rightJoining(uint32_t unicode, int code, uint32_t first)
{
    return {unicode, code, {first, first, first + 1, first + 1}};
}

}

const std::vector<ArabicLetter> &arabicLetters()
{
    static const std::vector<ArabicLetter> letters = {
        rightJoining(0x0627, 34, 0xFE8D),   // alef
        rightJoining(0xFEFB, 35, 0xFEFB),   // lam with alef
        joining(0x0635, 37, 0xFEB9),        // sad
        joining(0x0628, 38, 0xFE8F),        // beh
        joining(0x0636, 39, 0xFEBD),        // dad
        rightJoining(0x0629, 44, 0xFE93),   // teh marbuta
        joining(0x062A, 59, 0xFE95),        // teh
        joining(0x0638, 60, 0xFEC5),        // zah
        joining(0x062B, 61, 0xFE99),        // theh
        joining(0x0639, 62, 0xFEC9),        // ain
        joining(0x062C, 63, 0xFE9D),        // jeem
        joining(0x063A, 64, 0xFECD),        // ghain
        {0x0686, 65, {0xFB7A, 0xFB7C, 0xFB7D, 0xFB7B}},   // tcheh
        joining(0x0641, 66, 0xFED1),        // feh
        joining(0x062D, 67, 0xFEA1),        // hah
        joining(0x0642, 68, 0xFED5),        // qaf
        joining(0x062E, 69, 0xFEA5),        // khah
        joining(0x0643, 70, 0xFED9),        // kaf
        rightJoining(0x062F, 71, 0xFEA9),   // dal
        {0x06AF, 72, {0xFB92, 0xFB94, 0xFB95, 0xFB93}},   // gaf
        rightJoining(0x0630, 73, 0xFEAB),   // thal
        joining(0x0644, 74, 0xFEDD),        // lam
        rightJoining(0x0631, 75, 0xFEAD),   // reh
        joining(0x0645, 76, 0xFEE1),        // meem
        rightJoining(0x0632, 77, 0xFEAF),   // zain
        joining(0x0646, 78, 0xFEE5),        // noon
        joining(0x0626, 79, 0xFE89),        // yeh with hamza above
        rightJoining(0x0648, 80, 0xFEED),   // waw
        joining(0x0633, 81, 0xFEB1),        // seen
        joining(0x0647, 82, 0xFEE9),        // heh
        joining(0x0634, 83, 0xFEB5),        // sheen
        joining(0x064A, 84, 0xFEF1),        // yeh (alef maksura shares its code)
        rightJoining(0x0623, 85, 0xFE83),   // alef with hamza above
        {0x0621, 86, {0xFE80, 0xFE80, 0xFE80, 0xFE80}},   // hamza
        joining(0x0637, 87, 0xFEC1),        // tah
    };
    return letters;
}
