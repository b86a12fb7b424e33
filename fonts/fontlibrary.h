#pragma once
// The process-wide catalogue of every font the editor can use, built once at
// start-up from the font directory: the descriptor's bitmap family, then every
// font file the engine can open.

#include "fonts/fontface.h"

#include <QMap>
#include <QStringList>
#include <functional>

class FontLibrary
{
public:
    static FontLibrary &instance();

    // Called after each scanned file with the number of files done.
    using Progress = std::function<void(int filesDone)>;

    // Empties the library, then descriptor load and directory scan of `dir`.
    void load(const QString &dir, const Progress &progress = Progress());
    void loadDescriptor(const QString &dir);
    // arabicbit.xml: the Arabic positional family, one face per strip set,
    // sized (width of the set's name, strip height) so that setting strings can name it.
    void loadPositionalDescriptor(const QString &dir);
    void scanDirectory(const QString &dir, const Progress &progress = Progress());
    void clear();

    QVector<FontFace> faces(const QString &family) const { return m_families.value(family); }
    QStringList families() const { return m_families.keys(); }
    bool contains(const QString &family) const { return m_families.contains(family); }
    bool isDynamicFamily(const QString &family) const { return m_dynamicFamilies.contains(family); }
    QStringList dynamicFamilies() const { return m_dynamicFamilies; }
    // Adds a face at the end of its family (descriptor and scan use it).
    void addFace(const QString &family, const FontFace &face) { m_families[family].append(face); }

private:
    FontLibrary() = default;

    QMap<QString, QVector<FontFace>> m_families; // ordered by family name
    QStringList m_dynamicFamilies;
};
