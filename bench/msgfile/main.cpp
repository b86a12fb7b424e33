// Saving and opening a message of 200 fields (180 text fields, 20 bitmaps of
// 64 x 24 dots) through the message file code, against writing and reading
// the same bytes with plain file I/O in the same folder. Prints the medians
// and the ratios; the target is at most 2 for both.

#include "app/globalstate.h"
#include "editor/fieldpool.h"
#include "editor/shapefield.h"
#include "files/messagefile.h"
#include "files/messagefileformat.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

void makeMessage()
{
    GlobalState &state = globals();
    // reset runs first; the open measurement below aborts unless the read message has exactly 200
    // fields.
    state.reset();
    state.storeinfo.print.gd_count = 1;
    for (int i = 0; i < 200; ++i) {
        FieldPtr field = makeField();
        field->m_fontFileName = QStringLiteral("2standard5x7.fnt");
        field->m_fontFamily = QStringLiteral("standard");
        field->m_fontStyle = QStringLiteral("Regular");
        field->m_size = 7;
        // Fields form a grid of 20 columns 90 apart and 10 rows 27 apart: field 45 sits at x 450,
        // y 54.
        field->m_x = (i % 20) * 90;
        field->m_y = (i / 20) * 27;
        field->m_characters = QStringLiteral("LOT %1 BEST BEFORE 2027-06").arg(i);
        // Every tenth field (9, 19, … 199) becomes a bitmap, with index i / 10 running from 0 to
        // 19: 20 bitmaps and 180 text fields.
        if (i % 10 == 9) {
            field->m_shapetype = shapefield::Bitmap;
            field->m_index = i / 10;
            field->m_image = QImage(64, 24, QImage::Format_ARGB32);
            // Odd i fills opaque black and even i opaque white. Every bitmap has an odd i (i % 10
            // == 9), so all 20 come out black.
            field->m_image.fill(i % 2 ? 0xFF000000u : 0xFFFFFFFFu);
        }
        state.fieldList.append(field);
    }
}

double medianMicroseconds(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    // Each call is timed separately on the steady clock in microseconds. With 200 rounds, index
    // 100 is the upper of the two middle values.
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QString message = dir.filePath(QStringLiteral("message.bin"));
    const QString plain = dir.filePath(QStringLiteral("plain.bin"));
    // Takes the round count from the first argument, never fewer than 5; atoi of a non-number
    // gives 0 and so 5. Without an argument the count is 200.
    const int rounds = argc > 1 ? std::max(5, atoi(argv[1])) : 200;

    makeMessage();
    // The first write both checks that saving works and produces the bytes the plain baselines
    // reuse.
    if (MessageFile::write(message) != MessageFile::Written) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(message));
        return 1;
    }
    QFile written(message);
    written.open(QIODevice::ReadOnly);
    // Every plain write and read handles these same bytes, so both sides move the same amount of
    // data.
    const QByteArray bytes = written.readAll();
    written.close();

    const double plainWrite = medianMicroseconds(rounds, [&] {
        QFile file(plain);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        file.close();
    });
    // A safe save syncs the new file before it replaces the old one; the same
    // plain write with that sync shows what the sync alone costs here.
    const double plainSyncedWrite = medianMicroseconds(rounds, [&] {
        QFile file(plain);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        // flush hands Qt's buffer to the descriptor first, so fdatasync covers every byte.
        file.flush();
        ::fdatasync(file.handle());
        file.close();
    });
    // Each save overwrites the message file that the first write made.
    const double save = medianMicroseconds(rounds, [&] { MessageFile::write(message); });
    const double plainRead = medianMicroseconds(rounds, [&] {
        QFile file(plain);
        file.open(QIODevice::ReadOnly);
        const QByteArray read = file.readAll();
        // A short read aborts the run instead of reporting a fast time.
        if (read.size() != bytes.size()) std::abort();
    });
    const double open = medianMicroseconds(rounds, [&] {
        // Reads the message into global state each round and checks that the field count survived
        // the round trip.
        if (MessageFile::read(message) != MessageFile::Read || globals().fieldList.size() != 200)
            std::abort();
    });

    // Where opening spends its time: checking the file, then making it the message.
    auto content = std::make_unique<MessageContent>();
    // load fills `content` from the file without making it the message; apply then installs that
    // same object on every round.
    const double check = medianMicroseconds(rounds, [&] {
        if (MessageFile::load(message, *content) != MessageFile::Read) std::abort();
    });
    const double apply = medianMicroseconds(rounds, [&] { MessageFile::apply(*content); });
    const double decode = medianMicroseconds(rounds, [&] {
        // decode works on bytes already in memory, which leaves file reading out of this figure; a
        // non-empty return is an error.
        if (!MessageFileFormat::decode(bytes, *content).isEmpty()) std::abort();
    });

    std::printf("message of 200 fields, %d bytes, median of %d rounds\n", int(bytes.size()), rounds);
    std::printf("save   %9.1f us   plain write %9.1f us   ratio %.2f (target <= 2)\n", save, plainWrite,
                save / plainWrite);
    std::printf("       plain write + fdatasync %9.1f us   ratio %.2f\n", plainSyncedWrite,
                save / plainSyncedWrite);
    std::printf("open   %9.1f us   plain read  %9.1f us   ratio %.2f (target <= 2)\n", open, plainRead,
                open / plainRead);
    // Puts check and apply beside open; check minus decode leaves roughly the cost of reading the
    // file.
    std::printf("         open = reading and checking %.1f us (checking alone %.1f us) + making it the "
                "message %.1f us\n",
                check, decode, apply);
    // The combined figure divides the sums: 900 us against 500 us gives 1.80.
    std::printf("both   %9.1f us   plain       %9.1f us   ratio %.2f (target <= 2)\n", save + open,
                plainWrite + plainRead, (save + open) / (plainWrite + plainRead));
    return 0;
}
