/*
 * Installs the date/time field text and the clock's time of day as the field imaging's dynamic
 * sources.
 */
#include "dynamic/imagingsources.h"

#include "dynamic/clock.h"
#include "dynamic/datecode.h"
#include "editor/fieldimaging.h"

#include <QDateTime>

void installImagingSources()
{
    fieldimaging::DynamicSources sources;
    sources.dateTimeText = [](int index) { return dateTimeFieldText(index); };
    sources.timeOfDay = [] { return QDateTime::fromSecsSinceEpoch(cijclock::now()).time(); };
    fieldimaging::setDynamicSources(sources);
}
