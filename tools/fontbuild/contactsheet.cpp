/*
 * Renders glyphs enlarged into a grid of labelled cells and saves the result as a PNG.
 * writeContactSheet sizes every cell from the widest and tallest glyph and the longest label. It
 * draws the title in a strip at the top. Then, for each entry, it writes the label with drawText,
 * outlines the glyph's box and fills each dot as a scale × scale block.
 */
#include "contactsheet.h"

#include <QImage>

#include <algorithm>

namespace {

const QRgb paper = qRgb(255, 255, 255);
const QRgb ink = qRgb(0, 0, 0);
const QRgb cellEdge = qRgb(200, 210, 235);
const QRgb labelInk = qRgb(170, 40, 40);

void drawText(QImage &image, int x, int y, const QString &text, const std::map<int, Glyph> &font, QRgb colour)
{
    for (const QChar ch : text) {
        const auto it = font.find(ch.unicode());
        if (it != font.end())
            for (int gy = 0; gy < it->second.height; ++gy)
                for (int gx = 0; gx < it->second.width; ++gx)
                    if (it->second.at(gx, gy) && image.rect().contains(x + gx, y + gy))
                        image.setPixel(x + gx, y + gy, colour);
        // The pen always advances 6 columns per character, whether or not the font has it, so a
        // missing character leaves a 6-column gap.
        x += 6;
    }
}

}

bool writeContactSheet(const QString &path, const QString &title, const std::vector<SheetEntry> &entries,
                       const std::map<int, Glyph> &labelFont, int scale, int columns)
{
    int maxW = 1, maxH = 1, maxLabel = 1;
    for (const SheetEntry &e : entries) {
        maxW = std::max(maxW, e.glyph.width);
        maxH = std::max(maxH, e.glyph.height);
        maxLabel = std::max(maxLabel, int(e.label.size()));
    }
    // The cell fits the wider of the enlarged glyph and its label: width 8 at scale 4 needs 36, a
    // 3-character label needs 22, so cells are 36 wide.
    const int cellW = std::max(maxW * scale + 4, maxLabel * 6 + 4);
    const int cellH = maxH * scale + 14;
    // Ceiling division, so columns must be positive: 33 entries in 16 columns give 3 rows.
    const int rows = (int(entries.size()) + columns - 1) / columns;
    // The extra column keeps the right outline of the last cell inside the image. The 13 rows
    // above the cells hold the title.
    QImage image(std::max(columns * cellW, int(title.size()) * 6 + 8) + 1, rows * cellH + 13, QImage::Format_RGB32);
    image.fill(paper);
    drawText(image, 4, 3, title, labelFont, ink);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int cx = int(i % size_t(columns)) * cellW;
        // Cell rows start 12 rows down, below the title.
        const int cy = int(i / size_t(columns)) * cellH + 12;
        const SheetEntry &e = entries[i];
        drawText(image, cx + 2, cy + 2, e.label, labelFont, labelInk);
        const int gx = cx + 2;
        const int gy = cy + 11;
        // The cell outline shows where the glyph's box ends.
        for (int x = -1; x <= e.glyph.width * scale; ++x) {
            image.setPixel(gx + x, gy - 1, cellEdge);
            image.setPixel(gx + x, gy + e.glyph.height * scale, cellEdge);
        }
        for (int y = -1; y <= e.glyph.height * scale; ++y) {
            image.setPixel(std::max(0, gx - 1), gy + y, cellEdge);
            image.setPixel(gx + e.glyph.width * scale, gy + y, cellEdge);
        }
        for (int y = 0; y < e.glyph.height; ++y)
            for (int x = 0; x < e.glyph.width; ++x)
                if (e.glyph.at(x, y))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            if (scale < 3 || (dx < scale - 1 && dy < scale - 1))
                                image.setPixel(gx + x * scale + dx, gy + y * scale + dy, ink);
    }
    // False when the PNG cannot be saved; the caller reports it through fail.
    return image.save(path, "PNG");
}
