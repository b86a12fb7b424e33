/*
 * Builds the human-format map, then loads the custom date presets.
 */
#include "dynamic/datecodesetup.h"

#include "dynamic/customdatepresets.h"
#include "dynamic/dateformats.h"

void setUpDateCodes()
{
    dateformats::humanFormatMap();
    customdatepresets::load();
}
