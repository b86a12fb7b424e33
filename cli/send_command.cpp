// cijtool send FILE --printer IP[:PORT] [--open] [--overwrite ask|yes|no]:
// sends one message file to a printer as the editor does, with progress on
// standard error.

#include "cli/command.h"
#include "cli/printercli.h"
#include "files/overwritechoice.h"
#include "link/tcpclint.h"

#include <QFileInfo>

namespace {

// Checks the arguments and the file, sets the overwrite choice, connects, turns the link's signals
// into flags, starts the download, then waits until any flag is set.
int runSend(const QStringList &arguments)
{
    using namespace printercli;
    Options options;
    if (!parse(arguments, "send", &options))
        return Usage;
    if (options.positional.size() != 1) {
        error(QStringLiteral("send: give exactly one FILE"));
        return Usage;
    }
    const QFileInfo file(options.positional.first());
    if (!file.isFile() || !file.isReadable()) {
        error(QStringLiteral("send: cannot read %1").arg(file.filePath()));
        return Failed;
    }
    const QString name = file.fileName();
    // Any value other than yes or no, including none, gives Ask.
    OverwriteChoice::set(options.overwrite == QLatin1String("yes")  ? OverwriteChoice::Overwrite
                         : options.overwrite == QLatin1String("no") ? OverwriteChoice::Skip
                                                                     : OverwriteChoice::Ask);

    TerminalOperator op;
    // A null link ends the command with Failed.
    std::unique_ptr<TcpClint> link = connect(options, &op);
    if (!link)
        return Failed;

    bool sent = false;
    bool skipped = false;
    bool abandoned = false;
    bool dropped = false;
    int lastPercent = -1;
    // The lambdas capture the local flags by reference; they are read only inside waitUntil within
    // this function.
    QObject::connect(link.get(), &TcpClint::Down_ok, [&](int) {
        sent = true;
        return true;
    });
    QObject::connect(link.get(), &TcpClint::overwrite_skipped, [&] { skipped = true; });
    QObject::connect(link.get(), &TcpClint::download_abandoned, [&] { abandoned = true; });
    QObject::connect(link.get(), &TcpClint::Not_connect, [&] { dropped = true; });
    QObject::connect(link.get(), &TcpClint::send_progress, [&](int total, int written) {
        // The product is taken in 64 bits so that written times 100 cannot overflow int; 730 of
        // 2000 bytes gives 36.
        const int percent = total > 0 ? int(qint64(written) * 100 / total) : 0;
        // A line is printed when the tens digit of the percentage changes, and at 100 only once,
        // since the inner check skips a repeated value.
        if (percent / 10 != lastPercent / 10 || percent == 100) {
            if (percent != lastPercent)
                cliErr() << "sending " << name << ": " << percent << "% (" << written << '/' << total << " bytes)\n";
            cliErr().flush();
            lastPercent = percent;
        }
    });

    link->download(file.absoluteFilePath(), 0, options.open);
    const bool finished = waitUntil([&] { return sent || skipped || abandoned || dropped; }, options, op,
                                    options.open ? QStringLiteral("sending and opening") : QStringLiteral("sending"));
    // When waitUntil returns false, the command ends with Failed and prints nothing more here.
    if (!finished)
        return Failed;
    // The outcomes are checked in order: skipped, then abandoned, then a drop, which counts only
    // when the send did not complete; a drop after Down_ok still reports success.
    if (skipped) {
        error(QStringLiteral("%1 exists on the printer and was not overwritten").arg(name));
        return Skipped;
    }
    if (abandoned) {
        error(QStringLiteral("sending %1 was abandoned: the printer's file channel (port %2) did not answer "
                             "or the file could not be read")
                  .arg(name)
                  .arg(options.filePort));
        return Failed;
    }
    if (dropped && !sent) {
        error(QStringLiteral("the connection to %1 was lost").arg(options.ip));
        return Failed;
    }
    cliOut() << (options.open ? "sent and opened " : "sent ") << name << " to " << options.ip << '\n';
    return Ok;
}

} // namespace

// Registers the command under the name send.
CIJ_COMMAND("send", "send a message file to a printer (FILE --printer IP [--open] [--overwrite ask|yes|no])",
            runSend);
