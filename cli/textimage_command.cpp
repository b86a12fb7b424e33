// cijtool text-image --height H --width W [--png FILE] [--json] N
// The text imager's picture of "NETBMP:N" for a box of H x W dots.

#include "cli/command.h"
#include "cli/fontoptions.h"
#include "editor/get_image.h"
#include "editor/text_image.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Reads the box size and the number, asks the imager for the picture of that number, then prints
// the picture as rows of # and . together with the flags the imager reported.
int runTextImage(const QStringList &args)
{
    QStringList arguments = args;
    const bool json = fontoptions::takeFlag(arguments, QStringLiteral("--json"));
    bool okHeight = false;
    bool okWidth = false;
    const int height = fontoptions::takeValue(arguments, QStringLiteral("--height")).toInt(&okHeight);
    const int width = fontoptions::takeValue(arguments, QStringLiteral("--width")).toInt(&okWidth);
    const QString png = fontoptions::takeValue(arguments, QStringLiteral("--png"));
    const QString dir = fontoptions::loadLibrary(arguments);
    bool okNumber = false;
    // The number is parsed only when exactly one argument remains; otherwise okNumber stays false
    // and the usage message follows.
    const int number = arguments.size() == 1 ? arguments.first().toInt(&okNumber) : 0;
    // The picture is one byte per dot of the box: keep the box to the canvas' size.
    if (!okHeight || !okWidth || !okNumber || height < 0 || height > 32 || width < 0 || width > 7000) {
        // Exit code 2 covers an unparsable or out-of-range height or width and a missing or extra
        // number.
        cliErr()
            << "usage: cijtool text-image --height H (0..32) --width W (0..7000) [--png FILE] [--json] N\n";
        cliErr().flush();
        return 2;
    }

    Text_Image imager(dir);
    bool ready = false;
    bool textError = false;
    // These flags record whether the imager emitted its ready or error signal and appear in the
    // output as ready and textError.
    QObject::connect(&imager, &Text_Image::creat_bmpok, [&ready] { ready = true; });
    QObject::connect(&imager, &Text_Image::crete_ero, [&textError] { textError = true; });
    const int result = imager.makeImage(height, width, number);
    // A NoFont result marks the image before the picture is taken from it.
    if (result == Text_Image::NoFont) imager.getImage()->markNoFont();
    const QImage picture = imager.getImage()->takeImage(height, width);

    if (!png.isEmpty() && !picture.save(png, "PNG")) {
        cliErr() << "cannot write " << png << '\n';
        cliErr().flush();
        return 1;
    }
    QJsonArray rows;
    // A zero height gives no rows and a zero width gives rows of empty strings; only opaque
    // magenta pixels count as dots.
    for (int y = 0; y < picture.height() && height > 0; ++y) {
        QString line;
        for (int x = 0; x < picture.width() && width > 0; ++x)
            line += picture.pixel(x, y) == 0xFFFF00FFu ? QLatin1Char('#') : QLatin1Char('.');
        rows.append(line);
    }
    const QJsonObject out{{QStringLiteral("result"), result},
                          {QStringLiteral("font"), Text_Image::fontForBox(height, width)},
                          {QStringLiteral("ready"), ready},
                          {QStringLiteral("noFont"), imager.getImage()->noFont()},
                          {QStringLiteral("textError"), textError},
                          {QStringLiteral("columns"), imager.getImage()->columnCount()},
                          {QStringLiteral("height"), height},
                          {QStringLiteral("width"), width},
                          {QStringLiteral("picture"), rows}};
    if (json) {
        cliOut() << QJsonDocument(out).toJson(QJsonDocument::Indented);
    } else {
        cliOut() << "result " << result << ", font " << out.value(QStringLiteral("font")).toString() << '\n';
        for (const QJsonValue &row : rows)
            cliOut() << row.toString() << '\n';
    }
    cliOut().flush();
    // Exit code 0 for success or NoFont, 1 for any other result; usage errors return 2 earlier.
    return result == 0 || result == Text_Image::NoFont ? 0 : 1;
}

} // namespace

// Registers the command under the name text-image.
CIJ_COMMAND("text-image",
            "the text imager's picture of NETBMP:N for a box (--height H --width W, --json, --png)",
            runTextImage);
