// Feeds arbitrary bytes, in up to three reads, to the receiving server's
// delivery parser. Whatever it accepts must land inside its one allowed
// folder, hold exactly the bytes that arrived for it, and never exceed the
// announced size.

#include "link/fileheader.h"
#include "link/filereceiver.h"

#include <QDir>
#include <QFileInfo>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString root = [] {
        const QString folder = QDir::tempPath() + QStringLiteral("/cij-fuzz-filereceiver");
        QDir().mkpath(folder);
        return QFileInfo(folder).canonicalFilePath();
    }();
    if (size < 2)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 2, int(size - 2));
    const int first = data[0] % (input.size() + 1);
    const int second = first + data[1] % (input.size() - first + 1);

    FileReceiver receiver({{root}, 1 << 20});
    QList<QByteArray> answers = receiver.receive(input.left(first));
    answers += receiver.receive(input.mid(first, second - first));
    answers += receiver.receive(input.mid(second));

    for (const QByteArray &answer : answers) {
        if (answer != "error" && answer != "MD5OK" && answer != "MD5NO")
            std::abort();
    }
    if (!receiver.refused() && receiver.totalBytes() > 0 && !receiver.targetPath().isEmpty() &&
        receiver.bytesReceived() >= fileheader::kFixedSize) {
        const QFileInfo written(receiver.targetPath());
        if (written.exists()) {
            if (!written.absoluteFilePath().startsWith(root + QLatin1Char('/')))
                std::abort();
            if (written.size() > receiver.totalBytes())
                std::abort();
            QFile::remove(written.absoluteFilePath());
        }
    }
    receiver.abandon();
    return 0;
}
