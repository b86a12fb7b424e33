/*
 * Starts a message content with every raw record zeroed byte by byte; the field list and counter
 * block use their own initialisers.
 */
#include "files/messagecontent.h"

#include <cstring>

MessageContent::MessageContent()
{
    std::memset(static_cast<void *>(&storeinfo), 0, sizeof storeinfo);
    std::memset(static_cast<void *>(&usb_autodata), 0, sizeof usb_autodata);
    std::memset(static_cast<void *>(Bcodeall), 0, sizeof Bcodeall);
    std::memset(static_cast<void *>(barcounterinfo), 0, sizeof barcounterinfo);
    std::memset(static_cast<void *>(customdateinfo), 0, sizeof customdateinfo);
    std::memset(static_cast<void *>(excounterinfo), 0, sizeof excounterinfo);
}
