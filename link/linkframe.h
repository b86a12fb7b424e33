#pragma once
// Framing of the printer link: every command and reply is start mark +
// payload + end mark, with no length field. The same framing is used on the
// command channel, the file channel and the file receiving server.

#include <QByteArray>
#include <QList>

namespace linkframe {

QByteArray startMark();  // 0x01 0x0A
QByteArray endMark();    // 0x0D 0x04

// start mark + payload + end mark
QByteArray wrap(const QByteArray &payload);

// Takes every complete frame off the front of the buffer and returns the
// payloads in order. Garbage ahead of the first start mark is dropped once an
// end mark shows it up; bytes that do not yet form a frame stay buffered.
QList<QByteArray> takeFrames(QByteArray &buffer);

} // namespace linkframe
