/*
 * Chooses a standard bitmap font for a box and starts imaging a numbered placeholder text in it.
 * The constructor creates the configuration, renderer, setter and Get_Image as children of this
 * object, so they go when it is deleted. It also wires the renderer's image and spacing changes to
 * Get_Image::refresh_image. makeImage picks the font with fontForBox, applies it through the
 * setter, then hands the text to Get_Image. The picture is reported through the forwarded
 * creat_bmpok signal.
 */
#include "editor/text_image.h"

#include "editor/get_image.h"
#include "fonts/fontconfig.h"
#include "fonts/fontconfig_set.h"
#include "fonts/fontlibrary.h"
#include "fonts/fontrenderer.h"

#include <QDebug>

Text_Image::Text_Image(const QString &fontDir, QObject *parent)
    : QObject(parent), m_config(new FontConfig(fontDir, this)), m_renderer(new FontRenderer(m_config, this)),
      m_setter(new FontConfig_set(this)), m_getImage(new Get_Image(m_config, m_renderer, this))
{
    // The setter has to be attached before makeImage can apply a font setting to this
    // configuration.
    m_setter->attach(m_config);
    connect(m_renderer, &FontRenderer::fonterr, this, &Text_Image::fontreverror);
    connect(m_renderer, &FontRenderer::imagesChanged, m_getImage, &Get_Image::refresh_image);
    connect(m_config, &FontConfig::spacingChanged, m_getImage, &Get_Image::refresh_image);
    connect(m_getImage, &Get_Image::creat_bmpok, this, &Text_Image::creat_bmpok);
}

Text_Image::~Text_Image() = default;

// A render failure from the renderer reaches the caller as crete_ero.
void Text_Image::fontreverror()
{
    emit crete_ero();
    qDebug() << "text error";
}

QString Text_Image::fontForBox(int h, int w)
{
    // Boxes under 5 dots either way get no font, which makeImage reports as NoFont.
    if (h < 5 || w < 5) return QString();
    if (h == 32 && w >= 199) return QStringLiteral("standard,Regular,32x24,1,1");
    QVector<int> heights;
    QVector<int> widths;
    // Only the first size of each face of the "standard" family is used; faces without sizes are
    // skipped.
    for (const FontFace &face : FontLibrary::instance().faces(QStringLiteral("standard"))) {
        if (face.sizes.isEmpty()) continue;
        heights.append(face.sizes.first().height());
        widths.append(face.sizes.first().width());
    }
    const int count = heights.size();
    auto font = [&](int k) {
        return QStringLiteral("standard,Regular,%1,1,1")
            .arg(QString::number(heights[k]) + QLatin1Char('x') + QString::number(widths[k]));
    };
    const int last = qMin(7, count); // faces 0..6 are compared; 7 stands for "none lower"
    int i = last;
    // Finds the first of at most 7 faces taller than the box and steps back one. Example: with
    // face heights 5, 7, 12 and h = 10, face 2 is the first taller, so i = 1. If the first face is
    // already taller, i is -1 and this pass fails.
    for (int k = 0; k < qMin(7, count); ++k) {
        if (h < heights[k]) {
            i = k - 1;
            break;
        }
    }
    // A face fits in width when w >= 8 * its width + 8.
    if (i >= 0 && i < count && w >= 8 * widths[i] + 8) return font(i);
    int j = last;
    // The second pass does the same by width, then checks that the chosen face is no taller than
    // the box.
    for (int k = 0; k < qMin(7, count); ++k) {
        if (w < 8 * widths[k] + 8) {
            j = k - 1;
            break;
        }
    }
    if (j >= 0 && j < count && h >= heights[j]) return font(j);
    // When neither pass finds a face, 5x5 is returned without checking it against the box.
    return QStringLiteral("standard,Regular,5x5,1,1");
}

int Text_Image::makeImage(int height, int width, int number)
{
    const QString font = fontForBox(height, width);
    if (font.isEmpty()) return NoFont;
    // Any nonzero setter code is passed back unchanged to the caller.
    const int applied = m_setter->apply(font);
    if (applied != 0) {
        qDebug() << "font_set erro---" << applied;
        return applied;
    }
    // The return is Get_Image's code: 0 when imaging started, negative when the text was refused.
    return m_getImage->setText(QStringLiteral("NETBMP:%1").arg(number));
}
