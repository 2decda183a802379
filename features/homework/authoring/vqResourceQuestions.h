#pragma once

namespace cocos2d {
class CCArray;
}
class vqSelectedRsc;

// The questions of a homework resource chosen in the teaching-resource library, as question objects that
// name the resource and their index in it. What the resource holds is outside content: none of its local
// paths is shown or uploaded.
class vqResourceQuestions {
public:
    // A resource's questions beyond this many are not imported.
    static constexpr int kMaxImported = 1000;

    // Appends the resource's importable questions to out; false when its content is not JSON.
    static bool Import(const vqSelectedRsc& record, cocos2d::CCArray* out);
};
