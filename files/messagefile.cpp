/*
 * Moves a message between the global editor state and a file. capture copies the globals into a
 * MessageContent, and writeContent encodes it through MessageFileFormat into a QSaveFile. load
 * decodes a file into a content, and apply replaces the globals with it only after decoding
 * succeeded. Three hooks are kept in function-local statics: the print-counter refresh, the first
 * date preset and the field factory. Each is empty until set, and each empty one has a fallback.
 * unchanged compares the open message with a saved file by writing a scratch copy and comparing
 * MD5 digests.
 */
#include "files/messagefile.h"

#include "app/basedir.h"
#include "app/recordtext.h"
#include "dynamic/customdatepresets.h"
#include "editor/fieldpool.h"
#include "editor/shapefield.h"
#include "files/messagefileformat.h"
#include "files/messagenames.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>
#include <cstring>

namespace {

// Function-local statics are built on first use, so the hooks exist before any setter runs.
std::function<void(printpara &)> &printRefresh()
{
    static std::function<void(printpara &)> refresh;
    return refresh;
}

std::function<CustomDateRecord()> &datePreset()
{
    static std::function<CustomDateRecord()> preset;
    return preset;
}

std::function<FieldPtr()> &fieldFactory()
{
    static std::function<FieldPtr()> factory;
    return factory;
}

// Fallback date record when no preset hook is set: the system-default preset.
CustomDateRecord firstPreset()
{
    return customdatepresets::presets().preset[CustomDatePresets::kSystemDefault];
}

// The 95 printable ASCII characters, the placeholder text of dynamic fields.
QString printableAscii()
{
    QString text;
    for (char c = ' '; c <= '~'; ++c)
        text += QLatin1Char(c);
    return text;
}

// Only these kinds keep their typed characters in the file; the rest get the placeholder when
// read.
bool storesCharacters(int kind)
{
    return kind == shapefield::Text || kind == shapefield::Bitmap || kind == shapefield::Barcode;
}

// Both arrays share N, so the byte copy is exactly one array long.
template <typename T, std::size_t N> void copyRecords(T (&target)[N], const T (&source)[N])
{
    std::memcpy(static_cast<void *>(target), source, sizeof target);
}

} // namespace

// m_fontPath is not carried; only the file name, family and style of the font are.
FieldData MessageFile::fieldData(const shapefield &field)
{
    FieldData data;
    data.fontFile = field.m_fontFileName;
    data.fontFamily = field.m_fontFamily;
    data.fontStyle = field.m_fontStyle;
    data.faceIndex = field.m_faceIndex;
    data.fontSize = field.m_size;
    data.x = field.m_x;
    data.y = field.m_y;
    data.charSpacing = field.m_charSpacing;
    data.widthFactor = field.m_widthFactor;
    data.characters = field.m_characters;
    data.bitmapFont = field.m_bitmapFont;
    data.fontListPosition = field.m_fontListPosition;
    data.shapetype = field.m_shapetype;
    data.index = field.m_index;
    data.lastValue = field.m_lastValue;
    data.text = field.m_text;
    // Images of other kinds stay out of the file.
    if (field.m_shapetype == shapefield::Bitmap || field.m_shapetype == shapefield::Barcode)
        data.picture = field.m_image;
    return data;
}

void MessageFile::applyFieldData(const FieldData &data, shapefield &field)
{
    field.m_fontFileName = data.fontFile;
    field.m_fontFamily = data.fontFamily;
    field.m_fontStyle = data.fontStyle;
    field.m_faceIndex = data.faceIndex;
    field.m_size = data.fontSize;
    field.m_charSpacing = data.charSpacing;
    field.m_widthFactor = data.widthFactor;
    // Dynamic fields compose their own text; their placeholder is the printable set.
    field.m_characters = storesCharacters(data.shapetype) ? data.characters : printableAscii();
    field.m_bitmapFont = data.bitmapFont;
    field.m_fontListPosition = data.fontListPosition;
    field.m_shapetype = data.shapetype;
    field.m_index = data.index;
    // setPosition takes the stored position as is, with no clamping.
    field.setPosition(data.x, data.y);
    // Only the user-data label is taken over; the last text and value of
    // dynamic fields start fresh so that imaging composes them again.
    if (data.shapetype == shapefield::Text && data.index == 1) field.m_text = data.text;
    if (data.shapetype == shapefield::Bitmap || data.shapetype == shapefield::Barcode)
        field.m_image = data.picture;
    // Reads the barcode text from the global barcode records, so apply copies those records before
    // it builds fields.
    if (data.shapetype == shapefield::Barcode && data.index >= 0 && data.index < kBarcodeCount)
        field.m_barcodeText = readRecordText(globals().Bcodeall[data.index].editorText);
}

MessageContent MessageFile::capture()
{
    GlobalState &state = globals();
    printpara &print = state.storeinfo.print;
    // The hook writes the live counters into the global record before it is copied; without it the
    // three counts go out as 0.
    if (printRefresh()) {
        printRefresh()(print);
    } else {
        print.current_countNum1 = 0;
        print.current_countNum2 = 0;
        print.product_countNum = 0;
    }

    MessageContent content;
    content.storeinfo = state.storeinfo;
    content.usb_autodata = state.usb_autodata;
    // The record goes out as it stood; the divider block counts the remainder as 0 already.
    if ((print.encoder_rem & 0xFF) > 7) print.encoder_rem = 0;
    content.counterBlock[0] = int32_t(print.current_countNum1);
    content.counterBlock[1] = int32_t(print.current_countNum2);
    content.counterBlock[2] = 0;
    {
        // The field list is copied under its mutex, in list order, bottom to top.
        QMutexLocker lock(&state.fieldMutex);
        content.fields.reserve(state.fieldList.size());
        for (const FieldPtr &field : state.fieldList)
            content.fields.append(fieldData(*field));
    }
    copyRecords(content.Bcodeall, state.Bcodeall);
    copyRecords(content.barcounterinfo, state.barcounterinfo);
    copyRecords(content.customdateinfo, state.customdateinfo);
    copyRecords(content.excounterinfo, state.excounterinfo);
    return content;
}

bool MessageFile::writeContent(const QString &path, const MessageContent &content, QString *why)
{
    const QByteArray bytes = MessageFileFormat::encode(content);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (why) *why = file.errorString();
        return false;
    }
    qDebug() << "filename=" << path;
    return true;
}

MessageFile::WriteResult MessageFile::write(const QString &path, QString *why)
{
    // An empty message writes nothing.
    if (globals().fieldList.isEmpty()) return EmptyMessage;
    return writeContent(path, capture(), why) ? Written : WriteFailed;
}

MessageFile::ReadResult MessageFile::load(const QString &path, MessageContent &content, QString *why)
{
    QFile file(path);
    // Anything that is not a regular file, a directory included, counts as Missing.
    if (!QFileInfo(path).isFile()) return Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        if (why) *why = file.errorString();
        return ReadFailed;
    }
    // Ordinary messages are read whole; a very large file is mapped instead,
    // so that its size never turns into an allocation.
    constexpr qint64 kReadWhole = 16 * 1024 * 1024;
    QString problem;
    const qint64 size = file.size();
    // Mapping is tried only above 16 MiB; a large file that cannot be mapped is refused rather
    // than read whole.
    uchar *mapped = size > kReadWhole ? file.map(0, size) : nullptr;
    if (mapped) {
        problem = MessageFileFormat::decode(reinterpret_cast<const char *>(mapped), size, content);
        file.unmap(mapped);
    } else if (size <= kReadWhole) {
        problem = MessageFileFormat::decode(file.readAll(), content);
    } else {
        problem = QStringLiteral("cannot map %1 bytes").arg(size);
    }
    if (!problem.isEmpty()) {
        if (why) *why = problem;
        qDebug() << "message file refused:" << path << problem;
        return ReadFailed;
    }
    return Read;
}

MessageFile::ReadResult MessageFile::read(const QString &path, QString *why)
{
    // Decoding goes into a fresh content that is applied only on Read, so a refused file leaves
    // the open message untouched.
    auto content = std::make_unique<MessageContent>();
    const ReadResult result = load(path, *content, why);
    if (result == Read) apply(*content);
    return result;
}

void MessageFile::apply(const MessageContent &content)
{
    GlobalState &state = globals();
    // The first 50 bytes of the last file name are cleared.
    std::memset(state.systeminfo.lastfilename, 0, 50);
    // The product count survives clearMessage and the record copied from the file.
    const uint32_t productCount = state.storeinfo.print.product_countNum;
    state.clearMessage();

    state.storeinfo = content.storeinfo;
    printpara &print = state.storeinfo.print;
    print.current_countNum1 = uint32_t(content.counterBlock[0]);
    print.current_countNum2 = uint32_t(content.counterBlock[1]);
    // A counter that does not recall its value starts from the current value of its record.
    const int counters = state.storeinfo.counternum;
    // Counter 1 is checked when one or two counters are in use, counter 2 only with two.
    if ((counters == 1 || counters == 2) && state.storeinfo.counterinfo[0].recall == 0)
        print.current_countNum1 = uint32_t(state.storeinfo.counterinfo[0].current);
    if (counters == 2 && state.storeinfo.counterinfo[1].recall == 0)
        print.current_countNum2 = uint32_t(state.storeinfo.counterinfo[1].current);
    print.product_countNum = productCount;

    state.usb_autodata = content.usb_autodata;
    copyRecords(state.Bcodeall, content.Bcodeall);
    copyRecords(state.barcounterinfo, content.barcounterinfo);
    // Files without date strings leave the current date records where they are; date fields then
    // get a preset below.
    if (content.hasDateStrings) copyRecords(state.customdateinfo, content.customdateinfo);
    copyRecords(state.excounterinfo, content.excounterinfo);

    bool counterUsed[kCounterBlockCount] = {};
    QList<FieldPtr> fields;
    for (const FieldData &data : content.fields) {
        FieldPtr field = fieldFactory() ? fieldFactory()() : makeField();
        applyFieldData(data, *field);
        // Extended counters are indexed from 1: index 3 marks slot 2. Indices 1 and 2 mark
        // nothing, and slots 0 and 1 are never cleared below.
        if (data.shapetype == shapefield::Counter && data.index > 2 && data.index <= kCounterBlockCount)
            counterUsed[data.index - 1] = true;
        if (data.shapetype == shapefield::DateTime && !content.hasDateStrings && data.index >= 0 &&
            data.index < kCustomDateCount)
            state.customdateinfo[data.index] = datePreset() ? datePreset()() : firstPreset();
        fields.append(field);
    }
    for (int i = 2; i < kCounterBlockCount; ++i) {
        // Slots from 2 on that no counter field uses are marked not in use.
        if (!counterUsed[i]) state.excounterinfo[i].inUse = 0;
    }
    // Fields are built outside the lock, and the list is swapped in under it at the end.
    QMutexLocker lock(&state.fieldMutex);
    state.fieldList = fields;
}

bool MessageFile::unchanged(const QString &name)
{
    // With no fields there is nothing to lose, so the message counts as unchanged.
    if (globals().fieldList.isEmpty()) return true;
    const QString scratch = MessageNames::scratchPath();
    QDir().mkpath(basedir::scratchFolder());
    QFile::remove(scratch);
    // Writing the scratch copy runs capture, with its print refresh and its reset of encoder_rem.
    if (write(scratch) != Written) return false;
    auto md5 = [](const QString &path) {
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Md5);
        // A file that cannot be read gives an empty digest, which never counts as a match.
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return QByteArray();
        return hash.result();
    };
    const QByteArray scratchDigest = md5(scratch);
    qDebug() << "ba===" << scratchDigest.toHex();
    // No name, or no saved file under it, counts as changed.
    if (name.isEmpty() || !QFileInfo::exists(MessageNames::pathForName(name))) return false;
    const QByteArray savedDigest = md5(MessageNames::pathForName(name));
    qDebug() << "Localba===" << savedDigest.toHex();
    return !scratchDigest.isEmpty() && scratchDigest == savedDigest;
}

void MessageFile::setPrintRefresh(std::function<void(printpara &)> refresh)
{
    // Setting an empty function brings back the fallback that zeroes the counters.
    printRefresh() = std::move(refresh);
}

void MessageFile::setFirstDatePreset(std::function<CustomDateRecord()> preset)
{
    // An empty function brings back the system-default preset.
    datePreset() = std::move(preset);
}

void MessageFile::setFieldFactory(std::function<FieldPtr()> factory)
{
    // An empty function brings back makeField.
    fieldFactory() = std::move(factory);
}
