#pragma once
// The GB2312 code table: row 1 … 94, position 1 … 94 to a Unicode character.

#include <cstdint>

namespace gb2312 {

const int rowCount = 87;   // rows 88 … 94 are unassigned

// The character at (row, position), 0 when the position is unassigned.
uint32_t toUnicode(int row, int position);

}
