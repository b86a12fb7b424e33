#pragma once
// The process-wide lock of barcode pictures: held while a barcode field's
// picture is rasterised and while the canvas regenerates barcode pictures.

#include <QMutex>

QMutex &barcodeLock();
