#pragma once
// Hand-drawn dot fonts kept as text files beside the tool (designs/*.txt).
// A design file holds glyph blocks: a line ": X" (":sp" for the space)
// names the character, the next `height` lines are its rows, '#' a dot.
// Lines starting with '#' before a block are comments. A width of 0 reads
// a design whose glyphs are as wide as their rows (the Arabic letter forms).

#include "glyph.h"

#include <QString>
#include <map>

// Reads a design; the program stops with a message when the file is malformed.
std::map<int, Glyph> readDesign(const QString &path, int width, int height);
