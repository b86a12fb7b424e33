// The bitmap-font descriptors and the outline fonts copied into the set.

#include "fontset.h"
#include "sourcepaths.h"

#include <QFile>

namespace {

// Builds one indented font element from a number and a path relative to the set. The path is
// inserted into the XML as given, without escaping.
QByteArray fontLine(int value, const char *file)
{
    return QByteArray("        <font value=\"") + QByteArray::number(value) + "\">" + file + "</font>\n";
}

}

// Writes two XML descriptors through writeFile, so each is rewritten only when its bytes differ
// from the file on disk.
void FontSet::buildDescriptors()
{
    QByteArray chinese = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<bitfont>\n"
                         "    <name>chinese</name>\n"
                         "    <Regular>\n";
    // Each entry pairs a dot height with its file. Black below has no 12-dot file, and Traditional
    // has only a 16-dot one.
    chinese += fontLine(12, "bitfont/12kt.hzk") + fontLine(16, "bitfont/16kt.dat") + fontLine(24, "bitfont/HZK24KT") +
               fontLine(32, "bitfont/32kt.hzk");
    chinese += "    </Regular>\n    <Song>\n";
    chinese += fontLine(12, "bitfont/12st.hzk") + fontLine(16, "bitfont/HZK16st") + fontLine(24, "bitfont/HZK24ST") +
               fontLine(32, "bitfont/32st.hzk");
    chinese += "    </Song>\n    <Black>\n";
    chinese += fontLine(16, "bitfont/16ht.dat") + fontLine(24, "bitfont/HZK24HT") + fontLine(32, "bitfont/32ht.hzk");
    chinese += "    </Black>\n    <Traditional>\n";
    chinese += fontLine(16, "bitfont/HZK16F");
    chinese += "    </Traditional>\n    <Dyascfont>\n";
    QStringList dynamic = {QStringLiteral("standard"), QStringLiteral("bnmatrix"), QStringLiteral("famatrix"),
                           QStringLiteral("CIJ_Font1"), QStringLiteral("CIJ_Arabic"), QStringLiteral("CIJ_Tower")};
    // The US variant drops CIJ_Font1, leaving five families.
    if (m_options.usa)
        dynamic.removeAll(QStringLiteral("CIJ_Font1"));
    int value = 1;
    for (const QString &family : dynamic) {
        chinese += "        <family value=\"" + QByteArray::number(value) + "\">" + family.toUtf8() + "</family>\n";
        // Values cycle through 1 … 5. With six families the sixth gets 1 again (5 % 5 + 1), while
        // the five US families get 1 to 5.
        value = value % 5 + 1;
    }
    chinese += "    </Dyascfont>\n</bitfont>\n";
    writeFile(QStringLiteral("chinesebit.xml"), chinese);

    QByteArray arabic = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<bitfont>\n"
                        "    <name>CIJ_Arabic_BM</name>\n"
                        "    <Regular>\n";
    const char *const bases[] = {"arab_us/5x6.DOD",   "arab_us/6x7.DOD",   "arab_us/8x9.DOD",
                                 "arab_us/12x12.DOD", "arab_us/16x16.DOD", "arab_us/24x24.DOD"};
    // The Arabic strips are numbered 0 … 5 in the order of bases rather than by dot size.
    for (int i = 0; i < 6; ++i)
        arabic += fontLine(i, bases[i]);
    arabic += "    </Regular>\n</bitfont>\n";
    writeFile(QStringLiteral("arabicbit.xml"), arabic);
}

// Copies outline fonts byte for byte into the set. A source that cannot be opened is reported
// through fail and skipped, so the remaining copies still happen.
void FontSet::copyOutlineFonts()
{
    // Target name in the set, source file.
    QList<QPair<QString, QString>> copies = {
        {QStringLiteral("LiberationSans-Regular.ttf"), sourcepaths::liberation("LiberationSans-Regular.ttf")},
        {QStringLiteral("LiberationSans-Bold.ttf"), sourcepaths::liberation("LiberationSans-Bold.ttf")},
        {QStringLiteral("LiberationSans-Italic.ttf"), sourcepaths::liberation("LiberationSans-Italic.ttf")},
        {QStringLiteral("LiberationSans-BoldItalic.ttf"), sourcepaths::liberation("LiberationSans-BoldItalic.ttf")},
        {QStringLiteral("Lohit-Bengali.ttf"), sourcepaths::lohitBengali()},
    };
    // US sets get the two Tahoma faces; every other set gets the WenQuanYi collection instead.
    if (m_options.usa) {
        copies.append({QStringLiteral("tahoma.ttf"), sourcepaths::wineTahoma("tahoma.ttf")});
        copies.append({QStringLiteral("tahomabd.ttf"), sourcepaths::wineTahoma("tahomabd.ttf")});
    } else {
        // A font collection: the directory scan registers both of its faces.
        copies.append({QStringLiteral("wqy-microhei.ttf"), sourcepaths::wqyMicroHei()});
    }
    for (const auto &[target, source] : copies) {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("cannot read %1").arg(source));
            continue;
        }
        // writeFile leaves the target untouched when it already holds the same bytes.
        writeFile(target, in.readAll());
    }
}
