/*
 * Draws dot columns into a QImage on first use. Each dot sets bit r of its column word, meaning
 * row r. A PreviewPicture holds a shared Data with the column vector, the window of columns to
 * draw and the style, and its copies share that Data. image() calls Data::draw once and keeps the
 * result for every copy. Dot styles copy a ready 8 x 8 stamp into each 9 x 9 cell. Pixels style
 * writes one pixel per dot.
 */
#include "editor/previewpicture.h"

#include <QPainter>

namespace {
// kCell is the pixel pitch of a dot, kMark the drawn size; the remaining pixel row and column of
// each cell stay transparent.
constexpr int kCell = 9;
constexpr int kMark = 8;

// The stamp is premultiplied ARGB because draw copies its pixels raw into a premultiplied picture.
QImage makeStamp(PreviewPicture::Style style)
{
    QImage stamp(kMark, kMark, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(0u);
    const QColor colour = style == PreviewPicture::Style::ErrorDots ? QColor(Qt::red) : QColor(Qt::black);
    if (style == PreviewPicture::Style::Squares) {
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

// Each stamp is built once, on first call. Pixels falls to the dots stamp, but draw never asks for
// a stamp in that style.
const QImage &stampFor(PreviewPicture::Style style)
{
    static const QImage dots = makeStamp(PreviewPicture::Style::Dots);
    static const QImage squares = makeStamp(PreviewPicture::Style::Squares);
    static const QImage errors = makeStamp(PreviewPicture::Style::ErrorDots);
    switch (style) {
    case PreviewPicture::Style::Squares:
        return squares;
    case PreviewPicture::Style::ErrorDots:
        return errors;
    default:
        return dots;
    }
}
} // namespace

struct PreviewPicture::Data
{
    std::shared_ptr<const std::vector<uint32_t>> columns;
    int first = 0;
    int count = 0;
    int rows = 0;
    Style style = Style::Dots;
    int scale = 9;
    bool drawn = false;
    QImage image;

    void draw();
};

PreviewPicture::PreviewPicture(std::shared_ptr<const std::vector<uint32_t>> columns, int first, int count,
                               int rows, Style style)
    : m_data(std::make_shared<Data>())
{
    Data &d = *m_data;
    d.columns = std::move(columns);
    d.first = first;
    d.count = count;
    // Rows are limited to 32, the bits of one column word.
    d.rows = qBound(0, rows, 32);
    d.style = style;
    d.scale = style == Style::Pixels ? 1 : kCell;
    // A missing vector or a window reaching past its end leaves count 0, which draw turns into a 1
    // x 1 transparent picture.
    if (!d.columns || first < 0 || count < 0 || first + count > int(d.columns->size())) d.count = 0;
}

int PreviewPicture::width() const
{
    // A default-constructed picture reports 0; otherwise at least 1, matching the size draw
    // allocates.
    return m_data ? qMax(1, m_data->count * m_data->scale) : 0;
}

int PreviewPicture::height() const
{
    return m_data ? qMax(1, m_data->rows * m_data->scale) : 0;
}

const QImage &PreviewPicture::image() const
{
    static const QImage none;
    if (!m_data) return none;
    // Drawing happens through the shared pointer, so the const accessor can fill the cache that
    // every copy then sees.
    if (!m_data->drawn) m_data->draw();
    return m_data->image;
}

void PreviewPicture::Data::draw()
{
    drawn = true;
    image = QImage(qMax(1, count * scale), qMax(1, rows * scale),
                   style == Style::Pixels ? QImage::Format_ARGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(0u);
    // Pixels not set by a dot stay transparent from the fill above.
    if (count <= 0 || rows <= 0 || image.isNull()) return;
    const std::vector<uint32_t> &dots = *columns;
    if (style == Style::Pixels) {
        for (int c = 0; c < count; ++c) {
            const uint32_t column = dots[size_t(first + c)];
            for (int r = 0; r < rows; ++r) {
                if (column & (1u << r)) reinterpret_cast<QRgb *>(image.scanLine(r))[c] = 0xFF000000u;
            }
        }
        return;
    }
    const QImage &stamp = stampFor(style);
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int c = 0; c < count; ++c) {
        const uint32_t column = dots[size_t(first + c)];
        // Empty columns are skipped so that blank stretches cost nothing.
        if (column == 0) continue;
        for (int r = 0; r < rows; ++r) {
            if (!(column & (1u << r))) continue;
            // Copy the stamp's rows straight into the picture: far faster than a painter per dot.
            for (int y = 0; y < kMark; ++y) {
                // Dot (c, r) goes to pixels x = 9c .. 9c + 7, y = 9r .. 9r + 7; for c = 2 and r =
                // 3 that is x 18..25 and y 27..34. The largest y, 9 * (rows - 1) + 7, stays inside
                // the rows * 9 picture height.
                auto *dst = reinterpret_cast<QRgb *>(bits + (r * kCell + y) * stride) + c * kCell;
                const auto *src = reinterpret_cast<const QRgb *>(stamp.constScanLine(y));
                std::copy(src, src + kMark, dst);
            }
        }
    }
}
