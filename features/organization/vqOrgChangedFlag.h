#pragma once

#include <memory>

// A screen's "something changed here" flag, shared by the screen that reads it and the screens it opened,
// which set it. A reply that comes after the reader closed still sets a flag that exists, and nobody
// reads it.
using vqOrgChangedFlag = std::shared_ptr<bool>;

inline vqOrgChangedFlag MakeChangedFlag() {
    return std::make_shared<bool>(false);
}

// Sets the flag when there is one.
inline void MarkChanged(const vqOrgChangedFlag& flag) {
    if (flag)
        *flag = true;
}

// Whether the flag was set, clearing it.
inline bool TakeChanged(const vqOrgChangedFlag& flag) {
    const bool set = flag && *flag;
    if (flag)
        *flag = false;
    return set;
}
