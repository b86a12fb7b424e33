#pragma once
// The text imager: renders a short text in the standard bitmap font that
// best fits a box and hands it back as a picture (the placeholder picture of
// network data). Created per request and deleted by its caller.

#include <QObject>
#include <QString>

class FontConfig;
class FontConfig_set;
class FontRenderer;
class Get_Image;

class Text_Image : public QObject
{
    Q_OBJECT
public:
    enum Result
    {
        Started = 0,
        NoFont = 1
    };

    explicit Text_Image(const QString &fontDir, QObject *parent = nullptr);
    ~Text_Image() override;

    // The font setting string for a box h dots high and w wide; empty when none fits.
    static QString fontForBox(int height, int width);

    // Images "NETBMP:<number>" for the box. 1: no font fits (call getImage()->markNoFont());
    // a font setting code, or Get_Image's code; 0: the picture arrives with creat_bmpok.
    int makeImage(int height, int width, int number);

    Get_Image *getImage() const { return m_getImage; }
    FontConfig *config() const { return m_config; }
    FontRenderer *renderer() const { return m_renderer; }

signals:
    void creat_bmpok();
    void crete_ero();

public slots:
    void fontreverror();

private:
    FontConfig *m_config;
    FontRenderer *m_renderer;
    FontConfig_set *m_setter;
    Get_Image *m_getImage;
};
