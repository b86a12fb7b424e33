// cijtool import NAME --printer IP[:PORT] --to DIR [--listen ADDR:PORT]:
// fetches a message file from a printer. The printer delivers it to the
// receiving server this command runs (every IPv4 address, port 4010 unless
// --listen says otherwise).

#include "cli/command.h"
#include "cli/printercli.h"

#include <QDir>

namespace {

int runImport(const QStringList &arguments)
{
    using namespace printercli;
    Options options;
    if (!parse(arguments, "import", &options))
        return Usage;
    if (options.positional.size() != 1 || options.to.isEmpty()) {
        error(QStringLiteral("import: give NAME and --to DIR"));
        return Usage;
    }
    QString name = options.positional.first();
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("..") ||
        name == QLatin1String(".") || name.isEmpty()) {
        error(QStringLiteral("import: NAME is a file name on the printer, not a path: %1").arg(name));
        return Usage;
    }
    if (!name.endsWith(QLatin1String(".bin")))
        name += QStringLiteral(".bin");
    return fetch(options, false, name, QDir(options.to).filePath(name));
}

} // namespace

CIJ_COMMAND("import", "fetch a message file from a printer (NAME --printer IP --to DIR [--listen ADDR:PORT])",
            runImport);
