/*
 * Starts cijtool with a Qt application that can run without a display. It hands the full argument
 * list to basedir, removes the global --base-dir option, and dispatches on the first remaining
 * argument. Help and version are answered before any command is looked up, and a name CliRegistry
 * does not know exits with 2. The chosen command gets the arguments after its name. Its return
 * value becomes the exit code once both output streams are flushed.
 */
#include "app/basedir.h"
#include "cli/command.h"

#include <QGuiApplication>
#include <algorithm>

namespace {
// Commands are sorted by name with qstrcmp, so the listing does not depend on registration order.
// Names are padded to 14 columns so the summaries line up.
void printHelp()
{
    QTextStream &out = cliOut();
    out << "Usage: cijtool [--base-dir DIR] <command> [options]\n\n"
        << "The headless companion of the CIJ message editor.\n\nCommands:\n";
    QList<CliCommand> commands = CliRegistry::commands();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand &a, const CliCommand &b) { return qstrcmp(a.name, b.name) < 0; });
    for (const CliCommand &command : commands)
        out << "  " << QString::fromLatin1(command.name).leftJustified(14) << command.summary << '\n';
    out << "\nOptions:\n  --help        show this help\n  --version     show the version\n"
        << "  --base-dir    base directory (configuration files, bin/, translations/)\n";
    out.flush();
}
} // namespace

int main(int argc, char *argv[])
{
    // Imaging needs fonts and pictures but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable has to be set before this object exists, because the platform plugin
    // is chosen when it is constructed.
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cijtool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CIJ_VERSION));

    QStringList arguments = QCoreApplication::arguments().mid(1);
    // basedir sees the arguments before --base-dir is stripped. Only its first occurrence is
    // removed below. When "--base-dir" is the last argument, qMin limits the erase to that single
    // element.
    basedir::configureFrom(arguments);
    // The base directory option belongs to cijtool, not to the subcommand.
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--base-dir")) {
            arguments.erase(arguments.begin() + i, arguments.begin() + qMin(i + 2, int(arguments.size())));
            break;
        }
        if (arguments.at(i).startsWith(QLatin1String("--base-dir="))) {
            arguments.removeAt(i);
            break;
        }
    }

    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") ||
        arguments.first() == QLatin1String("-h") || arguments.first() == QLatin1String("help")) {
        printHelp();
        // A bare "cijtool" prints help but exits 1, while an explicit help request exits 0.
        return arguments.isEmpty() ? 1 : 0;
    }
    if (arguments.first() == QLatin1String("--version")) {
        cliOut() << "cijtool " << CIJ_VERSION << '\n';
        cliOut().flush();
        return 0;
    }
    const CliCommand *command = CliRegistry::find(arguments.first());
    if (!command) {
        cliErr() << "cijtool: unknown command \"" << arguments.first() << "\" (see cijtool --help)\n";
        cliErr().flush();
        return 2;
    }
    // For "cijtool fonts --json" the command receives ["--json"].
    const int code = command->run(arguments.mid(1));
    cliOut().flush();
    cliErr().flush();
    return code;
}
