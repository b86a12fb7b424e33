// cijtool delete NAME --printer IP[:PORT]: removes a message file from a
// printer. The printer does not answer a delete, so the file list is read
// before and after to tell the outcome.

#include "cli/command.h"
#include "cli/printercli.h"
#include "link/tcpclint.h"

namespace {

// Sends one list request and waits through printercli::waitUntil for the link's file_list_ready
// signal to set the flag. The handler is disconnected afterwards, so calling this twice on one
// link does not leave two handlers behind. names is filled from fileList() even when the wait
// fails, so callers use it only when this returns true.
bool readList(TcpClint &link, const printercli::Options &options, const printercli::TerminalOperator &op,
              QStringList *names)
{
    bool listed = false;
    const QMetaObject::Connection connection =
        QObject::connect(&link, &TcpClint::file_list_ready, [&] { listed = true; });
    link.list_files();
    const bool ok = printercli::waitUntil([&] { return listed; }, options, op, QStringLiteral("file list"));
    QObject::disconnect(connection);
    *names = link.fileList();
    return ok;
}

int runDelete(const QStringList &arguments)
{
    using namespace printercli;
    Options options;
    if (!parse(arguments, "delete", &options))
        return Usage;
    if (options.positional.size() != 1 || options.positional.first().isEmpty()) {
        error(QStringLiteral("delete: give exactly one NAME"));
        return Usage;
    }
    const QString name = options.positional.first();
    TerminalOperator op;
    std::unique_ptr<TcpClint> link = connect(options, &op);
    if (!link)
        return Failed;

    QStringList names;
    if (!readList(*link, options, op, &names))
        return Failed;
    // The printer gives no answer to a delete, so a name that is absent beforehand is reported
    // here. Otherwise the command could not tell "never there" from "deleted".
    if (!names.contains(name)) {
        error(QStringLiteral("%1 is not on the printer at %2").arg(name, options.ip));
        return Failed;
    }
    link->delete_file(name);
    // The second listing is the only sign of the outcome: if the name is still present, the delete
    // did not take.
    if (!readList(*link, options, op, &names))
        return Failed;
    if (names.contains(name)) {
        error(QStringLiteral("the printer at %1 did not delete %2").arg(options.ip, name));
        return Failed;
    }
    cliOut() << "deleted " << name << " on " << options.ip << '\n';
    return Ok;
}

} // namespace

CIJ_COMMAND("delete", "delete a message file on a printer (NAME --printer IP)", runDelete);
