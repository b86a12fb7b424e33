#pragma once
// Turns one field into the dot columns the printer prints and the preview the
// canvas paints: text through the glyphs of its font, dynamic kinds through
// their current text (recomposed only when it changed), pictures dot by dot.

#include <QString>
#include <QTime>
#include <functional>

class FontConfig;
class FontRenderer;
class shapefield;

namespace fieldimaging {

// What the imaging needs from the dynamic-data side, which sits above it:
// the evaluated text of a date/time record and the time of day. Installed
// once by the program; without a date/time source date/time fields compose nothing.
struct DynamicSources
{
    std::function<QString(int index)> dateTimeText;
    std::function<QTime()> timeOfDay;
};
void setDynamicSources(const DynamicSources &sources);
const DynamicSources &dynamicSources();

// Copies the renderer's glyph set and the configuration's font settings into
// the field, composes it by kind, refreshes it when dynamic and clamps its position.
void imageField(shapefield &field, FontConfig &config, const FontRenderer &renderer);

// Composes by kind from the field's own copies (glyphs, settings, text, picture).
void compose(shapefield &field);

// Evaluates a dynamic field's current text and recomposes it when the text or
// value changed or its record's image-current flag is clear (or always with
// `force`, after new font settings). True when recomposed.
bool refreshDynamic(shapefield &field, bool force = false);

// Lays out a text with the field's glyphs (bitmap or outline by its bitmap
// flag), or the error marks when its font lacks a character.
void composeText(shapefield &field, const QString &text);

// Shows one 7 x 7 crossed square per character in red; the columns stay as they were.
void composeErrorMarks(shapefield &field, const QString &text);

// y into 0 .. 290 - height, x not below 0.
void clampPosition(shapefield &field);

} // namespace fieldimaging
