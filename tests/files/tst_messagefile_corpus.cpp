// Replays the reader's fuzzing corpus, seeds and every file the fuzzer found,
// so that what was once a crash stays fixed: each file is either refused or
// read, written, read and written again with the same bytes.

#include "files/messagefileformat.h"

#include <QDir>
#include <QtTest>
#include <memory>

class MessageFileCorpusTest : public QObject
{
    Q_OBJECT
private slots:
    void replay_data()
    {
        QTest::addColumn<QString>("path");
        const QDir corpus(QStringLiteral(CIJ_FUZZ_CORPUS));
        const QStringList files = corpus.entryList(QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString &name : files)
            QTest::newRow(qPrintable(name)) << corpus.filePath(name);
    }
    void replay()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        auto content = std::make_unique<MessageContent>();
        if (!MessageFileFormat::decode(bytes, *content).isEmpty())
            return; // refused: what a damaged file must get
        const QByteArray first = MessageFileFormat::encode(*content);
        auto again = std::make_unique<MessageContent>();
        QCOMPARE(MessageFileFormat::decode(first, *again), QString());
        QCOMPARE(MessageFileFormat::encode(*again), first);
    }

    // The seeds themselves are good files.
    void seedsAreRead()
    {
        const QDir corpus(QStringLiteral(CIJ_FUZZ_CORPUS));
        const QStringList seeds{"example.bin", "one-text-field.bin", "no-fields.bin", "no-date-strings.bin"};
        for (const QString &name : seeds) {
            QFile file(corpus.filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            auto content = std::make_unique<MessageContent>();
            QCOMPARE(MessageFileFormat::decode(file.readAll(), *content), QString());
        }
    }
};

QTEST_MAIN(MessageFileCorpusTest)
#include "tst_messagefile_corpus.moc"
