#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// The files an exported page refers to under "images/": each reference gets one safe name that no other
// reference of the page shares, so a hostile reference never leaves the folder and two never overwrite
// each other.
class vqArtShowExportFiles {
public:
    static constexpr const char* kFolder = "images";

    struct Copy {
        std::string reference;
        std::string name;  // under kFolder
    };

    // The page's path of the reference's copy; the reference is listed for copying once.
    std::string PathOf(const std::string& reference);
    const std::vector<Copy>& copies() const { return m_copies; }

private:
    std::map<std::string, std::string> m_names;
    std::set<std::string> m_taken;
    std::vector<Copy> m_copies;
};
