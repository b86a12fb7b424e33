#pragma once
// What start-up prepares for date and time fields once comglobal exists: the
// human-format map and the custom date presets.

void setUpDateCodes();
