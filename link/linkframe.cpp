#include "link/linkframe.h"

namespace linkframe {

QByteArray startMark()
{
    return QByteArray("\x01\x0A", 2);
}

QByteArray endMark()
{
    return QByteArray("\x0D\x04", 2);
}

QByteArray wrap(const QByteArray &payload)
{
    return startMark() + payload + endMark();
}

QList<QByteArray> takeFrames(QByteArray &buffer)
{
    static const QByteArray start = startMark();
    static const QByteArray end = endMark();
    QList<QByteArray> payloads;
    for (;;) {
        const int startAt = buffer.indexOf(start);
        if (startAt < 0)
            break;  // no frame has begun: everything stays buffered
        const int endAt = buffer.indexOf(end);
        if (endAt < 0)
            break;
        if (endAt < startAt) {
            // An end mark whose start we never saw: drop the garbage up to the next frame.
            buffer.remove(0, startAt);
            continue;
        }
        payloads << buffer.mid(startAt + start.size(), endAt - startAt - start.size());
        buffer.remove(0, endAt + end.size());
    }
    return payloads;
}

} // namespace linkframe
