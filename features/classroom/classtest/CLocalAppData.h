#pragma once

#include <cstddef>
#include <string>

class vqJson;

// What another screen hands a class-test page before opening it: one value per key in the app's
// "local_<app id>.json" of the signed-in user.
class CLocalAppData {
public:
    // Keys and values larger than this are refused.
    static constexpr size_t kMaxBytes = 64 * 1024;

    // Takes "object" out of request and keeps it under key, or removes the key when request holds none.
    // False when nothing was written (no app or key, too large, the file could not be written).
    static bool Save(int appId, const std::string& key, vqJson& request);
};
