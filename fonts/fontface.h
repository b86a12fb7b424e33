#pragma once
// One face of the font library.

#include <QSize>
#include <QString>
#include <QVector>

struct FontFace
{
    QString style;        // engine style name, or the descriptor's section name
    QString file;         // relative to the font directory
    int faceIndex = 0;    // index in the file; descriptor faces: the glyph size in dots
    bool fixed = false;   // bitmap faces and every descriptor face
    QVector<QSize> sizes; // fixed sizes (width, height) in dots, as the engine reports them

    // "HxW" of the first size, as font setting strings write it; empty without sizes.
    QString firstSizeText() const;
};
