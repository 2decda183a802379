#pragma once

#include <string>

// The process-wide cache of network-disk folder ids, kept for the whole run. An entry belongs to one
// disk owner, so that after an account switch no request uses the first user's folder; folder names
// compare without regard to letter case.
class CNDTaskNameID {
public:
    // 0 when the folder is not known.
    static unsigned Find(unsigned zoneId, unsigned parent, const std::string& name);
    // Replaces the id of a known folder, else adds it.
    static void Store(unsigned zoneId, unsigned parent, const std::string& name, unsigned id);

    // A run of the program inside a process that hosts several, each against a platform of its own (the
    // end-to-end tests): the cache starts and ends empty.
    class ScopedRun {
    public:
        ScopedRun();
        ~ScopedRun();
        ScopedRun(const ScopedRun&) = delete;
        ScopedRun& operator=(const ScopedRun&) = delete;
    };
};
