#pragma once
// Writes the complete default font directory: the printers' raster fonts,
// the script bitmap fonts, the GB2312 and ASCII dot-matrix files, the Arabic
// strips, the descriptors and the outline fonts. Every file is written only
// when its bytes change, so that two runs give the same files and a rebuild
// does not touch what is already current.

#include "contactsheet.h"
#include "glyph.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <map>

class FontSet
{
public:
    struct Options
    {
        QString outDir;
        QString designDir;      // the hand-drawn designs
        bool usa = false;       // the US variant of the set
        bool sheets = false;    // contact sheets into <outDir>/sheets
        QString asciiTableSource;   // where to write the built-in 12 x 24 table, if asked
    };

    explicit FontSet(const Options &options);
    bool build();

    // Shared by the parts of the set.
    const std::map<int, Glyph> &design(int width, int height);
    // A design by file name (without ".txt"); width 0 for glyphs as wide as drawn.
    const std::map<int, Glyph> &design(const QString &name, int width, int height);
    bool writeFile(const QString &relative, const QByteArray &bytes);
    void sheet(const QString &name, const std::map<int, Glyph> &glyphs, int scale = 0);
    void sheet(const QString &name, const std::vector<SheetEntry> &entries, int scale, int columns);
    bool failed() const { return m_failed; }
    void fail(const QString &why);
    const Options &options() const { return m_options; }

private:
    void buildLatinFaces();
    void buildArabicFaces();
    void buildScriptFonts();
    void buildChineseFiles();
    void buildAsciiFiles();
    void buildAsciiTable();
    void buildDescriptors();
    void copyOutlineFonts();
    void writeSources();

    Options m_options;
    QDir m_out;
    std::map<QString, std::map<int, Glyph>> m_designs;
    std::map<int, Glyph> m_ascii24;   // the built-in 12 x 24 glyphs, codes 32 … 126
    bool m_failed = false;
    int m_written = 0;
    int m_unchanged = 0;
};
