#pragma once
// The Arabic letters of the printers' Arabic fonts: each letter's code in the
// fonts' own numbering and its four positional forms as Unicode presentation
// forms (isolated, initial, medial, final; letters that never join forward
// use the isolated and final shapes for the initial and medial forms).

#include <cstdint>
#include <vector>

struct ArabicLetter
{
    uint32_t unicode;
    int code;              // position in the Arabic raster fonts and strips
    uint32_t forms[4];     // isolated, initial, medial, final
};

const std::vector<ArabicLetter> &arabicLetters();

// Arabic-Indic digits zero … nine stand at codes 48 … 57.
const uint32_t arabicIndicZero = 0x0660;
