#pragma once
// A picture of dot columns that is drawn when first looked at, not when the
// field is composed: a wide field's preview is tens of megabytes, and a
// dynamic field may be composed again long before anybody paints it.
// Converts to a QImage wherever one is expected.

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

class PreviewPicture
{
public:
    enum class Style
    {
        Dots,      // black 8 x 8 circles in 9 x 9 cells
        Squares,   // barcode modules: filled black 8 x 8 squares
        ErrorDots, // red circles of the error marks
        Pixels,    // one black pixel per dot
    };

    PreviewPicture() = default;
    // Columns first .. first + count - 1 of `columns`, `rows` high.
    PreviewPicture(std::shared_ptr<const std::vector<uint32_t>> columns, int first, int count, int rows,
                   Style style);

    const QImage &image() const;
    operator const QImage &() const { return image(); }

    bool isNull() const { return !m_data; }
    int width() const;
    int height() const;
    QSize size() const { return QSize(width(), height()); }
    QRgb pixel(int x, int y) const { return image().pixel(x, y); }

private:
    struct Data;
    // Shared by copies of the field: the picture is drawn once for all of them.
    std::shared_ptr<Data> m_data;
};
