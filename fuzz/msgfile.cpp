// Feeds arbitrary bytes to the message file reader. A file it accepts must
// survive being written again: the rewritten file is read back and written
// a second time, and both writes must agree.

#include "files/messagefileformat.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto content = std::make_unique<MessageContent>();
    if (!MessageFileFormat::decode(reinterpret_cast<const char *>(data), qint64(size), *content).isEmpty())
        return 0;
    const QByteArray first = MessageFileFormat::encode(*content);
    auto again = std::make_unique<MessageContent>();
    if (!MessageFileFormat::decode(first, *again).isEmpty()) std::abort();
    if (MessageFileFormat::encode(*again) != first) std::abort();
    return 0;
}
