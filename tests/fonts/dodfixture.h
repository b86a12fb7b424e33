#pragma once
// Builds Arabic strip files (DOD) for tests: a 1-bit BMP whose rows are glyph
// columns, code 32 first, with the private block and width table. Column k of
// code c has exactly one dot, in row (c + k + form) % height.

#include <QByteArray>
#include <QtEndian>
#include <vector>

inline int dodFixtureWidth(int code)
{
    return code == 32 ? 2 : 1 + code % 4; // 2, 2, 3, 4, 1, ...
}

inline QByteArray dodFixture(int height, int form)
{
    std::vector<int> widths(97);
    int length = 0;
    for (int i = 0; i < 97; ++i) {
        widths[size_t(i)] = (i + 32 <= 126) ? dodFixtureWidth(i + 32) : 0;
        length += widths[size_t(i)];
    }
    const int stride = ((height + 31) / 32) * 4;
    QByteArray file(350 + stride * length, '\0');
    auto *b = reinterpret_cast<uchar *>(file.data());
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(quint32(file.size()), b + 2);
    qToLittleEndian<quint32>(350, b + 10);
    qToLittleEndian<quint32>(40, b + 14);
    qToLittleEndian<qint32>(height, b + 18);
    qToLittleEndian<qint32>(length, b + 22);
    qToLittleEndian<quint16>(1, b + 26);
    qToLittleEndian<quint16>(1, b + 28);
    qToLittleEndian<quint32>(quint32(stride * length), b + 34);
    qToLittleEndian<quint32>(2, b + 46);
    b[54] = b[55] = b[56] = 0xFF; // entry 0 white, entry 1 black
    b[62] = 'R';
    b[63] = 'D';
    qToLittleEndian<quint16>(32, b + 64);
    qToLittleEndian<quint16>(128, b + 66);
    qToLittleEndian<quint16>(1, b + 68);
    for (int i = 0; i < 97; ++i)
        qToLittleEndian<quint16>(quint16(widths[size_t(i)]), b + 136 + 2 * i);
    // File row n (stored bottom-up, the first one is the bottom) is strip column n.
    int column = 0;
    for (int i = 0; i < 97; ++i) {
        for (int k = 0; k < widths[size_t(i)]; ++k, ++column) {
            const int row = (i + 32 + k + form) % height;
            b[350 + column * stride + row / 8] |= uchar(0x80 >> (row % 8));
        }
    }
    return file;
}
