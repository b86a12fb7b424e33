#pragma once
// The enlarged picture of a field's dots that the canvas paints: each dot an
// 8 x 8 mark in a 9 x 9 cell, split in two pictures at column 3600 because one
// picture cannot be wider than 32400 pixels. The pictures are drawn when first used.

#include "editor/previewpicture.h"

#include <cstdint>
#include <vector>

class shapefield;

namespace fieldpreview {

using Style = PreviewPicture::Style;

// Sets the field's two preview pictures, their sizes and its dot image from the columns.
void draw(shapefield &field, const std::vector<uint32_t> &columns, int rows, Style style);

} // namespace fieldpreview
