#pragma once
// The operator's standing answer to "the file exists in the printer": asked
// per file, or remembered for the rest of one multi-printer download.
// Printer links read it from their own threads, hence the atomic.

#include <atomic>

class OverwriteChoice
{
public:
    enum Value
    {
        Skip = -1,
        Ask = 0,
        Overwrite = 1
    };

    // 0 ask, a positive value overwrite without asking, a negative value skip without asking.
    static int current() { return s_value.load(); }
    static void set(int value) { s_value.store(value); }
    // Called after each multi-printer download.
    static void reset() { s_value.store(Ask); }

private:
    static std::atomic<int> s_value;
};
