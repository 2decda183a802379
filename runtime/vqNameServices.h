#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCObject;
}

// The answer to one name request: status 200 when the server named the id, else 400.
typedef void (cocos2d::CCObject::*SEL_vqNameFetched)(int status, cocos2d::CCObject* userData);
#define namefetched_selector(_SELECTOR) (SEL_vqNameFetched)(&_SELECTOR)
// What a list of ids hears: -1 names are on their way, an id whose request was answered, 0 all done.
typedef void (cocos2d::CCObject::*SEL_vqListNames)(int value);
#define listnames_selector(_SELECTOR) (SEL_vqListNames)(&_SELECTOR)

// Turns user and group ids into the texts to show and fetches the names the client does not know yet.
// The application core registers the provider at start-up; until then every name is empty and nothing is
// fetched. UI thread only.
class vqNameServices {
public:
    static constexpr const char* kServiceName = "vqNameServices";
    virtual ~vqNameServices() = default;

    // Never touches the network. outStale (may be null) is set when the name should be fetched again.
    virtual std::string GetDisplayName(int /*id*/, bool /*isGroup*/, bool /*useFallback*/, bool* outStale) {
        if (outStale)
            *outStale = false;
        return std::string();
    }
    // When the user store last changed the user's profile ("update_time"); 0 when it holds no row.
    virtual int64_t GetUserUpdateTime(int /*id*/) { return 0; }
    // The label of a grade or grade group; "" when the number is not a grade.
    virtual std::string GetGradeName(int /*grade*/) { return std::string(); }
    // The user's VIP kinds in badge order (the signed-in user's from the own record, else from the user
    // store). outStale (may be null) is set when that information should be fetched again.
    virtual void GetUserVipKinds(int /*userId*/, std::vector<int>* kinds, bool* outStale) {
        kinds->clear();
        if (outStale)
            *outStale = false;
    }
    // Reads the stored name again at its next use, as after a rename written to the user store here.
    virtual void ForgetName(int /*id*/, bool /*isGroup*/) {}
    // True (once) when the user store marked the user's profile as changed; the mark is taken away.
    virtual bool TakeUserUpdateMark(int /*userId*/) { return false; }
    // Queues one name request; target is held until the answer, userData is not.
    virtual void FetchIdInfo(int /*id*/, bool /*isGroup*/, cocos2d::CCObject* /*target*/,
                             SEL_vqNameFetched /*callback*/, cocos2d::CCObject* /*userData*/) {}
    // Fetches the missing and stale names of a list; the list hears -1 or 0 at once and, while it is held
    // by someone else, each answered id and a final 0. False only when nothing could be queued.
    virtual bool FetchNamesForList(const std::vector<int>& /*ids*/, bool /*isGroup*/,
                                   cocos2d::CCObject* /*list*/, SEL_vqListNames /*callback*/) {
        return true;
    }
};

inline vqNameServices& GetNameServices() {
    return vqServiceSlot<vqNameServices>::get();
}
