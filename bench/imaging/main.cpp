// Field imaging benchmark. Every figure is a ratio against a baseline measured
// in the same run on the same machine:
//  1. composing a 1500-character field in an outline face against rendering
//     the same glyphs with FreeType alone (limit 1.5);
//  2. composing in a bitmap face, in dot columns per second (limit >= 20 million);
//  3. refreshing an unchanged dynamic field against composing it (limit 1 %).

#include "app/globalstate.h"
#include "editor/fieldimaging.h"
#include "editor/fieldpool.h"
#include "fonts/fontconfig.h"
#include "fonts/fontconfig_set.h"
#include "fonts/fontlibrary.h"
#include "fonts/fontrenderer.h"
#include "fonts/textlayout.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// One stdout stream shared by all three figure functions; main flushes it before returning.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Median of several runs, in nanoseconds per call.
double measure(const std::function<void()> &work, int repeats, int rounds = 7)
{
    std::vector<double> samples;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < repeats; ++i)
            work();
        // Each sample is one round's total time divided by `repeats`, giving the average cost per
        // call in that round.
        samples.push_back(double(timer.nsecsElapsed()) / repeats);
    }
    std::sort(samples.begin(), samples.end());
    // With the default 7 rounds, index 7 / 2 = 3 picks the fourth sorted sample; an even count
    // picks the upper of the two middle values.
    return samples[samples.size() / 2];
}

QString sampleText(int length, int variant)
{
    static const QString words =
        QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789 LOT-");
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(words.at((i * 7 + variant) % words.size()));
    return text;
}

// Members are initialised in declaration order, so the config exists before the renderer takes its
// address. The constructor attaches the setter before any apply call.
struct Canvas
{
    FontConfig config{QStringLiteral(":/font")};
    FontRenderer renderer{&config};
    FontConfig_set setter;
    Canvas() { setter.attach(&config); }
};

// 1. Outline face.
void outlineFigures()
{
    const QString setting = QStringLiteral("Liberation Sans,Regular,16,1,1");
    const QString texts[2] = {sampleText(1500, 0), sampleText(1500, 3)};

    // Baseline: FreeType alone loads and renders the 1500 glyphs of the text, monochrome.
    QFile file(QStringLiteral(":/font/LiberationSans-Regular.ttf"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    // FreeType reads the face directly from `bytes`, so the buffer must outlive the face until
    // FT_Done_Face below.
    FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(bytes.constData()), bytes.size(), 0, &face);
    // FreeType takes sizes in 1/64 units, so 16 * 64 at 72 dpi gives 16 pixels per em.
    FT_Set_Char_Size(face, 16 * 64, 16 * 64, 72, 72);
    // Only texts[0] is rendered for the baseline, while the warm composition alternates between
    // two texts of the same length.
    const QVector<uint> codePoints = texts[0].toUcs4();
    const double freetype = measure(
        [&] {
            for (uint cp : codePoints) {
                FT_Load_Char(face, cp, FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT);
                FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
            }
        },
        5);
    // The distinct glyphs once each: what a font change has to render at least.
    QVector<uint> distinct = codePoints;
    std::sort(distinct.begin(), distinct.end());
    // Sort followed by unique leaves each code point once; the count of what remains is printed
    // with the figures.
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const double freetypeDistinct = measure(
        [&] {
            for (uint cp : distinct) {
                FT_Load_Char(face, cp, FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT);
                FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
            }
        },
        20);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    Canvas canvas;
    canvas.setter.apply(setting);
    shapefield field(&canvas.config, &canvas.renderer);
    // `flip` alternates between the two texts so that each call sees a changed text; it keeps
    // counting on into the painted measurement below.
    int flip = 0;
    // The operator edits the text: a new text in the same font setting.
    const double warm = measure(
        [&] {
            canvas.config.setCharacters(texts[flip++ & 1]);
            fieldimaging::imageField(field, canvas.config, canvas.renderer);
        },
        5);
    // A new font setting every time: nothing can come from the glyph cache.
    int size = 0;
    const double cold = measure(
        [&] {
            // `size` alternates between 18 and 16, so consecutive calls always change the setting.
            canvas.setter.apply(QStringLiteral("Liberation Sans,Regular,%1,1,1").arg(size++ & 1 ? 16 : 18));
            canvas.config.setCharacters(texts[0]);
            fieldimaging::imageField(field, canvas.config, canvas.renderer);
        },
        3);
    // Layout alone (the dot columns), without the glyph copy and the preview pictures.
    GlyphSet glyphs = canvas.renderer.glyphSet();
    const double layout = measure([&] { textlayout::outlineLayout(texts[0], glyphs, 1); }, 5);

    // m_width and m_rows are read after the cold runs, so they describe the last composition:
    // texts[0] at size 18.
    out() << "outline face, 1500 characters (" << field.m_width << " columns x " << field.m_rows
          << " rows)\n";
    // Times are nanoseconds per call, so dividing by 1e6 prints milliseconds. Each ratio divides
    // by the FreeType baseline, so 1.5 means half again as slow.
    out() << QStringLiteral("  FreeType alone (baseline)        %1 ms\n").arg(freetype / 1e6, 0, 'f', 3);
    out() << QStringLiteral("  compose, same font setting       %1 ms  ratio %2  (limit 1.5)\n")
                 .arg(warm / 1e6, 0, 'f', 3)
                 .arg(warm / freetype, 0, 'f', 3);
    out() << QStringLiteral("  FreeType, %1 distinct glyphs     %2 ms\n")
                 .arg(distinct.size())
                 .arg(freetypeDistinct / 1e6, 0, 'f', 3);
    out() << QStringLiteral("  compose after a font change      %1 ms  ratio %2  (to distinct glyphs %3)\n")
                 .arg(cold / 1e6, 0, 'f', 3)
                 .arg(cold / freetype, 0, 'f', 3)
                 .arg(cold / freetypeDistinct, 0, 'f', 3);
    out() << QStringLiteral("  dot columns only                 %1 ms  ratio %2\n")
                 .arg(layout / 1e6, 0, 'f', 3)
                 .arg(layout / freetype, 0, 'f', 3);
    const double painted = measure(
        [&] {
            canvas.config.setCharacters(texts[flip++ & 1]);
            fieldimaging::imageField(field, canvas.config, canvas.renderer);
            // Calling image() on both previews adds the cost of producing the preview pictures to
            // each composition.
            field.m_pixmap1.image();
            field.m_pixmap2.image();
        },
        3);
    out() << QStringLiteral("  compose and draw both previews   %1 ms  ratio %2\n")
                 .arg(painted / 1e6, 0, 'f', 3)
                 .arg(painted / freetype, 0, 'f', 3);
}

// 2. Bitmap face.
void bitmapFigures()
{
    Canvas canvas;
    canvas.setter.apply(QStringLiteral("standard,Regular,7x5,1,1"));
    const QString text = sampleText(1000, 1); // 6000 columns: under the cap
    canvas.config.setCharacters(text);
    const GlyphSet glyphs = canvas.renderer.glyphSet();
    shapefield field(&canvas.config, &canvas.renderer);
    // Composing once here sets m_width, the column count that turns every time below into columns
    // per second.
    fieldimaging::imageField(field, canvas.config, canvas.renderer);
    const double columns = double(field.m_width);

    // Baseline: copying the same number of columns out of a ready buffer.
    std::vector<uint32_t> source(size_t(columns), 0x55u);
    std::vector<uint32_t> target;
    const double copy = measure([&] { target.assign(source.begin(), source.end()); }, 200);

    const double layout =
        measure([&] { textlayout::bitmapLayout(text, glyphs, QStringLiteral("standard"), 7, 1, 1); }, 50);
    const double compose = measure([&] { fieldimaging::composeText(field, text); }, 50);
    const double painted = measure(
        [&] {
            fieldimaging::composeText(field, text);
            field.m_pixmap1.image(); // what the canvas' first paint adds
        },
        10);

    out() << "bitmap face, 1000 characters (" << int(columns) << " columns)\n";
    out() << QStringLiteral("  plain column copy (baseline)     %1 M columns/s\n")
                 .arg(columns / copy * 1e3, 0, 'f', 1);
    out() << QStringLiteral("  dot columns (layout)             %1 M columns/s  ratio to copy %2\n")
                 .arg(columns / layout * 1e3, 0, 'f', 1)
                 .arg(copy / layout, 0, 'f', 3);
    out() << QStringLiteral("  compose (field imaging)          %1 M columns/s  (limit >= 20)\n")
                 .arg(columns / compose * 1e3, 0, 'f', 1);
    out() << QStringLiteral("  compose and draw the preview     %1 M columns/s\n")
                 .arg(columns / painted * 1e3, 0, 'f', 1);
}

// 3. Dynamic refresh.
void refreshFigures()
{
    GlobalState &state = globals();
    CounterRecord &counter = state.storeinfo.counterinfo[0];
    // The counter values are written into global state before the field is built. The end value
    // 99999999 has eight digits, matching the "8 characters" in the heading printed below.
    counter.end = 99999999;
    counter.alignment = 'R';
    state.storeinfo.print.current_countNum1 = 4242;
    Canvas canvas;
    canvas.setter.apply(QStringLiteral("standard,Regular,16x12,1,1"));
    QString placeholder;
    // The placeholder holds the 95 printable ASCII characters, codes 32 through 126.
    for (char16_t c = 32; c <= 126; ++c)
        placeholder.append(QChar(c));
    canvas.config.setCharacters(placeholder);
    shapefield field(&canvas.config, &canvas.renderer);
    // Type and index are set after construction and before imageField, so the first composition
    // already sees them.
    field.m_shapetype = shapefield::Counter;
    field.m_index = 1;
    fieldimaging::imageField(field, canvas.config, canvas.renderer);

    // The call with `true` is timed as the compose baseline; the default call on the unchanged
    // field runs 20000 times per round against 200.
    const double compose = measure([&] { fieldimaging::refreshDynamic(field, true); }, 200);
    const double unchanged = measure([&] { fieldimaging::refreshDynamic(field); }, 20000);
    out() << "counter field, 8 characters (" << field.m_width << " columns)\n";
    out() << QStringLiteral("  compose (baseline)               %1 us\n").arg(compose / 1e3, 0, 'f', 2);
    out() << QStringLiteral("  refresh, unchanged               %1 us  ratio %2 %  (limit 1 %)\n")
                 .arg(unchanged / 1e3, 0, 'f', 3)
                 .arg(100.0 * unchanged / compose, 0, 'f', 3);
}

} // namespace

int main(int argc, char *argv[])
{
    // Falls back to the offscreen platform so the benchmark runs without a display, and leaves an
    // explicit QT_QPA_PLATFORM alone. This must happen before QGuiApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Turns off every debug category so debug output does not mix with the figures.
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QGuiApplication application(argc, argv);
    // The font library loads the resource folder once, before any Canvas builds its configuration
    // from the same folder.
    FontLibrary::instance().load(QStringLiteral(":/font"));
    outlineFigures();
    bitmapFigures();
    refreshFigures();
    out().flush();
    return 0;
}
