/*
 * Each call opens appconfig.ini in the base directory as an INI file, reads or writes one key
 * inside the named group, and then drops the handle, so no settings object outlives a call.
 */
#include "app/appsettings.h"

#include "app/basedir.h"

#include <QSettings>

QVariant readSetting(const QString &group, const QString &key, const QVariant &defaultValue)
{
    QSettings settings(basedir::appConfigFile(), QSettings::IniFormat);
    settings.beginGroup(group);
    return settings.value(key, defaultValue);
}

void writeSetting(const QString &group, const QString &key, const QVariant &value)
{
    QSettings settings(basedir::appConfigFile(), QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
}
