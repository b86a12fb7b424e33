#pragma once
// Hands the field imaging what it needs from this side: the evaluated text of
// a date/time field and the station's time of day. Called once by each
// program before fields are imaged.

void installImagingSources();
