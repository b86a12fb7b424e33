// Saving and opening the current message: the file on disk, what opening
// does to the message, the unsaved-changes test and the safe save.

#include "app/basedir.h"
#include "app/globalstate.h"
#include "app/recordtext.h"
#include "dynamic/customdatepresets.h"
#include "editor/fieldpool.h"
#include "editor/shapefield.h"
#include "files/messagefile.h"
#include "files/messagefileformat.h"
#include "files/messagenames.h"
#include "messagesamples.h"
#include "support/testbase.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QtEndian>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {
// A missing or unreadable file reads as an empty array, so comparing it with real content fails.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}
// Raw 16-byte digest, not hex as in the cijtool test. It is only compared with another digest made
// here.
QByteArray md5(const QString &path)
{
    return QCryptographicHash::hash(readAll(path), QCryptographicHash::Md5);
}
// Reads the four bytes at the offset as a big-endian signed integer. The print block at offset 4
// is read little-endian or copied straight into a printpara below, so the file holds both byte
// orders.
qint32 intAt(const QByteArray &bytes, int at)
{
    return qFromBigEndian<qint32>(bytes.constData() + at);
}

// Applies the sample to a fresh field and appends it to the global field list that
// MessageFile::write saves. The returned pointer lets a test move the field after saving.
FieldPtr addTextField(const QString &characters, int x, int y)
{
    FieldPtr field = makeField();
    MessageFile::applyFieldData(samples::textField(characters, x, y), *field);
    globals().fieldList.append(field);
    return field;
}

// A message as the editor holds it before imaging: dynamic fields carry the
// printable set and no last text or value yet.
MessageContent asEditorHoldsIt(MessageContent content)
{
    // Shapetypes 0, 4 and 7 keep their characters, and every other field gets the 95 characters
    // from space to tilde. openingReplacesTheMessage checks these same rules after reading, so the
    // round trip starts from the state that read leaves.
    for (FieldData &field : content.fields) {
        if (field.shapetype != 0 && field.shapetype != 4 && field.shapetype != 7) {
            field.characters.clear();
            // c runs from 32 to 126 and stops once it passes '~' at 127, which gives the 95
            // characters the opening test expects.
            for (char c = ' '; c <= '~'; ++c)
                field.characters += QLatin1Char(c);
        }
        field.lastValue = FieldData::kNoLastValue;
        // Only a field with shapetype 0 and index 1 keeps its text.
        if (!(field.shapetype == 0 && field.index == 1)) field.text.clear();
    }
    return content;
}

void putFile(const QString &path, const MessageContent &content)
{
    // Encodes directly rather than through MessageFile::write, so read is tested against the
    // encoder's bytes and not against a saved message.
    writeAll(path, MessageFileFormat::encode(content));
}

// Ignores the signal a write beyond the file size limit raises, and lifts the limit again.
class FileSizeLimit
{
public:
    // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise the
    // limit again without privileges. SIGXFSZ is ignored before the limit drops, so a write past
    // the limit fails with an error instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is raised before the old handler comes back, so no later write can meet the
        // lowered limit while the default action is in place.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
};
} // namespace

class MessageFileTest : public QObject
{
    Q_OBJECT
private slots:
    // globals() and MessageFile's hooks outlive a test. Each test therefore starts from a reset
    // state with a valid print block, and the date preset and print refresh hooks that other tests
    // install are cleared.
    void init()
    {
        globals().reset();
        globals().storeinfo.print = samples::validPrint();
        MessageFile::setFirstDatePreset({});
        MessageFile::setPrintRefresh({});
    }

    void oneTextField()
    {
        TestStation station(false);
        addTextField(QStringLiteral("Lot 42"), 18, 27);
        globals().storeinfo.datetimeinfo[2].inUse = 1; // whatever the dynamic records hold
        // pathForName places the file in the station's bin folder, as names() checks.
        const QString path = MessageNames::pathForName(QStringLiteral("Lot"));
        QCOMPARE(MessageFile::write(path), MessageFile::Written);
        const QByteArray file = readAll(path);
        // The big-endian values at fixed offsets pin parts of the layout. A one-field message
        // takes 102488 bytes, well above the 50000-byte limit used in
        // failedSaveKeepsThePreviousFile.
        QCOMPARE(file.size(), 102488);
        QCOMPARE(intAt(file, 9000), 1);
        QCOMPARE(intAt(file, 7000), 10656);
        // firstPresetForOldFiles zeroes this value at 7110 to mark a file without the date-string
        // block.
        QCOMPARE(intAt(file, 7110), 80972);
        QCOMPARE(intAt(file, 7120), 100116);
        // Nothing but the file is left in the folder.
        QCOMPARE(QDir(basedir::messageFolder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("Lot.bin")});
    }

    void unchangedMessage()
    {
        TestStation station(false);
        FieldPtr field = addTextField(QStringLiteral("Lot 42"), 18, 27);
        globals().storeinfo.print.current_countNum1 = 55; // cleared by every save
        const QString path = MessageNames::pathForName(QStringLiteral("Lot"));
        QCOMPARE(MessageFile::write(path), MessageFile::Written);
        // Two saves give the same digest only because current_countNum1 is cleared on each save.
        const QByteArray first = md5(path);
        QCOMPARE(MessageFile::write(path), MessageFile::Written);
        QCOMPARE(md5(path), first);

        // unchanged compares the current message with the saved file through a scratch copy at
        // scratchPath. The check goes by content, so moving a field by 9 and back reports
        // unchanged again, while a changed counter record counts as a change.
        QVERIFY(MessageFile::unchanged(QStringLiteral("Lot")));
        QVERIFY(QFileInfo::exists(MessageNames::scratchPath()));
        QVERIFY(
            MessageNames::scratchPath().endsWith(QStringLiteral("/bin/Download_NoSave/             .bin")));
        field->m_x += 9;
        QVERIFY(!MessageFile::unchanged(QStringLiteral("Lot")));
        field->m_x -= 9;
        QVERIFY(MessageFile::unchanged(QStringLiteral("Lot")));
        globals().storeinfo.counterinfo[0].current = 3;
        QVERIFY(!MessageFile::unchanged(QStringLiteral("Lot")));
        // No name, or no saved file of that name: changed.
        QVERIFY(!MessageFile::unchanged(QString()));
        QVERIFY(!MessageFile::unchanged(QStringLiteral("Other")));
    }

    void emptyMessage()
    {
        TestStation station(false);
        const QString path = MessageNames::pathForName(QStringLiteral("Empty"));
        QCOMPARE(MessageFile::write(path), MessageFile::EmptyMessage);
        // A message with no fields writes nothing, yet counts as unchanged both under its name and
        // with no name at all.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(MessageFile::unchanged(QStringLiteral("Empty")));
        QVERIFY(MessageFile::unchanged(QString()));
    }

    // A save that fails half way (here: the disk takes no more than 50000
    // bytes) leaves the previous file as it was and no temporary file behind.
    void failedSaveKeepsThePreviousFile()
    {
        TestStation station(false);
        const QString path = MessageNames::pathForName(QStringLiteral("Lot"));
        addTextField(QStringLiteral("old"), 0, 0);
        QCOMPARE(MessageFile::write(path), MessageFile::Written);
        const QByteArray previous = readAll(path);
        addTextField(QStringLiteral("new"), 90, 0);
        {
            // The limit holds only inside this block, where write must report WriteFailed with a
            // reason. The checks after the block run with the old limit back, and there the same
            // save succeeds with the new field.
            FileSizeLimit limit(50000);
            QString why;
            QCOMPARE(MessageFile::write(path, &why), MessageFile::WriteFailed);
            QVERIFY(!why.isEmpty());
        }
        QCOMPARE(readAll(path), previous);
        QCOMPARE(QDir(basedir::messageFolder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("Lot.bin")});
        QCOMPARE(MessageFile::write(path), MessageFile::Written);
        QVERIFY(readAll(path) != previous);
    }

    void saveNeedsAFolder()
    {
        TestStation station(false);
        addTextField(QStringLiteral("x"), 0, 0);
        // write does not create missing folders.
        QCOMPARE(MessageFile::write(station.file(QStringLiteral("no/such/folder/a.bin"))),
                 MessageFile::WriteFailed);
    }

    // write, read, write: the same bytes, for a message with every kind of field.
    void roundTripThroughTheEditor()
    {
        // The file is encoded from the editor-state content, read into the globals and saved
        // again. Equal bytes after two rounds mean read and write agree for every field kind.
        TestStation station(false);
        const MessageContent content = asEditorHoldsIt(samples::everyKind());
        const QString original = station.file(QStringLiteral("bin/original.bin"));
        putFile(original, content);
        QCOMPARE(MessageFile::read(original), MessageFile::Read);
        const QString again = MessageNames::pathForName(QStringLiteral("again"));
        QCOMPARE(MessageFile::write(again), MessageFile::Written);
        QCOMPARE(readAll(again), readAll(original));
        QCOMPARE(MessageFile::read(again), MessageFile::Read);
        QCOMPARE(MessageFile::write(again), MessageFile::Written);
        QCOMPARE(readAll(again), readAll(original));
    }

    void openingReplacesTheMessage()
    {
        TestStation station(false);
        MessageContent content = samples::everyKind();
        // The file holds product_countNum 0 and a counter 7 record in use with no field, while the
        // open message has 777 and a last file name. read must keep the station's count, clear the
        // name and drop the unused counter.
        content.storeinfo.print.product_countNum = 0;
        content.excounterinfo[6].inUse = 1; // counter 7: no field shows it
        const QString path = station.file(QStringLiteral("bin/every.bin"));
        putFile(path, content);

        addTextField(QStringLiteral("previous"), 0, 0);
        globals().storeinfo.print.product_countNum = 777;
        writeRecordText(globals().systeminfo.lastfilename, QStringLiteral("previous message"));
        QCOMPARE(MessageFile::read(path), MessageFile::Read);

        GlobalState &state = globals();
        QCOMPARE(state.fieldList.size(), content.fields.size());
        QCOMPARE(state.storeinfo.print.product_countNum, 777u); // the station's count stays
        QCOMPARE(state.systeminfo.lastfilename[0], '\0');
        QCOMPARE(state.storeinfo.datetimenum, 1);
        QCOMPARE(readRecordText(state.Bcodeall[0].editorText), QStringLiteral("ABC-123"));
        QCOMPARE(state.excounterinfo[2].inUse, uint8_t(1)); // counter 3 has its field
        QCOMPARE(state.excounterinfo[6].inUse, uint8_t(0));
        QCOMPARE(state.barcounterinfo[3].current, 44);

        for (int i = 0; i < content.fields.size(); ++i) {
            const FieldData &stored = content.fields.at(i);
            const shapefield &field = *state.fieldList.at(i);
            QCOMPARE(field.m_shapetype, stored.shapetype);
            QCOMPARE(field.m_index, stored.index);
            QCOMPARE(QPoint(field.m_x, field.m_y), QPoint(stored.x, stored.y));
            QCOMPARE(field.m_fontFamily, stored.fontFamily);
            QCOMPARE(field.m_size, stored.fontSize);
            // Reading sets every field's last value to 999999999 and restores characters and text
            // by the same rules that asEditorHoldsIt applies.
            QCOMPARE(field.m_lastValue, 999999999);
            const bool keepsCharacters =
                stored.shapetype == 0 || stored.shapetype == 4 || stored.shapetype == 7;
            if (keepsCharacters)
                QCOMPARE(field.m_characters, stored.characters);
            else
                QCOMPARE(field.m_characters.size(), 95);
            QCOMPARE(field.m_text, stored.shapetype == 0 && stored.index == 1 ? stored.text : QString());
            if (stored.shapetype == 4 || stored.shapetype == 7) QCOMPARE(field.m_image, stored.picture);
        }
        // The last field is the barcode sample, which gets its text from Bcodeall[0]; field 2 is
        // the Chinese sample.
        QCOMPARE(state.fieldList.last()->m_barcodeText, QStringLiteral("ABC-123"));
        QCOMPARE(state.fieldList.at(2)->m_characters, QStringLiteral("生产日期"));
    }

    void recall_data()
    {
        QTest::addColumn<int>("counters");
        QTest::addColumn<int>("recall1");
        QTest::addColumn<int>("recall2");
        QTest::addColumn<uint>("current1");
        QTest::addColumn<uint>("current2");
        // The file's counter block holds 11 and 22; the records hold 17 and 5.
        QTest::newRow("recall both") << 2 << 1 << 1 << 11u << 22u;
        QTest::newRow("two, counter 1 starts over") << 2 << 0 << 1 << 17u << 22u;
        QTest::newRow("two, neither recalls") << 2 << 0 << 0 << 17u << 5u;
        QTest::newRow("one counter, no recall") << 1 << 0 << 0 << 17u << 22u;
        QTest::newRow("no counter") << 0 << 0 << 0 << 11u << 22u;
    }
    void recall()
    {
        QFETCH(int, counters);
        QFETCH(int, recall1);
        QFETCH(int, recall2);
        TestStation station(false);
        MessageContent content = samples::everyKind();
        content.storeinfo.counternum = counters;
        content.storeinfo.counterinfo[0].recall = uint8_t(recall1);
        content.storeinfo.counterinfo[1].recall = uint8_t(recall2);
        // counterBlock is stored apart from the records, so the result shows which source read
        // chose.
        content.counterBlock[0] = 11;
        content.counterBlock[1] = 22;
        const QString path = station.file(QStringLiteral("bin/c.bin"));
        putFile(path, content);
        QCOMPARE(MessageFile::read(path), MessageFile::Read);
        QTEST(globals().storeinfo.print.current_countNum1, "current1");
        QTEST(globals().storeinfo.print.current_countNum2, "current2");
    }

    // A refused file leaves the open message, print parameters included, as it was.
    void refusedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = MessageFileFormat::encode(samples::everyKind());
        // Four refused files: the first 8000 bytes; gd_count 0 or d_font 16 patched into the print
        // block, which begins at byte 4; and the whole file minus its last 10 bytes.
        QTest::newRow("8000 bytes") << good.left(8000);
        QByteArray gdCount = good;
        gdCount[4 + 56] = 0; // gd_count 0
        QTest::newRow("gd_count 0") << gdCount;
        QByteArray font = good;
        font[4 + 28] = 16; // d_font 16
        QTest::newRow("d_font 16") << font;
        QTest::newRow("cut short") << good.left(good.size() - 10);
    }
    void refusedFilesChangeNothing()
    {
        QFETCH(QByteArray, file);
        TestStation station(false);
        addTextField(QStringLiteral("kept"), 9, 9);
        globals().storeinfo.print.d_font = 7;
        globals().storeinfo.print.d_delay = 1234;
        writeRecordText(globals().systeminfo.lastfilename, QStringLiteral("Kept"));
        // The open message is captured and encoded before the read, and the store record is
        // copied, so any change the refused read makes shows up below.
        const QByteArray before = MessageFileFormat::encode(MessageFile::capture());
        const StoreInfo storeBefore = globals().storeinfo;

        const QString path = station.file(QStringLiteral("bin/bad.bin"));
        writeAll(path, file);
        QString why;
        QCOMPARE(MessageFile::read(path, &why), MessageFile::ReadFailed);
        QVERIFY(!why.isEmpty());
        // The whole StoreInfo is compared byte for byte with the copy taken before the read.
        QCOMPARE(std::memcmp(&globals().storeinfo, &storeBefore, sizeof storeBefore), 0);
        QCOMPARE(globals().fieldList.size(), 1);
        QCOMPARE(readRecordText(globals().systeminfo.lastfilename), QStringLiteral("Kept"));
        QCOMPARE(MessageFileFormat::encode(MessageFile::capture()), before);
    }

    void missingFileChangesNothing()
    {
        TestStation station(false);
        addTextField(QStringLiteral("kept"), 9, 9);
        QCOMPARE(MessageFile::read(station.file(QStringLiteral("bin/none.bin"))), MessageFile::Missing);
        // A folder path counts as missing, just like a path with no file.
        QCOMPARE(MessageFile::read(station.file(QStringLiteral("bin"))), MessageFile::Missing);
        QCOMPARE(globals().fieldList.size(), 1);
    }

    // Files without the date-string block give each date/time field the first preset.
    void firstPresetForOldFiles_data()
    {
        QTest::addColumn<bool>("fromPresetFile");
        QTest::newRow("installed preset") << false;
        QTest::newRow("presets loaded at start-up") << true;
    }
    void firstPresetForOldFiles()
    {
        QFETCH(bool, fromPresetFile);
        TestStation station(false);
        // Value-initialised preset with one month name and firstDayIndex 1.
        CustomDateRecord preset{};
        writeRecordText(preset.monthNames[0], QStringLiteral("Jan-preset"));
        preset.firstDayIndex = 1;
        if (fromPresetFile) {
            // The preset file holds five records in one QByteArray written through QDataStream,
            // and load() reads it as start-up does. The other row installs the preset through the
            // hook instead.
            QByteArray presets(5 * int(sizeof preset), '\0');
            std::memcpy(presets.data(), &preset, sizeof preset);
            QByteArray file;
            QDataStream out(&file, QIODevice::WriteOnly);
            out << presets;
            station.writeFile(QStringLiteral("DTpara"), file);
            customdatepresets::load(); // what start-up does
        } else {
            MessageFile::setFirstDatePreset([preset] { return preset; });
        }
        MessageContent content = samples::everyKind();
        // fields.at(5) is the date sample; its copy with index 4 adds a second date field.
        FieldData secondDate = content.fields.at(5);
        secondDate.index = 4;
        content.fields << secondDate;
        QByteArray bytes = MessageFileFormat::encode(content);
        // A zero at offset 7110 marks the file as one without the date-string block, so read has
        // to supply the preset.
        qToBigEndian<qint32>(0, bytes.data() + 7110);
        const QString path = station.file(QStringLiteral("bin/old.bin"));
        writeAll(path, bytes);

        QCOMPARE(MessageFile::read(path), MessageFile::Read);
        // Entry 4 belongs to the added field's index 4. Both checked entries get the preset's
        // month name, replacing the file's January in entry 0, while entry 1, which no date field
        // uses, keeps firstDayIndex 0 instead of the preset's 1.
        for (int entry : {0, 4})
            QCOMPARE(readRecordText(globals().customdateinfo[entry].monthNames[0]),
                     QStringLiteral("Jan-preset"));
        QCOMPARE(globals().customdateinfo[1].firstDayIndex, 0);
    }

    void encoderRemainderAbove7()
    {
        TestStation station(false);
        addTextField(QStringLiteral("x"), 0, 0);
        // With encoder_pow 4 and encoder_rem 9, the saved record still holds 9. The value at 4544
        // counts the remainder as 0, giving 16 + 0 - 1 = 15, and the open record's remainder is
        // set to 0.
        globals().storeinfo.print.encoder_pow = 4;
        globals().storeinfo.print.encoder_rem = 9;
        const QString path = MessageNames::pathForName(QStringLiteral("e"));
        QCOMPARE(MessageFile::write(path), MessageFile::Written);
        const QByteArray file = readAll(path);
        QCOMPARE(qFromLittleEndian<quint32>(file.constData() + 4 + 16), 9u); // the record as it stood
        QCOMPARE(qFromLittleEndian<qint32>(file.constData() + 4544), 15);    // 2^4 + 0 - 1
        QCOMPARE(globals().storeinfo.print.encoder_rem, 0u);
    }

    void printBlockIsRefreshedBeforeWriting()
    {
        TestStation station(false);
        addTextField(QStringLiteral("x"), 0, 0);
        globals().storeinfo.print.current_countNum2 = 9;
        // The refresh hook replaces the whole print block just before writing. The file therefore
        // holds its gd_count 3 and d_delay 250, and current_countNum2 is 0 although 9 was set.
        MessageFile::setPrintRefresh([](printpara &print) {
            print = printpara{};
            print.gd_count = 3;
            print.d_delay = 250;
        });
        const QString path = MessageNames::pathForName(QStringLiteral("r"));
        QCOMPARE(MessageFile::write(path), MessageFile::Written);
        const QByteArray file = readAll(path);
        printpara written;
        // The print block is copied straight from byte 4 of the file into a printpara.
        std::memcpy(&written, file.constData() + 4, sizeof written);
        QCOMPARE(written.gd_count, 3u);
        QCOMPARE(written.d_delay, 250u);
        QCOMPARE(written.current_countNum2, 0u);
        QCOMPARE(file.mid(6004, 12), QByteArray(12, '\0'));
    }

    void names()
    {
        TestStation station(false);
        // Messages live in the station's bin folder and send copies in bin/Download_NoSave.
        // nameOfPath drops only the folder and .bin and keeps spaces, and isValid accepts Chinese
        // characters, spaces, a dash and a dot.
        QCOMPARE(MessageNames::pathForName(QStringLiteral("Lot")),
                 station.path() + QStringLiteral("/bin/Lot.bin"));
        QCOMPARE(MessageNames::sendCopyPath(QStringLiteral("Lot")),
                 station.path() + QStringLiteral("/bin/Download_NoSave/Lot.bin"));
        QCOMPARE(MessageNames::nameOfPath(QStringLiteral("/x/bin/Lot 1.bin")), QStringLiteral("Lot 1"));
        QVERIFY(MessageNames::isValid(QStringLiteral("批号 Lot-1.a")));
    }
};

QTEST_MAIN(MessageFileTest)
#include "tst_messagefile.moc"
