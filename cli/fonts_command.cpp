// cijtool fonts [--json] [--font-dir DIR]: the font library, face by face in
// library order, and the families allowed for dynamic fields.

#include "cli/command.h"
#include "cli/fontoptions.h"
#include "fonts/fontlibrary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Works on a copy of the arguments, from which --json and --font-dir are consumed; anything left
// over is ignored. One JSON object per face is built first, with families outer and faces inner as
// the library orders them. Both output forms are produced from that array, so they list the same
// faces. Returns 0 in both forms.
int runFonts(const QStringList &args)
{
    QStringList arguments = args;
    const bool json = fontoptions::takeFlag(arguments, QStringLiteral("--json"));
    const QString dir = fontoptions::loadLibrary(arguments);
    const FontLibrary &library = FontLibrary::instance();

    QJsonArray faces;
    for (const QString &family : library.families()) {
        for (const FontFace &face : library.faces(family)) {
            QJsonArray sizes;
            for (const QSize &size : face.sizes)
                sizes.append(QJsonArray{size.width(), size.height()});
            faces.append(QJsonObject{{QStringLiteral("family"), family},
                                     {QStringLiteral("style"), face.style},
                                     {QStringLiteral("file"), face.file},
                                     {QStringLiteral("faceIndex"), face.faceIndex},
                                     {QStringLiteral("fixed"), face.fixed},
                                     {QStringLiteral("sizes"), sizes}});
        }
    }
    const QStringList dynamicFamilies = library.dynamicFamilies();
    if (json) {
        // The JSON form adds the directory actually used, which may come from the configuration
        // rather than the command line.
        const QJsonObject result{
            {QStringLiteral("fontDir"), dir},
            {QStringLiteral("faces"), faces},
            {QStringLiteral("dynamicFamilies"), QJsonArray::fromStringList(dynamicFamilies)}};
        cliOut() << QJsonDocument(result).toJson(QJsonDocument::Indented);
        cliOut().flush();
        return 0;
    }
    // The plain form prints one tab-separated line per face with family, style, file and face
    // index. It then prints one line of dynamic families separated by spaces. Sizes and the fixed
    // flag appear only in the JSON form.
    for (const QJsonValue &value : faces) {
        const QJsonObject face = value.toObject();
        cliOut() << face.value(QStringLiteral("family")).toString() << '\t'
                 << face.value(QStringLiteral("style")).toString() << '\t'
                 << face.value(QStringLiteral("file")).toString() << '\t'
                 << face.value(QStringLiteral("faceIndex")).toInt() << '\n';
    }
    cliOut() << "dynamic: " << dynamicFamilies.join(QLatin1Char(' ')) << '\n';
    cliOut().flush();
    return 0;
}

} // namespace

CIJ_COMMAND("fonts", "list the font library and the dynamic families (--json, --font-dir DIR)", runFonts);
