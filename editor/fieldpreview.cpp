#include "editor/fieldpreview.h"

#include "editor/shapefield.h"

#include <QPainter>

namespace fieldpreview {

namespace {
constexpr int kCell = shapefield::kDotPixels;
constexpr int kMark = 8;

QImage makeStamp(Style style)
{
    QImage stamp(kMark, kMark, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(0u);
    const QColor colour = style == Style::ErrorDots ? QColor(Qt::red) : QColor(Qt::black);
    if (style == Style::Squares) {
        stamp.fill(colour);
        return stamp;
    }
    QPainter painter(&stamp);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0, 0, kMark, kMark));
    return stamp;
}

const QImage &stampFor(Style style)
{
    static const QImage dots = makeStamp(Style::Dots);
    static const QImage squares = makeStamp(Style::Squares);
    static const QImage errors = makeStamp(Style::ErrorDots);
    switch (style) {
    case Style::Squares:
        return squares;
    case Style::ErrorDots:
        return errors;
    default:
        return dots;
    }
}
} // namespace

QImage render(const std::vector<uint32_t> &columns, int first, int count, int rows, Style style)
{
    QImage picture(qMax(1, count * kCell), qMax(1, rows * kCell), QImage::Format_ARGB32_Premultiplied);
    picture.fill(0u);
    if (count <= 0 || rows <= 0)
        return picture;
    const QImage &stamp = stampFor(style);
    for (int c = 0; c < count; ++c) {
        const uint32_t column = columns[size_t(first + c)];
        if (column == 0)
            continue;
        for (int r = 0; r < rows && r < 32; ++r) {
            if (!(column & (1u << r)))
                continue;
            // Copy the stamp's rows straight into the picture: far faster than a painter per dot.
            for (int y = 0; y < kMark; ++y) {
                auto *dst = reinterpret_cast<QRgb *>(picture.scanLine(r * kCell + y)) + c * kCell;
                const auto *src = reinterpret_cast<const QRgb *>(stamp.constScanLine(y));
                for (int x = 0; x < kMark; ++x)
                    dst[x] = src[x];
            }
        }
    }
    return picture;
}

void draw(shapefield &field, const std::vector<uint32_t> &columns, int rows, Style style)
{
    const int count = qMin(int(columns.size()), shapefield::kMaxColumns);
    const int firstCount = qMin(count, shapefield::kSplitColumns);
    field.m_pixmap1 = render(columns, 0, firstCount, rows, style);
    field.m_size1 = QSize(firstCount * kCell, rows * kCell);
    if (count > shapefield::kSplitColumns) {
        const int rest = count - shapefield::kSplitColumns;
        field.m_pixmap2 = render(columns, shapefield::kSplitColumns, rest, rows, style);
        field.m_size2 = QSize(rest * kCell, rows * kCell);
    } else {
        field.m_pixmap2 = QImage();
        field.m_size2 = QSize(1, 1);
    }
    QImage dots(qMax(1, count), qMax(1, rows), QImage::Format_ARGB32);
    dots.fill(0u);
    for (int c = 0; c < count; ++c) {
        for (int r = 0; r < rows && r < 32; ++r) {
            if (columns[size_t(c)] & (1u << r))
                dots.setPixel(c, r, 0xFF000000u);
        }
    }
    field.m_dotImage = dots;
}

} // namespace fieldpreview
