// Draws the start-up splash picture: the program's name in printed dots, as a
// CIJ printer would put it on a product. Usage: splashlogo OUT.bmp

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {
// The text in a small 1-bit raster, one pixel per printed dot.
QImage dotRaster(const QString &text, int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    QImage raster(metrics.horizontalAdvance(text) + 2, metrics.height(), QImage::Format_RGB32);
    raster.fill(Qt::black);
    QPainter painter(&raster);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(1, metrics.ascent(), text);
    return raster;
}

void drawDots(QPainter &painter, const QImage &raster, int left, int top, int pitch, const QColor &color)
{
    painter.setBrush(color);
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            if (qRed(raster.pixel(x, y)) > 127)
                painter.drawEllipse(left + x * pitch, top + y * pitch, pitch - 1, pitch - 1);
        }
    }
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 2)
        return 2;

    QImage picture(720, 360, QImage::Format_RGB32);
    picture.fill(QColor(24, 28, 36));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QImage title = dotRaster(QStringLiteral("CIJ"), 22);
    const int pitch = 6;
    drawDots(painter, title, (picture.width() - title.width() * pitch) / 2, 40, pitch, QColor(202, 165, 14));

    QFont caption(QStringLiteral("DejaVu Sans"));
    caption.setPixelSize(26);
    painter.setFont(caption);
    painter.setPen(QColor(230, 230, 230));
    painter.drawText(QRect(0, 40 + title.height() * pitch + 16, picture.width(), 40), Qt::AlignCenter,
                     QStringLiteral("Printer remote control software"));
    painter.end();
    return picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;  // format from the suffix
}
