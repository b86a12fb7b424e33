#pragma once
// The enlarged picture of a field's dots that the canvas paints: each dot an
// 8 x 8 mark in a 9 x 9 cell, split in two pictures at column 3600 because one
// picture cannot be wider than 32400 pixels.

#include <QImage>
#include <cstdint>
#include <vector>

class shapefield;

namespace fieldpreview {

enum class Style {
    Dots,      // black circles
    Squares,   // barcode modules: filled black squares
    ErrorDots, // red circles of the error marks
};

// Draws the columns into the field's two preview pictures and sets their sizes and the dot image.
void draw(shapefield &field, const std::vector<uint32_t> &columns, int rows, Style style);

// Columns 0..count-1 of a picture of 9 x count by 9 x rows pixels.
QImage render(const std::vector<uint32_t> &columns, int first, int count, int rows, Style style);

} // namespace fieldpreview
