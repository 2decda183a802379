#pragma once

#include "engine/core/CCObject.h"

#include <vector>

// One student of a check row and the flag bits the row keeps for them.
class vqHWUserFlag : public cocos2d::CCObject {
public:
    static vqHWUserFlag* create(int uid, int flags);

    int uid = 0;
    int flags = 0;
};

// The students of a row, in the order they were first flagged, one entry per uid.
class vqHWUserFlags {
public:
    vqHWUserFlags() = default;
    vqHWUserFlags(const vqHWUserFlags&) = delete;
    vqHWUserFlags& operator=(const vqHWUserFlags&) = delete;
    ~vqHWUserFlags();

    // Adds bits to the uid's entry, appending one for a uid not seen before.
    void Add(int uid, int bits);
    // Null out of range.
    vqHWUserFlag* At(int index) const;
    int Count() const { return static_cast<int>(entries.size()); }

private:
    std::vector<vqHWUserFlag*> entries;  // retained
};
