// cijtool msg info FILE [--json]
// cijtool msg build JSON -o FILE
// cijtool msg render FILE --png OUT
// Reads, writes and pictures message files without the editor. The JSON form
// is the one "msg info --json" prints, so info followed by build gives back
// the same file.

#include "cli/command.h"
#include "cli/fontoptions.h"
#include "cli/messagejson.h"
#include "cli/messagerender.h"
#include "files/messagefile.h"
#include "files/messagefileformat.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <memory>

namespace {

// Writes one prefixed line to standard error and hands back the exit code: 1 by default, 2 for
// usage errors.
int fail(const QString &message, int code = 1)
{
    cliErr() << "cijtool msg: " << message << '\n';
    cliErr().flush();
    return code;
}

int usage()
{
    return fail(QStringLiteral("usage: cijtool msg info FILE [--json] | msg build JSON -o FILE | "
                               "msg render FILE --png OUT"),
                2);
}

// Reads a message file; on failure says why ("File failed" is what the editor shows).
bool loadFile(const QString &path, MessageContent &content)
{
    QString why;
    // Missing and ReadFailed print their reason here; any other result also comes back as false,
    // through the return after the switch.
    switch (MessageFile::load(path, content, &why)) {
    case MessageFile::Read:
        return true;
    case MessageFile::Missing:
        fail(QStringLiteral("%1: no such file").arg(path));
        return false;
    case MessageFile::ReadFailed:
        fail(QStringLiteral("%1: File failed (%2)").arg(path, why));
        return false;
    }
    return false;
}

QByteArray md5Of(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    // A file that cannot be opened yields the digest of no data rather than an error.
    if (file.open(QIODevice::ReadOnly)) hash.addData(&file);
    return hash.result().toHex();
}

int runInfo(const QStringList &arguments)
{
    QString path;
    bool json = false;
    // Takes exactly one path and an optional --json; any other "--" argument or a second path is a
    // usage error.
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--json"))
            json = true;
        else if (argument.startsWith(QLatin1String("--")) || !path.isEmpty())
            return usage();
        else
            path = argument;
    }
    if (path.isEmpty()) return usage();
    auto content = std::make_unique<MessageContent>();
    if (!loadFile(path, *content)) return 1;

    QJsonObject description = messagejson::toJson(*content);
    // The file's name, size and digest are added after toJson, next to the message description.
    description[QStringLiteral("file")] =
        QJsonObject{{QStringLiteral("name"), QFileInfo(path).fileName()},
                    {QStringLiteral("size"), QFileInfo(path).size()},
                    {QStringLiteral("md5"), QString::fromLatin1(md5Of(path))}};
    if (json) {
        cliOut() << QJsonDocument(description).toJson(QJsonDocument::Indented);
        return 0;
    }
    const QJsonObject print = description.value(QStringLiteral("print")).toObject();
    // The text form is one summary line and then one line per field, taken from the same
    // description the JSON form prints.
    cliOut() << QFileInfo(path).fileName() << ": " << QFileInfo(path).size() << " bytes, "
             << content->fields.size() << " fields, raster mode "
             << print.value(QStringLiteral("d_font")).toInt() << ", md5 " << md5Of(path) << '\n';
    for (const QJsonValue &value : description.value(QStringLiteral("fields")).toArray()) {
        const QJsonObject field = value.toObject();
        const QJsonObject font = field.value(QStringLiteral("font")).toObject();
        cliOut() << "  " << field.value(QStringLiteral("kind")).toString() << ' '
                 << field.value(QStringLiteral("index")).toInt() << " at dot ("
                 << field.value(QStringLiteral("dotX")).toInt() << ", "
                 << field.value(QStringLiteral("dotY")).toInt() << ") "
                 << font.value(QStringLiteral("family")).toString() << ' '
                 << font.value(QStringLiteral("size")).toInt() << ": "
                 << field.value(QStringLiteral("characters")).toString().left(40) << '\n';
    }
    return 0;
}

// One input file and one output named by `outputOption`; nothing else.
bool inputAndOutput(const QStringList &arguments, const QString &outputOption, QString *input, QString *output)
{
    // The output option consumes the argument after it, and a repeated option keeps the last
    // value. When the option is the last argument, it falls through to the dash test and fails, as
    // does any other argument starting with '-'.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == outputOption && i + 1 < arguments.size())
            *output = arguments.at(++i);
        else if (argument.startsWith(QLatin1Char('-')) || !input->isEmpty())
            return false;
        else
            *input = argument;
    }
    return !input->isEmpty() && !output->isEmpty();
}

int runBuild(const QStringList &arguments)
{
    QString input, output;
    if (!inputAndOutput(arguments, QStringLiteral("-o"), &input, &output)) return usage();

    QFile file(input);
    if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("%1: %2").arg(input, file.errorString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject())
        return fail(QStringLiteral("%1: not a JSON object (%2)").arg(input, error.errorString()));

    auto content = std::make_unique<MessageContent>();
    QStringList warnings;
    QString problem = messagejson::fromJson(document.object(), *content);
    // Imaging runs before the checks and the write, so dynamic fields with no value in the
    // description get the composed text or counter value; its warnings are printed even when a
    // later step fails.
    if (problem.isEmpty()) problem = messagerender::imageFields(*content, &warnings);
    for (const QString &warning : warnings)
        cliErr() << "cijtool msg: " << warning << '\n';
    if (problem.isEmpty()) {
        // Each field is checked against its own record, and the loop stops at the first problem,
        // so only that field is reported.
        for (int i = 0; i < content->fields.size() && problem.isEmpty(); ++i) {
            const QString why =
                MessageFileFormat::checkField(content->fields.at(i), content->fields.at(i).toRecord());
            if (!why.isEmpty()) problem = QStringLiteral("field %1: %2").arg(i).arg(why);
        }
    }
    // Print parameters are checked last, after every field has passed.
    if (problem.isEmpty() && !MessageFileFormat::printParametersValid(content->storeinfo.print))
        problem = QStringLiteral("print parameters out of range: the editor would refuse the file");
    if (!problem.isEmpty()) return fail(QStringLiteral("%1: %2").arg(input, problem));

    QString why;
    if (!MessageFile::writeContent(output, *content, &why))
        return fail(QStringLiteral("%1: Save failed (%2)").arg(output, why));
    return 0;
}

int runRender(const QStringList &arguments)
{
    QString input, output;
    if (!inputAndOutput(arguments, QStringLiteral("--png"), &input, &output)) return usage();
    auto content = std::make_unique<MessageContent>();
    if (!loadFile(input, *content)) return 1;
    QStringList warnings;
    // Warnings are printed before the null check, so a picture that is cut or drawn with font
    // errors still reports why.
    const QImage picture = messagerender::render(*content, &warnings);
    for (const QString &warning : warnings)
        cliErr() << "cijtool msg: " << warning << '\n';
    if (picture.isNull()) return fail(QStringLiteral("%1: the message cannot be pictured").arg(input));
    if (!picture.save(output, "PNG")) return fail(QStringLiteral("%1: cannot write the picture").arg(output));
    return 0;
}

int runMsg(const QStringList &arguments)
{
    if (arguments.isEmpty()) return usage();
    const QString action = arguments.first();
    QStringList rest = arguments.mid(1);
    // Font libraries are loaded only for the two actions that image fields; info only reads the
    // file.
    if (action == QLatin1String("build") || action == QLatin1String("render")) fontoptions::loadLibrary(rest);
    if (action == QLatin1String("info")) return runInfo(rest);
    if (action == QLatin1String("build")) return runBuild(rest);
    if (action == QLatin1String("render")) return runRender(rest);
    return usage();
}

} // namespace

// Registers runMsg as the "msg" subcommand together with its one-line help.
CIJ_COMMAND("msg", "message files: info FILE [--json], build JSON -o FILE, render FILE --png OUT", runMsg);
