#pragma once
// The working half of the text imager: images one short text with a working
// field from the pool and keeps its dot columns, one column in from the left.

#include "app/globalstate.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>

class FontConfig;
class FontRenderer;

class Get_Image : public QObject
{
    Q_OBJECT
public:
    enum Result
    {
        Accepted = 0,
        TooLong = -1,
        BitmapBdfFont = -2,
        EmptyText = -3
    };
    static constexpr int kMaxTextLength = 1500;

    Get_Image(FontConfig *config, FontRenderer *renderer, QObject *parent = nullptr);

    // Starts imaging a text; the picture is ready at creat_bmpok.
    int setText(const QString &text);
    // No font fits the box: the picture will be all black.
    void markNoFont();
    // Picture w wide and h high: set dots magenta on black; the right-hand part when the text is wider.
    QImage takeImage(int height, int width) const;

    int columnCount() const { return m_columnCount; }
    bool noFont() const { return m_noFont; }

signals:
    void creat_bmpok();

public slots:
    void refresh_image();

private:
    QPointer<FontConfig> m_config;
    QPointer<FontRenderer> m_renderer;
    FieldPtr m_field; // pending working field
    std::array<uint32_t, 7000> m_columns{};
    int m_columnCount = 0;
    bool m_noFont = false;
};
