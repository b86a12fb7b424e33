#pragma once
// Imaging a whole message without the editor: each field drawn with its own
// font settings, as the canvas draws it after opening the file.

#include "files/messagecontent.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace messagerender {

// Makes the content the current message and images every field with its
// font settings. Dynamic fields whose description has no last text or
// value take what the imaging composed. Returns an empty string, or why the
// message cannot be imaged. `warnings` collects fields drawn with error marks.
QString imageFields(MessageContent &content, QStringList *warnings = nullptr);

// The message as the canvas shows it: the dot grid, the rows the raster
// mode cannot print shaded, every field at its place. Null on failure.
QImage render(MessageContent &content, QStringList *warnings = nullptr);

// Row flags of a raster mode 0..15 for row positions 0..33, true = printable.
QVector<bool> printableRows(int rasterMode);

} // namespace messagerender
