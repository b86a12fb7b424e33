#pragma once
// Saving and opening the current message as a message file, the names of
// message files, and the test whether the message has unsaved changes.
// No widgets here: callers show the operator messages.

#include "app/globalstate.h"
#include "files/messagecontent.h"

#include <QString>
#include <functional>

class shapefield;

class MessageFile
{
public:
    enum WriteResult
    {
        Written,
        EmptyMessage,
        WriteFailed
    };
    enum ReadResult
    {
        Read,
        Missing,
        ReadFailed
    };

    // The current message as the writer lays it out. Refreshes the print
    // parameter block first (which clears the three counter values) and
    // puts an encoder remainder above 7 back to 0.
    static MessageContent capture();

    // Writes the current message. The file is written beside the target
    // under a temporary name and replaces the target only once complete, so
    // a failed save never destroys the previous file. An empty field list
    // writes nothing. `why` receives the reason of a failure.
    static WriteResult write(const QString &path, QString *why = nullptr);
    // Writes any content the same safe way (cijtool, tests).
    static bool writeContent(const QString &path, const MessageContent &content, QString *why = nullptr);

    // Replaces the current message with a message file. The whole file is
    // read and checked before anything changes: a file that is missing
    // changes nothing (Missing); a damaged one changes nothing either
    // (ReadFailed: the operator sees "File failed").
    static ReadResult read(const QString &path, QString *why = nullptr);
    // Reads a file into content without touching the current message.
    static ReadResult load(const QString &path, MessageContent &content, QString *why = nullptr);
    // Makes content the current message (what read does after checking).
    static void apply(const MessageContent &content);

    // True when the message equals the saved file of that name: an empty
    // message always, otherwise when the scratch file written now has the
    // same MD5 as "<base>/bin/<name>.bin".
    static bool unchanged(const QString &name);

    // The print settings install the refresh of the print parameter block
    // (all 160 bytes are cleared and the dialog's values stored). Without
    // one only the three counter values are cleared, as the refresh would.
    static void setPrintRefresh(std::function<void(printpara &)> refresh);
    // The first custom date preset, given to date/time fields of files that
    // have no date-string block. Without one the "System Default" preset
    // loaded at start-up is used.
    static void setFirstDatePreset(std::function<CustomDateRecord()> preset);
    // Makes the fields of an opened message (default: makeField()).
    static void setFieldFactory(std::function<FieldPtr()> factory);

    // The persistent members of a field and back.
    static FieldData fieldData(const shapefield &field);
    static void applyFieldData(const FieldData &data, shapefield &field);
};
