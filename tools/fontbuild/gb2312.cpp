/*
 * Maps GB2312 row and position to Unicode through a 94 × 94 table. The table is filled on first
 * use under call_once by converting each two-byte code with iconv. Positions that do not convert
 * to a single character stay 0, which toUnicode returns for unassigned and out-of-range positions
 * alike.
 */
#include "gb2312.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <mutex>

namespace gb2312 {

namespace {

// Decoded once through the C library's converter, which follows the
// published GB2312 table.
const std::array<uint32_t, 94 * 94> &table()
{
    static std::array<uint32_t, 94 * 94> codes{};
    static std::once_flag once;
    std::call_once(once, [] {
        iconv_t cd = iconv_open("UTF-32LE", "GB2312");
        // Without a GB2312 converter the table stays all zero, and every lookup returns 0.
        if (cd == iconv_t(-1))
            return;
        for (int row = 1; row <= 94; ++row)
            for (int pos = 1; pos <= 94; ++pos) {
                // Row and position are offset by 0xA0 into the two-byte code: row 16, position 1
                // becomes 0xB0 0xA1.
                char in[2] = {char(0xA0 + row), char(0xA0 + pos)};
                char out[8] = {};
                char *inp = in;
                char *outp = out;
                size_t inLeft = 2;
                size_t outLeft = sizeof out;
                // Resets the converter's state before each pair, so a failed pair does not affect
                // the next.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                // Exactly one 4-byte UTF-32 unit must come out of the 8-byte buffer, leaving 4
                // bytes free.
                if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && outLeft == 4) {
                    uint32_t code;
                    std::memcpy(&code, out, 4);
                    codes[size_t((row - 1) * 94 + pos - 1)] = code;
                }
            }
        iconv_close(cd);
    });
    return codes;
}

}

uint32_t toUnicode(int row, int position)
{
    if (row < 1 || row > 94 || position < 1 || position > 94)
        return 0;
    // Index (row - 1) × 94 + position - 1: row 16, position 1 reads entry 1410.
    return table()[size_t((row - 1) * 94 + position - 1)];
}

}
