/*
 * Fills a FontConfig from FontLibrary. attach writes the first face of the "standard" family under
 * a signal blocker, then emits fileChanged and sizeChanged once so the renderer rebuilds a single
 * time. apply parses a comma-separated setting and checks, in order, family, style, size by family
 * kind, width factor and spacing, returning the first failing Result. The fields set before a
 * failure stay changed, and outside its short blocked section apply's setters emit their signals
 * as usual.
 */
#include "fonts/fontconfig_set.h"

#include "fonts/fontconfig.h"
#include "fonts/fontlibrary.h"

#include <QDebug>
#include <QSignalBlocker>

namespace {
const QString kStandard = QStringLiteral("standard");
const QString kChinese = QStringLiteral("chinese");
// The only sizes apply accepts for outline families; any other number gives NoSize.
const QStringList kOutlineSizes = {QStringLiteral("8"),  QStringLiteral("10"), QStringLiteral("12"),
                                   QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                                   QStringLiteral("20"), QStringLiteral("24"), QStringLiteral("32")};
} // namespace

FontConfig_set::FontConfig_set(QObject *parent) : QObject(parent) {}

void FontConfig_set::attach(FontConfig *config)
{
    // Stored even when null; the QPointer also turns null if the configuration is destroyed, and
    // apply then returns NotAttached.
    m_config = config;
    if (!config) return;
    const QVector<FontFace> faces = FontLibrary::instance().faces(kStandard);
    if (faces.isEmpty()) {
        // Without the printers' standard family there is nothing to select.
        qWarning() << "no standard font in the library";
        return;
    }
    const FontFace &first = faces.first();
    {
        const QSignalBlocker blocker(config);
        if (!config->path().isEmpty()) {
            // Setting the path to itself clears the filename, so the setFilename below always
            // counts as a change and resets face index and size.
            config->setPath(config->path());
            config->setBitmapFont(first.fixed);
            config->setCharWidthx(1.0);
        }
        config->setFamily(kStandard);
        config->setFilename(first.file);
        config->setStyle(QStringLiteral("Regular"));
        // A bitmap face takes its first size, e.g. 16x16 gives fixed size 16x16 and size 16.
        if (first.fixed && !first.sizes.isEmpty()) {
            config->setFixedSize(first.sizes.first().width(), first.sizes.first().height());
            config->setBitmapFont(true);
            config->setSize(first.sizes.first().width());
        } else {
            config->setSize(8);
            config->setBitmapFont(false);
        }
        config->setFacePosition(0);
        config->setFaceIndex(first.faceIndex);
        config->setCharSpacing(1);
        config->setCharWidthx(1.0);
    }
    // Signals were blocked above, so listeners learn of the new file and size only from these two.
    emit config->fileChanged();
    emit config->sizeChanged();
}

int FontConfig_set::apply(const QString &setting)
{
    FontConfig *config = m_config;
    if (!config) return NotAttached;
    // Missing fields are padded with empty strings so the at() calls are in range; an empty field
    // then fails its own check, e.g. no width field gives BadWidthFactor.
    QStringList fields = setting.split(QLatin1Char(','));
    while (fields.size() < 5)
        fields.append(QString());
    const QString &familyName = fields.at(0);
    const QString &styleName = fields.at(1);
    const QString &sizeField = fields.at(2);
    const QString &widthField = fields.at(3);
    const QString &spacingField = fields.at(4);

    const FontLibrary &library = FontLibrary::instance();
    const QVector<FontFace> faces = library.faces(familyName);
    if (faces.isEmpty()) return NoFamily;
    // The Chinese family is always handled as bitmap, whatever its faces say.
    const bool chinese = familyName == kChinese;
    {
        const QSignalBlocker blocker(config);
        config->setFamily(familyName);
        config->setBitmapFont(chinese || faces.first().fixed);
        config->setCharWidthx(1.0);
    }

    int styled = -1;
    // The first face whose style matches is taken.
    for (int i = 0; i < faces.size() && styled < 0; ++i) {
        if (faces.at(i).style == styleName) styled = i;
    }
    if (styled < 0) return NoStyle;
    const FontFace &f = faces.at(styled);
    // An outline face is chosen now; a bitmap face waits for its size match below, which decides
    // the file.
    if (!f.fixed) {
        config->setFilename(f.file);
        config->setFaceIndex(f.faceIndex);
        config->setStyle(f.style);
    } else {
        config->setBitmapFont(true);
    }

    const bool fixedFamily = f.fixed;
    int d = -1;
    if (chinese) {
        for (int i = 0; i < faces.size() && d < 0; ++i) {
            // For the Chinese family the size field is compared with the face index as text, e.g.
            // "1" picks the face of that style with index 1.
            if (faces.at(i).style == styleName && QString::number(faces.at(i).faceIndex) == sizeField) d = i;
        }
    } else if (fixedFamily) {
        for (int i = 0; i < faces.size() && d < 0; ++i) {
            if (!faces.at(i).sizes.isEmpty() && faces.at(i).firstSizeText() == sizeField) d = i;
        }
    } else if (kOutlineSizes.contains(sizeField)) {
        d = 0;
    }
    if (d < 0) return NoSize;

    if (chinese) {
        const FontFace &face = faces.at(d);
        config->setFilename(face.file);
        config->setStyle(face.style);
        config->setFacePosition(d);
        config->setSize(sizeField.toInt());
    } else if (fixedFamily) {
        const FontFace &face = faces.at(d);
        config->setFixedSize(face.sizes.first().width(), face.sizes.first().height());
        config->setFilename(face.file);
        config->setFaceIndex(face.faceIndex);
        config->setStyle(face.style);
        config->setFacePosition(d);
        // The size is the part of the field before 'x', e.g. "12x12" gives 12.
        config->setSize(sizeField.section(QLatin1Char('x'), 0, 0).toInt());
    } else {
        bool ok = false;
        const int size = sizeField.toInt(&ok);
        if (!ok) return SizeNotInteger;
        config->setSize(size);
    }

    bool ok = false;
    const int factor = widthField.toInt(&ok);
    // The factor must be a whole number from 1 to 10; "1.5" fails toInt and gives BadWidthFactor,
    // though a passing value is stored as a double.
    if (!ok || factor < 1 || factor > 10) return BadWidthFactor;
    config->setCharWidthx(widthField.toDouble());

    const int spacing = spacingField.toInt(&ok);
    // Spacing must be a whole number from 0 to 20 dots.
    if (!ok || spacing < 0 || spacing > 20) return BadSpacing;
    config->setCharSpacing(spacing);
    return Applied;
}
