// cijtool render --font "family,style,size,width,spacing" [--type N] [--index I]
//                [--png FILE] [--json] TEXT
// Applies the font setting, images TEXT as a field of kind N and prints its
// dot columns (bit r = dot row r, row 0 at the top) and the font-error flag.

#include "cli/command.h"
#include "cli/fontoptions.h"
#include "editor/fieldimaging.h"
#include "editor/fieldpool.h"
#include "fonts/fontconfig.h"
#include "fonts/fontconfig_set.h"
#include "fonts/fontrenderer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

namespace {

// When the field was imaged in two parts, they are joined side by side: the second part starts
// kSplitColumns times kDotPixels pixels in, the width is the sum of both part widths, and the
// height comes from the first part; the fill leaves uncovered pixels transparent.
QImage wholePreview(const shapefield &field)
{
    if (field.m_pixmap2.isNull()) return field.m_pixmap1;
    QImage joined(field.m_size1.width() + field.m_size2.width(), field.m_pixmap1.height(),
                  QImage::Format_ARGB32_Premultiplied);
    joined.fill(0u);
    QPainter painter(&joined);
    painter.drawImage(0, 0, field.m_pixmap1);
    painter.drawImage(shapefield::kSplitColumns * shapefield::kDotPixels, 0, field.m_pixmap2);
    return joined;
}

// takeFlag and takeValue remove what they read from the copied list, so after all the options are
// read, exactly one argument, TEXT, must remain.
int runRender(const QStringList &args)
{
    QStringList arguments = args;
    const bool json = fontoptions::takeFlag(arguments, QStringLiteral("--json"));
    const QString setting = fontoptions::takeValue(arguments, QStringLiteral("--font"));
    const int type = fontoptions::takeValue(arguments, QStringLiteral("--type"), QStringLiteral("0")).toInt();
    const int index =
        fontoptions::takeValue(arguments, QStringLiteral("--index"), QStringLiteral("0")).toInt();
    const QString png = fontoptions::takeValue(arguments, QStringLiteral("--png"));
    const QString dir = fontoptions::loadLibrary(arguments);
    // A missing font, no TEXT or more than one, or a kind outside 0..7 ends with exit code 2.
    if (setting.isEmpty() || arguments.size() != 1 || type < 0 || type > 7) {
        cliErr() << "usage: cijtool render --font \"family,style,size,width,spacing\" [--type N] "
                    "[--index I] [--png FILE] [--json] TEXT\n";
        cliErr().flush();
        return 2;
    }
    const QString text = arguments.first();

    FontConfig config(dir);
    FontRenderer renderer(&config);
    FontConfig_set setter;
    setter.attach(&config);
    const int result = setter.apply(setting);
    QJsonObject out{{QStringLiteral("font"), setting}, {QStringLiteral("result"), result}};
    // A nonzero result from applying the setting stops before any imaging: only the setting and
    // result are reported, and the exit code is 1.
    if (result != 0) {
        if (json)
            cliOut() << QJsonDocument(out).toJson(QJsonDocument::Indented);
        else
            cliOut() << "result " << result << '\n';
        cliOut().flush();
        return 1;
    }

    // The text goes into the config before the pooled field is made and imaged.
    config.setCharacters(text);
    FieldPtr field = makePooledField(&config, &renderer);
    field->m_shapetype = type;
    field->m_index = index;
    fieldimaging::imageField(*field, config, renderer);

    QJsonArray dots;
    // Each column becomes eight zero-padded hex digits; a column with dots in rows 0 and 2 has
    // bits 0 and 2 set, value 5, written 00000005.
    for (uint32_t column : field->m_columns)
        dots.append(QStringLiteral("%1").arg(column, 8, 16, QLatin1Char('0')));
    out[QStringLiteral("rows")] = field->m_rows;
    out[QStringLiteral("columns")] = field->m_width;
    out[QStringLiteral("dots")] = dots;
    out[QStringLiteral("fontError")] = field->m_glyphs.fontError;
    // The PNG is written before anything goes to standard output, so a failed write leaves stdout
    // empty and exits with 1.
    if (!png.isEmpty() && !wholePreview(*field).save(png, "PNG")) {
        cliErr() << "cannot write " << png << '\n';
        cliErr().flush();
        return 1;
    }
    if (json) {
        cliOut() << QJsonDocument(out).toJson(QJsonDocument::Indented);
    } else {
        cliOut() << "result " << result << ", " << field->m_rows << " rows, " << field->m_width << " columns"
                 << (field->m_glyphs.fontError ? ", font error" : "") << '\n';
        // The dot image also shows the error marks, which leave the columns alone.
        const QImage &dots = field->m_dotImage;
        // The text grid is clipped to both the field's size and the dot image's size; only opaque
        // black pixels print as #.
        for (int r = 0; r < field->m_rows && r < dots.height(); ++r) {
            for (int c = 0; c < field->m_width && c < dots.width(); ++c)
                cliOut() << (dots.pixel(c, r) == 0xFF000000u ? '#' : '.');
            cliOut() << '\n';
        }
    }
    cliOut().flush();
    return 0;
}

} // namespace

// Registers the command under the name render.
CIJ_COMMAND("render", "image a text in a font setting: dot columns and font error (--json, --png FILE)",
            runRender);
