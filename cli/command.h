#pragma once
// cijtool subcommands register themselves here: one file per subcommand,
// each ending with CIJ_COMMAND(name, summary, function).

#include <QStringList>
#include <QTextStream>

struct CliCommand
{
    const char *name;
    const char *summary;
    // Arguments after the subcommand name; returns the exit code.
    int (*run)(const QStringList &arguments);
};

class CliRegistry
{
public:
    static void add(const CliCommand &command);
    static const QList<CliCommand> &commands();
    static const CliCommand *find(const QString &name);
};

struct CliRegistration
{
    explicit CliRegistration(const CliCommand &command) { CliRegistry::add(command); }
};

#define CIJ_COMMAND(name, summary, function) \
    static const CliRegistration cliRegistration_##function({name, summary, function})

// Standard streams for subcommands (UTF-8).
QTextStream &cliOut();
QTextStream &cliErr();
