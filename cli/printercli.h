#pragma once
// What the cijtool subcommands that talk to a printer share: the common
// options, the terminal as the link's operator, and waiting for an outcome.

#include "link/linkoperator.h"

#include <QStringList>
#include <functional>
#include <memory>

class TcpClint;

namespace printercli {

enum Exit { Ok = 0, Failed = 1, Usage = 2, Skipped = 3 };

struct Options
{
    QString ip;
    quint16 commandPort = 0;
    quint16 filePort = 0;
    int timeoutMs = 30000;
    QString listenHost;          // receiving server: empty = every IPv4 address
    quint16 listenPort = 4010;
    QString overwrite = QStringLiteral("ask");
    QString to;
    bool open = false;
    bool json = false;
    QStringList positional;
};

// Parses --printer, --timeout, --listen, --overwrite, --to, --open, --json and
// positional arguments; prints a clear message and returns false on error.
bool parse(const QStringList &arguments, const char *command, Options *options);

// Reports go to standard error; the overwrite question is asked there and
// answered on standard input.
class TerminalOperator : public LinkOperator
{
public:
    void warn(const QString &text) override;
    bool confirmOverwrite(const QString &path) override;
    bool failed() const { return !m_failure.isEmpty(); }
    QString failure() const { return m_failure; }

private:
    QString m_failure;
};

// A connected link to the printer of the options, or null after a message.
std::unique_ptr<TcpClint> connect(const Options &options, TerminalOperator *op);

// Runs the event loop until done() is true, the operator saw a failure or the
// time is up; false (after a message) unless done.
bool waitUntil(const std::function<bool()> &done, const Options &options, const TerminalOperator &op,
               const QString &what);

void error(const QString &text);

// Runs the receiving server on the --listen address, has the printer deliver
// a file (record false: the message file fileName, "IM"; record true: its
// current message record "storeinfo.bin", "IS") into a fresh temporary
// folder, and copies the delivery to destination. Returns the exit code.
int fetch(const Options &options, bool record, const QString &fileName, const QString &destination);

} // namespace printercli
