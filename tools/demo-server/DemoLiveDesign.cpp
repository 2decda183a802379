/*
 * Maps a design's name to its enum value and stores the matching version number in the live
 * lessons' app row.
 */
#include "tools/demo-server/DemoLiveDesign.h"

#include <cstdint>

namespace demo {

// For an unknown name *out keeps its former value, so the result must be checked first.
bool DemoLiveDesign::Parse(const std::string& name, Design* out) {
    if (name == "first")
        *out = Design::First;
    else if (name == "second")
        *out = Design::Second;
    else
        return false;
    return true;
}

bool DemoLiveDesign::Apply(DemoDatabase& db, Design design) {
    const int64_t version = design == Design::First ? kFirstDesignVersion : kSecondDesignVersion;
    return db.run("UPDATE apps SET version = ? WHERE id = ?", {version, int64_t{kLiveApp}});
}

}  // namespace demo
