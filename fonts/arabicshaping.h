#pragma once
// Right-to-left text preparation shared by the glyph renderer and the field
// layouts: shaping to Arabic presentation forms, lam-alef ligatures, mirroring,
// and the reordering of a shaped sequence for display.

#include <QString>
#include <QVector>
#include <cstdint>

namespace arabicshaping {

// True when the first character with a strong direction is right-to-left.
bool isRightToLeft(const QString &text);

// Shapes a text in logical order: joining analysis over U+0600..U+074F,
// presentation forms, lam-alef ligatures, dropped joiners, mirrored
// characters outside the Arabic block. One 16-bit unit per output character.
QVector<uint32_t> shape(const QString &text);

// Reorders for right-to-left display: Arabic letters (bidi class AL) from the
// end, runs of anything else kept in their own order. `classOf` gives the
// character whose class decides (a glyph key may stand for a character).
QVector<uint32_t> reorderForDisplay(const QVector<uint32_t> &sequence);
QVector<uint32_t> reorderForDisplay(const QVector<uint32_t> &sequence, const QVector<uint32_t> &classOf);

} // namespace arabicshaping
