/*
 * Reads page params so that a null object yields the same default the getter is handed for a
 * missing key, and builds code-and-message answers on the heap.
 */
#include "browser/modules/vqModuleParams.h"

#include "base/vqJson.h"

std::string vqModuleParams::Text(vqJson* params, const char* key) {
    return params ? params->getString(key, "") : "";
}

int vqModuleParams::Int(vqJson* params, const char* key, int def) {
    return params ? params->getInt(key, def) : def;
}

bool vqModuleParams::Bool(vqJson* params, const char* key, bool def) {
    return params ? params->getBool(key, def) : def;
}

vqJson* vqModuleParams::Answer(const char* key, int code, const char* message) {
    auto* result = new vqJson();
    result->setInt(key, code);
    result->setString("msg", message);
    return result;
}
