#pragma once

#include <string>
#include <vector>

// The service interfaces a program links in, and whether each has a provider. Entries are added while
// static objects are built and never removed.
class vqServiceCatalog {
public:
    struct Entry;

    static Entry* Add(const char* name, bool (*isRegistered)());
    // Logs, once per interface, that its defaults answered because no provider is registered.
    static void NoteDefaultAnswer(Entry* entry);
    // The names of the interfaces without a provider right now, sorted.
    static std::vector<std::string> Unregistered();
};
