/*
 * Shared machinery for subcommands that talk to a printer over a TcpClint link. parse turns the
 * command line into Options, connect opens the link with a TerminalOperator as its operator, and
 * waitUntil runs the event loop until a condition holds, the operator reports a failure or the
 * timeout passes. The operator's first warning becomes the failure that waitUntil checks. fetch
 * combines these steps: it starts the receiving server, asks the printer for a file, waits for the
 * delivery signal and copies the delivered file out of a temporary folder.
 */
#include "cli/printercli.h"

#include "cli/command.h"
#include "files/overwritechoice.h"
#include "link/file_tcpserver.h"
#include "link/linksettings.h"
#include "link/tcpclint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace printercli {

void error(const QString &text)
{
    cliErr() << "cijtool: " << text << '\n';
    cliErr().flush();
}

bool parse(const QStringList &arguments, const char *command, Options *options)
{
    QString printer;
    QString listen;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString argument = arguments.at(i);
        // --open and --json are the only options without a value. Any argument not starting with
        // "--", even one starting with a single '-', is positional.
        if (argument == QLatin1String("--open")) {
            options->open = true;
            continue;
        }
        if (argument == QLatin1String("--json")) {
            options->json = true;
            continue;
        }
        if (!argument.startsWith(QLatin1String("--"))) {
            options->positional << argument;
            continue;
        }
        // Every other "--" option consumes the next argument as its value; an option given last is
        // an error.
        if (i + 1 >= arguments.size()) {
            error(QStringLiteral("%1: %2 needs a value").arg(QLatin1String(command), argument));
            return false;
        }
        const QString value = arguments.at(++i);
        if (argument == QLatin1String("--printer")) {
            printer = value;
        } else if (argument == QLatin1String("--listen")) {
            listen = value;
        } else if (argument == QLatin1String("--to")) {
            options->to = value;
        } else if (argument == QLatin1String("--overwrite")) {
            if (value != QLatin1String("ask") && value != QLatin1String("yes") && value != QLatin1String("no")) {
                error(QStringLiteral("%1: --overwrite takes ask, yes or no").arg(QLatin1String(command)));
                return false;
            }
            options->overwrite = value;
        } else if (argument == QLatin1String("--timeout")) {
            bool ok = false;
            // The timeout is given in seconds and may be fractional: "2.5" becomes 2500 ms, and
            // anything below a millisecond truncates to 0.
            const double seconds = value.toDouble(&ok);
            if (!ok || seconds <= 0) {
                error(QStringLiteral("%1: bad --timeout %2").arg(QLatin1String(command), value));
                return false;
            }
            options->timeoutMs = int(seconds * 1000);
        } else {
            error(QStringLiteral("%1: unknown option %2").arg(QLatin1String(command), argument));
            return false;
        }
    }
    if (printer.isEmpty()) {
        error(QStringLiteral("%1: --printer IP[:PORT] is required").arg(QLatin1String(command)));
        return false;
    }
    // The printer address fills the IP and both the command and file ports.
    if (!linksettings::parsePrinterAddress(printer, &options->ip, &options->commandPort, &options->filePort)) {
        error(QStringLiteral("%1: bad printer address %2").arg(QLatin1String(command), printer));
        return false;
    }
    if (!listen.isEmpty()) {
        quint16 unused = 0;
        // Only the host and the first port are kept, and the colon must be written out; without
        // --listen the default port 4010 stays.
        if (!linksettings::parsePrinterAddress(listen, &options->listenHost, &options->listenPort, &unused) ||
            !listen.contains(QLatin1Char(':'))) {
            error(QStringLiteral("%1: --listen takes ADDR:PORT").arg(QLatin1String(command)));
            return false;
        }
    }
    return true;
}

void TerminalOperator::warn(const QString &text)
{
    // Only the first warning is remembered as the failure; later ones are printed but do not
    // replace it.
    if (m_failure.isEmpty())
        m_failure = text;
    error(text);
}

bool TerminalOperator::confirmOverwrite(const QString &path)
{
    cliErr() << QFileInfo(path).fileName() << " exists on the printer. Overwrite it? [y/N] ";
    cliErr().flush();
    char line[64] = {};
    // Only an answer starting with y or Y counts as yes; an empty line, other text or end of input
    // means no.
    const bool yes = std::fgets(line, sizeof line, stdin) && (line[0] == 'y' || line[0] == 'Y');
    OverwriteChoice::set(yes ? OverwriteChoice::Ask : OverwriteChoice::Skip);
    return yes;
}

std::unique_ptr<TcpClint> connect(const Options &options, TerminalOperator *op)
{
    auto link = std::make_unique<TcpClint>(options.ip, options.commandPort, options.filePort);
    link->setOperator(op);
    link->open_link();
    if (!link->isConnected()) {
        error(QStringLiteral("cannot connect to the printer at %1:%2").arg(options.ip).arg(options.commandPort));
        return nullptr;
    }
    return link;
}

bool waitUntil(const std::function<bool()> &done, const Options &options, const TerminalOperator &op,
               const QString &what)
{
    // The deadline starts when the wait starts, not when the command started.
    QDeadlineTimer deadline(options.timeoutMs);
    QEventLoop loop;
    QTimer tick;
    // The condition is polled every 10 ms from a timer, because nothing signals this loop
    // directly.
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || op.failed() || deadline.hasExpired())
            loop.quit();
    });
    tick.start(10);
    // A condition that already holds, or an earlier failure, returns without running the loop.
    if (!done() && !op.failed())
        loop.exec();
    if (done())
        return true;
    // When the operator failed, it has already printed its warning, so the timeout message is
    // printed only when nothing else was reported.
    if (!op.failed())
        error(QStringLiteral("no answer from the printer at %1 within %2 s (%3)")
                  .arg(options.ip)
                  .arg(options.timeoutMs / 1000.0)
                  .arg(what));
    return false;
}

int fetch(const Options &options, bool record, const QString &fileName, const QString &destination)
{
    // The server listens before the printer is asked, so a delivery always has somewhere to land.
    File_TcpServer server(options.listenHost, options.listenPort);
    if (!server.listening()) {
        error(QStringLiteral("cannot receive files on %1:%2: %3")
                  .arg(options.listenHost.isEmpty() ? QStringLiteral("0.0.0.0") : options.listenHost)
                  .arg(options.listenPort)
                  .arg(server.errorString()));
        return Failed;
    }
    // Only the printer asked may deliver (when it is given by address).
    const QHostAddress printerAddress(options.ip);
    // A printer given by host name does not parse as an address, and then any peer may deliver.
    if (!printerAddress.isNull())
        server.setAllowedPeers({printerAddress});
    // Deliveries may only land in the temporary directory (or the message folder).
    QTemporaryDir cache(QDir::tempPath() + QStringLiteral("/cijtool-fetch-XXXXXX"));
    if (!cache.isValid()) {
        error(QStringLiteral("cannot create a temporary folder: %1").arg(cache.errorString()));
        return Failed;
    }
    const QString delivery = cache.filePath(fileName);

    TerminalOperator op;
    std::unique_ptr<TcpClint> link = connect(options, &op);
    if (!link)
        return Failed;
    QString arrived;
    // The link reports the path of each file it received; the first report ends the wait below.
    QObject::connect(link.get(), &TcpClint::open_Netfile, [&](const QString &path) { arrived = path; });
    cliErr() << "asking " << options.ip << " for " << (record ? QStringLiteral("its message record") : fileName)
             << '\n';
    cliErr().flush();
    if (record)
        link->import_info(delivery);
    else
        link->import_file(delivery);
    if (!waitUntil([&] { return !arrived.isEmpty(); }, options, op, QStringLiteral("delivery")))
        return Failed;
    // The delivery must arrive at exactly the requested path and exist as a file; a report of any
    // other path counts as a failure.
    if (arrived != delivery || !QFileInfo(delivery).isFile()) {
        error(QStringLiteral("the printer reported %1, but nothing arrived at %2").arg(arrived, delivery));
        return Failed;
    }

    const QFileInfo target(destination);
    if (!QDir().mkpath(target.absolutePath())) {
        error(QStringLiteral("cannot create %1").arg(target.absolutePath()));
        return Failed;
    }
    // An existing destination is removed first, because QFile::copy does not overwrite an existing
    // file.
    if (target.exists() && !QFile::remove(target.absoluteFilePath())) {
        error(QStringLiteral("cannot replace %1").arg(target.absoluteFilePath()));
        return Failed;
    }
    // The copy has to be made here, because the temporary folder and the delivery in it are
    // removed when cache goes out of scope at return.
    if (!QFile::copy(delivery, target.absoluteFilePath())) {
        error(QStringLiteral("cannot write %1").arg(target.absoluteFilePath()));
        return Failed;
    }
    cliErr() << "received " << QFileInfo(delivery).size() << " bytes\n";
    // The destination path alone goes to standard output, while the progress messages go to
    // standard error.
    cliOut() << target.absoluteFilePath() << '\n';
    return Ok;
}

} // namespace printercli
