#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <string>

namespace demo {

// Which design of the live lessons the client opens: the first below version 100 of the live lessons'
// app entry, the second (as seeded) from 100 on. The server sets it at every start, so a database left
// with one choice does not carry it into a start that asked for the other, or for none.
class DemoLiveDesign {
public:
    enum class Design { First, Second };
    static constexpr int kLiveApp = 1068;
    static constexpr int kFirstDesignVersion = 99;
    static constexpr int kSecondDesignVersion = 100;
    // "first" or "second"; false for any other name.
    static bool Parse(const std::string& name, Design* out);
    static bool Apply(DemoDatabase& db, Design design);
};

}  // namespace demo
