#pragma once

#include "runtime/vqServiceSlot.h"

#include <memory>

// What the program builds for each login besides its identity: the session's data stores and the
// providers that answer from them. Made when a session begins and destroyed when it ends, so a reply that
// comes for a store of an ended session finds nobody to answer.
class vqSessionParts {
public:
    virtual ~vqSessionParts() = default;
};

// Makes the parts of each new session; the program registers its maker. Without one a session holds no
// parts and whatever providers are registered answer for it.
class vqSessionPartsMaker {
public:
    static constexpr const char* kServiceName = "vqSessionPartsMaker";
    virtual ~vqSessionPartsMaker() = default;

    virtual std::unique_ptr<vqSessionParts> MakeParts() { return nullptr; }
};

inline vqSessionPartsMaker& GetSessionPartsMaker() {
    return vqServiceSlot<vqSessionPartsMaker>::get();
}
