// cijtool read-record --printer IP[:PORT] --to FILE [--listen ADDR:PORT]:
// fetches the printer's current message record ("storeinfo.bin": a 32-bit
// big-endian byte count and the 4384-byte record).

#include "cli/command.h"
#include "cli/printercli.h"

namespace {

int runReadRecord(const QStringList &arguments)
{
    using namespace printercli;
    Options options;
    if (!parse(arguments, "read-record", &options))
        return Usage;
    if (!options.positional.isEmpty() || options.to.isEmpty()) {
        error(QStringLiteral("read-record: give --to FILE"));
        return Usage;
    }
    return fetch(options, true, QStringLiteral("storeinfo.bin"), options.to);
}

} // namespace

CIJ_COMMAND("read-record", "fetch a printer's current message record (--printer IP --to FILE [--listen ADDR:PORT])",
            runReadRecord);
