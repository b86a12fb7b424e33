/*
 * Reads the three Config keys from the given INI path and passes each member's default as the
 * fallback, so a missing key keeps that default; a non-numeric USA_Flag gives 0 through toInt.
 */
#include "app/mainconfig.h"

#include <QSettings>

MainConfig MainConfig::read(const QString &path)
{
    MainConfig config;
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Config"));
    config.iconDir = settings.value(QStringLiteral("icon_Dir"), config.iconDir).toString();
    config.usaFlag = settings.value(QStringLiteral("USA_Flag"), config.usaFlag).toInt();
    config.fontDir = settings.value(QStringLiteral("font_Dir"), config.fontDir).toString();
    settings.endGroup();
    return config;
}
