/*
 * Declares FontConfig, a QObject whose font selection is exposed as Qt properties tied to the
 * setters and notify signals. The file location, face, size, sample characters and rendering
 * options are properties; hinting, bitmap flag, fixed size and face position are plain accessors
 * outside the property system and have no signals. renderMissing and antialiased share
 * renderingOptionsChanged, and size and charWidthx share sizeChanged, so a listener cannot tell
 * which of the pair changed and rebuilds for either.
 */
#pragma once
// One complete font selection. Every change that needs the glyphs rebuilt is
// announced by a signal; the renderer listens, the font panel and the imaging write.

#include <QObject>
#include <QString>

class FontConfig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath)
    Q_PROPERTY(QString filename READ filename WRITE setFilename NOTIFY fileChanged)
    Q_PROPERTY(QString family READ family WRITE setFamily)
    Q_PROPERTY(QString style READ style WRITE setStyle)
    Q_PROPERTY(int faceIndex READ faceIndex WRITE setFaceIndex NOTIFY faceIndexChanged)
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QString characters READ characters WRITE setCharacters NOTIFY charactersChanged)
    Q_PROPERTY(bool renderMissing READ renderMissing WRITE setRenderMissing NOTIFY renderingOptionsChanged)
    Q_PROPERTY(bool antialiased READ antialiased WRITE setAntialiased NOTIFY renderingOptionsChanged)
    Q_PROPERTY(int charSpacing READ charSpacing WRITE setCharSpacing NOTIFY spacingChanged)
    Q_PROPERTY(double charWidthx READ charWidthx WRITE setCharWidthx NOTIFY sizeChanged)

public:
    // Explicit values, so the numbers stay fixed if the enum is stored or compared as an integer.
    enum HintingMethod
    {
        HintingDisable = 0,
        HintingDefault = 1,
        HintingForceFreetypeAuto = 2,
        HintingDisableFreetypeAuto = 3,
    };
    Q_ENUM(HintingMethod)

    // Outline sizes are given in dots at this resolution.
    static constexpr int kDpi = 72;

    explicit FontConfig(const QString &path, QObject *parent = nullptr);

    QString path() const { return m_path; }
    QString filename() const { return m_filename; }
    QString family() const { return m_family; }
    QString style() const { return m_style; }
    int faceIndex() const { return m_faceIndex; }
    int size() const { return m_size; }
    QString characters() const { return m_characters; }
    bool renderMissing() const { return m_renderMissing; }
    bool antialiased() const { return m_antialiased; }
    int charSpacing() const { return m_charSpacing; }
    double charWidthx() const { return m_charWidthx; }

    HintingMethod hintingMethod() const { return m_hinting; }
    bool bitmapFont() const { return m_bitmapFont; }
    int fixedWidth() const { return m_fixedWidth; }
    int fixedHeight() const { return m_fixedHeight; }
    int facePosition() const { return m_facePosition; }
    // path joined with filename
    QString filePath() const;

    void setPath(const QString &path);
    void setFilename(const QString &filename);
    void setFamily(const QString &family);
    void setStyle(const QString &style);
    void setFaceIndex(int index);
    void setSize(int size);
    void setCharacters(const QString &characters);
    void setRenderMissing(bool render);
    void setAntialiased(bool antialiased);
    void setCharSpacing(int spacing);
    void setCharWidthx(double factor);
    void setHintingMethod(HintingMethod method);
    void setBitmapFont(bool bitmap);
    void setFixedSize(int width, int height);
    void setFacePosition(int position);

signals:
    void nameChanged(); // declared for completeness; nothing emits it
    void fileChanged();
    void faceIndexChanged();
    void sizeChanged();
    void charactersChanged();
    void renderingOptionsChanged();
    void spacingChanged();

private:
    QString m_path;
    QString m_filename;
    QString m_family;
    QString m_style;
    // Size and face index stay 0 until set, and setFilename or a new face index puts them back to
    // 0.
    int m_faceIndex = 0;
    int m_size = 0;
    QString m_characters;
    bool m_renderMissing = false;
    bool m_antialiased = true;
    // One dot of spacing and a width factor of 1.0 until changed.
    int m_charSpacing = 1;
    double m_charWidthx = 1.0;

    // Used when no hinting method has been chosen.
    HintingMethod m_hinting = HintingDisableFreetypeAuto;
    bool m_bitmapFont = false;
    // Both 0 until setFixedSize is called; only bitmap faces set them.
    int m_fixedWidth = 0;
    int m_fixedHeight = 0;
    int m_facePosition = 0;
};
