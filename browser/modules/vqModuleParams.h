#pragma once

#include <string>

class vqJson;

// What module methods read from a page's params and the answers they build. Absent params read as an
// empty object: every key takes its default.
class vqModuleParams {
public:
    static std::string Text(vqJson* params, const char* key);
    static int Int(vqJson* params, const char* key, int def);
    static bool Bool(vqJson* params, const char* key, bool def);
    // {key: code, "msg": message}; the caller owns it.
    static vqJson* Answer(const char* key, int code, const char* message);
};
