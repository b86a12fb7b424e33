// cijtool list --printer IP[:PORT] [--json]: the message files on a printer.

#include "cli/command.h"
#include "cli/printercli.h"
#include "link/tcpclint.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Accepts no positional arguments. The file_list_ready handler is left connected, since the link
// it is attached to is destroyed when the function returns. Names come out in the order fileList()
// gives them.
int runList(const QStringList &arguments)
{
    using namespace printercli;
    Options options;
    if (!parse(arguments, "list", &options))
        return Usage;
    if (!options.positional.isEmpty()) {
        error(QStringLiteral("list: unexpected argument %1").arg(options.positional.first()));
        return Usage;
    }
    TerminalOperator op;
    std::unique_ptr<TcpClint> link = connect(options, &op);
    if (!link)
        return Failed;
    bool listed = false;
    QObject::connect(link.get(), &TcpClint::file_list_ready, [&] { listed = true; });
    link->list_files();
    if (!waitUntil([&] { return listed; }, options, op, QStringLiteral("file list")))
        return Failed;

    QStringList names = link->fileList();
    names.removeAll(QString());  // the printer may end its list with a separator
    if (options.json) {
        // JSON mode writes a compact array on one line; plain mode writes one name per line.
        cliOut() << QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact) << '\n';
    } else {
        for (const QString &name : names)
            cliOut() << name << '\n';
    }
    return Ok;
}

} // namespace

CIJ_COMMAND("list", "list the message files on a printer (--printer IP [--json])", runList);
