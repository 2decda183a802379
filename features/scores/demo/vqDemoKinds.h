#pragma once

#include <span>
#include <string>

// The kinds of showcase entries an editor can add: the menu text, the id field's hint, and the audience
// level a kind always has (0 when the editor chooses it).
struct vqDemoKind {
    int type;
    const char* menuText;
    const char* idHint;
    int fixedRange;
};

class vqDemoKinds {
public:
    static constexpr int kFirstType = 20;
    static constexpr int kLastType = 27;
    static constexpr int kPersonal = 7;
    static constexpr int kMaxId = 2147483647;

    // The eight kinds in the order "more" lists them.
    static std::span<const vqDemoKind> All();
    // Null for a type outside 20 to 27.
    static const vqDemoKind* Find(int type);
    // Whether the editor picks the audience level of the kind.
    static bool HasRangeChoice(int type);
    // An id typed in the dialog: decimal digits only, from 1 to 2147483647; false otherwise.
    static bool ParseId(const std::string& text, int* id);
};
