/*
 * Drives the whole build. build() creates the output directory and runs each part in a fixed
 * order. The parts share designs loaded once through design() and write through writeFile, which
 * counts files written and unchanged. They report problems through fail, which marks the run
 * failed but does not stop it.
 */
#include "fontset.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "designs.h"

#include <cstdio>

FontSet::FontSet(const Options &options)
    : m_options(options), m_out(options.outDir)
{
}

bool FontSet::build()
{
    if (!QDir().mkpath(m_options.outDir)) {
        fail(QStringLiteral("cannot create %1").arg(m_options.outDir));
        return false;
    }
    m_out = QDir(m_options.outDir);
    buildLatinFaces();
    buildArabicFaces();
    buildScriptFonts();
    buildAsciiTable();
    buildChineseFiles();
    buildDescriptors();
    copyOutlineFonts();
    // Printed even after failures; the return value carries the outcome.
    std::printf("fontbuild: %s: %d files written, %d unchanged\n", qPrintable(m_options.outDir), m_written,
                m_unchanged);
    return !m_failed;
}

const std::map<int, Glyph> &FontSet::design(int width, int height)
{
    // design(5, 7) reads font5x7.txt from designDir.
    return design(QStringLiteral("font%1x%2").arg(width).arg(height), width, height);
}

const std::map<int, Glyph> &FontSet::design(const QString &name, int width, int height)
{
    auto it = m_designs.find(name);
    // Each design is parsed once and cached by name; a later call with a different size for the
    // same name gets the cached glyphs. Returned references stay valid because std::map elements
    // do not move when others are added.
    if (it == m_designs.end())
        it = m_designs
                 .emplace(name, readDesign(QStringLiteral("%1/%2.txt").arg(m_options.designDir, name), width, height))
                 .first;
    return it->second;
}

bool FontSet::writeFile(const QString &relative, const QByteArray &bytes)
{
    const QString path = m_out.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile existing(path);
    // Same size and same bytes: the file is counted unchanged and not rewritten, so its timestamp
    // stays.
    if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() && existing.readAll() == bytes) {
        ++m_unchanged;
        return true;
    }
    existing.close();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        fail(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    ++m_written;
    return true;
}

void FontSet::sheet(const QString &name, const std::map<int, Glyph> &glyphs, int scale)
{
    if (!m_options.sheets)
        return;
    std::vector<SheetEntry> entries;
    int height = 1;
    for (const auto &[code, glyph] : glyphs) {
        entries.push_back({QString::number(code), glyph});
        height = std::max(height, glyph.height);
    }
    if (scale == 0)
        scale = height <= 9 ? 6 : height <= 16 ? 4 : height <= 24 ? 3 : 2;
    sheet(name, entries, scale, 16);
}

void FontSet::sheet(const QString &name, const std::vector<SheetEntry> &entries, int scale, int columns)
{
    if (!m_options.sheets)
        return;
    QDir().mkpath(m_out.filePath(QStringLiteral("sheets")));
    // Slashes in the name become underscores, so every sheet lands directly in sheets.
    const QString path = m_out.filePath(QStringLiteral("sheets/%1.png").arg(QString(name).replace(QLatin1Char('/'), QLatin1Char('_'))));
    // Labels use the 5 × 7 design, loaded through the same cache.
    if (!writeContactSheet(path, name, entries, design(5, 7), scale, columns))
        fail(QStringLiteral("cannot write %1").arg(path));
}

void FontSet::fail(const QString &why)
{
    std::fprintf(stderr, "fontbuild: %s\n", qPrintable(why));
    m_failed = true;
}
