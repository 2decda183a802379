#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// The prompt that asks a user without a class (or a parent whose child has none, or who has no child)
// to join or bind one. Shown five times, then at most once every two days; the count and the time of
// the last prompt are kept in the user's settings document.
class vqNoClassPrompt {
public:
    static constexpr int64_t kQuietSeconds = 172800;
    static constexpr int kShownTimes = 5;
    // Kinds, which decide what the join button opens.
    enum Kind { kTeacherInSchool = 1, kStudent = 3, kChildWithoutClass = 4, kNoChild = 5, kTeacherAlone = 6 };

    struct Child {
        std::string name;
        int classId = 0;
    };
    struct Facts {
        int role = 0;
        bool hasClass = false;
        int schoolId = 0;
        std::vector<Child> children;
    };
    struct Choice {
        std::string text;
        int kind = 0;
        bool parentButtons = false;
    };

    // The prompt the user's situation calls for; false when none.
    static bool Choose(const Facts& facts, Choice* out);
    // Whether the rationing lets a prompt show now; reads the last time into *lastShown when it is 0.
    static bool IsDue(vqJson* settings, int64_t* lastShown, int64_t now);
    // Counts one prompt shown now.
    static void Record(vqJson* settings, int64_t* lastShown, int64_t now);
};
