/*
 * Cuts a field's columns into the canvas preview pictures, all viewing one shared copy of the
 * columns.
 */
#include "editor/fieldpreview.h"

#include "editor/shapefield.h"

namespace fieldpreview {

void draw(shapefield &field, const std::vector<uint32_t> &columns, int rows, Style style)
{
    // Columns beyond kMaxColumns are dropped from every picture.
    const int count = qMin(int(columns.size()), shapefield::kMaxColumns);
    const int cell = shapefield::kDotPixels;
    // One shared copy; each picture refers to it by first column and count, so no picture copies
    // the columns again.
    auto shared = std::make_shared<const std::vector<uint32_t>>(columns.begin(), columns.begin() + count);
    const int firstCount = qMin(count, shapefield::kSplitColumns);
    field.m_pixmap1 = PreviewPicture(shared, 0, firstCount, rows, style);
    field.m_size1 = QSize(firstCount * cell, rows * cell);
    if (count > shapefield::kSplitColumns) {
        const int rest = count - shapefield::kSplitColumns;
        field.m_pixmap2 = PreviewPicture(shared, shapefield::kSplitColumns, rest, rows, style);
        field.m_size2 = QSize(rest * cell, rows * cell);
    } else {
        // No second part: an empty picture with a 1 x 1 size.
        field.m_pixmap2 = PreviewPicture();
        field.m_size2 = QSize(1, 1);
    }
    // The dot image covers all columns in Pixels style, whatever style the two previews use.
    field.m_dotImage = PreviewPicture(shared, 0, count, rows, Style::Pixels);
}

} // namespace fieldpreview
