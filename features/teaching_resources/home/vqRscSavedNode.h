#pragma once

#include <array>
#include <string>

// The textbook node a resources home remembers for the signed-in user: a section of the user's settings
// with "courseid" and the keys of the levels below it, each named by the ids above ("12.version",
// "12.3.volume", "12.3.4.chapter", "12.3.4.5.section").
class vqRscSavedNode {
public:
    static constexpr int kLevels = 5;
    // Course, book version, volume, unit and section; -1 for none.
    using Ids = std::array<int, kLevels>;

    // The saved node, read up to the first level that is not set; a section or member of another type
    // reads as no node.
    static Ids Read(const std::string& section);
    // Writes each level whose level above is set and saves the settings; false without a section name
    // or a signed-in user.
    static bool Write(const std::string& section, const Ids& ids);
};
