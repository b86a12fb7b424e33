#pragma once
// Fills a font configuration from the library: the default face on attach,
// or a whole selection from a font setting string
// ("family,style,size,width factor,spacing").

#include <QObject>
#include <QPointer>

class FontConfig;

class FontConfig_set : public QObject
{
    Q_OBJECT
public:
    enum Result
    {
        Applied = 0,
        NotAttached = -1,
        NoFamily = -2,
        NoStyle = -3,
        NoSize = -4,
        BadWidthFactor = -5,
        BadSpacing = -6,
        SizeNotInteger = -7,
    };

    explicit FontConfig_set(QObject *parent = nullptr);

    // Takes the configuration (not owned) and sets it to the first "standard" face.
    void attach(FontConfig *config);
    int apply(const QString &setting);

    FontConfig *config() const { return m_config; }

private:
    QPointer<FontConfig> m_config;
};
