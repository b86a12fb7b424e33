// Feeds arbitrary bytes to the link's frame extraction, whole and cut in
// two reads at a point the input chooses: both must give the same frames,
// no payload may hold an end mark, and what stays buffered holds no frame.

#include "link/linkframe.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    const int cut = input.isEmpty() ? 0 : data[0] % (input.size() + 1);

    QByteArray whole = input;
    const QList<QByteArray> once = linkframe::takeFrames(whole);

    QByteArray pieces = input.left(cut);
    QList<QByteArray> twice = linkframe::takeFrames(pieces);
    pieces += input.mid(cut);
    twice += linkframe::takeFrames(pieces);

    if (once != twice || whole != pieces)
        std::abort();
    for (const QByteArray &payload : once) {
        if (payload.contains(linkframe::endMark()))
            std::abort();
    }
    QByteArray again = whole;
    if (!linkframe::takeFrames(again).isEmpty() || again != whole)
        std::abort();
    return 0;
}
