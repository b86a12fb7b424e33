/*
 * Defines the shared overwrite answer, which starts at Ask until set.
 */
#include "files/overwritechoice.h"

std::atomic<int> OverwriteChoice::s_value{OverwriteChoice::Ask};
