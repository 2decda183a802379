#pragma once

#include "base/vqTextTableCodec.h"
#include "runtime/vqTextTables.h"

#include <string>

namespace runtime_test {

// Installs text tables made from JSON text for one test and removes them after.
class InstalledTables {
public:
    explicit InstalledTables(const char* json) {
        std::string bytes(json);
        vqScrambleTextTable(&bytes);
        vqSetTextTables(vqParseTextTables(bytes));
    }
    ~InstalledTables() { vqSetTextTables(nullptr); }
};

inline constexpr const char* kTables = R"({
  "RscStrings": {"btntxt_ok": "OK", "btntxt_net": "Network", "title": "Title %d"},
  "MsgStrings": {"error_unknown": "unknown", "error_timeout": "timed out", "error_hosttimeout": "no host",
                 "error_logindevicenamennull": "no device name", "hello": "Hello %s, you have %d"}
})";

}  // namespace runtime_test
