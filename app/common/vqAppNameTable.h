#pragma once

#include <string>

// The fixed table of the short names that internal URIs use for apps, with their ids and which apps
// charge fees. Names compare ignoring case; the first matching row wins.
class vqAppNameTable {
public:
    // The name of the id; null when the id is not in the table.
    static const char* NameOf(int appId);
    // The id of the name; 0 when absent.
    static int IdOf(const char* name);
    // The name, or "AppID:<id>" when the table has none.
    static std::string LabelOf(int appId);
    // False for ids not in the table.
    static bool IsFee(int appId);
};
