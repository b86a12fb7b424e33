/*
 * Builds the font catalogue from one directory. load empties it, then reads chinesebit.xml into
 * one bitmap family plus a list of dynamic family names, then reads arabicbit.xml's positional
 * family, then opens each matching font file with FreeType and files each face under its family
 * name. Every step adds through addFace, which appends, so a family keeps its faces in that order
 * and a name found by two steps merges into one list. Only the scan reports progress.
 */
#include "fonts/fontlibrary.h"

#include "fonts/dodfont.h"
#include "fonts/freetypeerror.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>

#include <ft2build.h>
#include FT_FREETYPE_H

QString FontFace::firstSizeText() const
{
    if (sizes.isEmpty()) return QString();
    // Height comes first: a size of QSize(12, 24) gives "24x12".
    return QString::number(sizes.first().height()) + QLatin1Char('x') +
           QString::number(sizes.first().width());
}

FontLibrary &FontLibrary::instance()
{
    // A function-local static, built on the first call and shared by every caller for the life of
    // the process.
    static FontLibrary library;
    return library;
}

void FontLibrary::clear()
{
    m_families.clear();
    m_dynamicFamilies.clear();
}

void FontLibrary::load(const QString &dir, const Progress &progress)
{
    // addFace never replaces a face, so clearing first keeps a reload from listing every face
    // twice.
    clear();
    loadDescriptor(dir);
    loadPositionalDescriptor(dir);
    scanDirectory(dir, progress);
}

void FontLibrary::loadPositionalDescriptor(const QString &dir)
{
    QFile file(dir + QStringLiteral("/arabicbit.xml"));
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return; // optional: without it the positional family is simply not offered
    const QDomElement root = document.documentElement();
    const QString family = root.firstChildElement(QStringLiteral("name")).text();
    const QDomElement regular = root.firstChildElement(QStringLiteral("Regular"));
    // A descriptor without a name element adds no faces. When Regular is absent, its null element
    // has no children, so the loop does not run either.
    if (family.isEmpty()) return;
    for (QDomElement font = regular.firstChildElement(); !font.isNull(); font = font.nextSiblingElement()) {
        // "arab_us/<W>x<H>.DOD": the strip of form 0 tells the real glyph height.
        const QString base = font.text();
        const DodSet set = DodSet::load(dir + QLatin1Char('/') + base);
        if (!set.hasForm(0)) continue;
        // For "arab_us/16x24.DOD" the last path part is "16x24.DOD", the name is "16x24" and the
        // width is 16. A non-numeric width becomes 0 through toInt.
        const QString name = base.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
        const int width = name.section(QLatin1Char('x'), 0, 0).toInt();
        FontFace face;
        face.style = QStringLiteral("Regular");
        face.file = base;
        face.faceIndex = font.attribute(QStringLiteral("value")).toInt();
        face.fixed = true;
        // Only the width comes from the name; the height is that of the form-0 strip. A set named
        // 16x24 whose strip is 22 rows tall is listed as 16 by 22.
        face.sizes.append(QSize(width, set.strip[0].height()));
        addFace(family, face);
    }
}

void FontLibrary::loadDescriptor(const QString &dir)
{
    const QString path = dir + QStringLiteral("/chinesebit.xml");
    QFile file(path);
    // Unlike the positional descriptor, a missing file is warned about. load still goes on to the
    // scan, so the scanned font files are listed without any descriptor family or dynamic family.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Fatal error: can't open `" + path + "' ..."
                             << "abort.";
        return;
    }
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(&file, &message, &line, &column)) {
        qWarning().noquote() << QStringLiteral("Fatal error: error while parsing `%1', %2, %3: %4")
                                    .arg(path)
                                    .arg(line)
                                    .arg(column)
                                    .arg(message);
        return;
    }
    const QDomElement root = document.documentElement();
    const QString family = root.firstChildElement(QStringLiteral("name")).text();
    // Sections are visited in this fixed order and absent ones are skipped. Every face lands in
    // the one family named by the name element, with its section as its style. These faces get no
    // sizes, so firstSizeText is empty for them.
    static const char *const sections[] = {"Regular", "Song", "Black", "Traditional"};
    for (const char *section : sections) {
        const QDomElement element = root.firstChildElement(QLatin1String(section));
        if (element.isNull()) continue;
        for (QDomElement font = element.firstChildElement(); !font.isNull();
             font = font.nextSiblingElement()) {
            FontFace face;
            face.style = QLatin1String(section);
            face.file = font.text();
            face.faceIndex = font.attribute(QStringLiteral("value")).toInt();
            face.fixed = true;
            addFace(family, face);
        }
    }
    const QDomElement dynamic = root.firstChildElement(QStringLiteral("Dyascfont"));
    // Each child's text becomes one dynamic family name; duplicates are kept.
    for (QDomElement entry = dynamic.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement())
        m_dynamicFamilies.append(entry.text());
}

void FontLibrary::scanDirectory(const QString &dir, const Progress &progress)
{
    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library)) {
        qWarning() << "FT_Open_Library error " << error;
        return;
    }
    const QStringList filters = {QStringLiteral("*.ttf"), QStringLiteral("*.pcf"), QStringLiteral("*.bdf"),
                                 QStringLiteral("*.otf"), QStringLiteral("*.fon"), QStringLiteral("*.dat"),
                                 QStringLiteral("*.fnt")};
    const QStringList names =
        QDir(dir).entryList(filters, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    int done = 0;
    for (const QString &name : names) {
        QFile file(dir + QLatin1Char('/') + name);
        // An unreadable file gives empty bytes, which FreeType then rejects. The file is logged
        // and still counted for progress.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const auto *data = reinterpret_cast<const FT_Byte *>(bytes.constData());
        FT_Face probe = nullptr;
        // Face index -1 only asks FreeType how many faces the file holds. That probe is freed at
        // once, and each face is then opened by its own index.
        FT_Error error = FT_New_Memory_Face(library, data, FT_Long(bytes.size()), -1, &probe);
        if (error) {
            qDebug().noquote() << "failed read font " << name << freetypeerror::text(error);
        } else {
            const FT_Long count = probe->num_faces;
            FT_Done_Face(probe);
            for (FT_Long i = 0; i < count; ++i) {
                FT_Face face = nullptr;
                // FreeType reads the face straight from bytes, so each face is released below
                // before bytes is destroyed at the end of this iteration.
                error = FT_New_Memory_Face(library, data, FT_Long(bytes.size()), i, &face);
                if (error) {
                    qDebug().noquote() << "failed read font " << name << i << freetypeerror::text(error);
                    continue;
                }
                const QString family = QString::fromUtf8(face->family_name ? face->family_name : "");
                if (!family.isEmpty()) {
                    FontFace entry;
                    entry.style = QString::fromUtf8(face->style_name ? face->style_name : "");
                    entry.file = name;
                    entry.faceIndex = int(i);
                    // Only non-scalable faces record their fixed sizes; scalable faces leave sizes
                    // empty.
                    entry.fixed = !FT_IS_SCALABLE(face);
                    if (entry.fixed) {
                        for (int k = 0; k < face->num_fixed_sizes; ++k)
                            entry.sizes.append(
                                QSize(face->available_sizes[k].width, face->available_sizes[k].height));
                        qDebug() << name << " fixed sizes " << entry.sizes;
                    }
                    addFace(family, entry);
                }
                FT_Done_Face(face);
            }
        }
        ++done;
        if (progress) progress(done);
    }
    FT_Done_FreeType(library);
}
