#pragma once

#include "engine/core/CCRetained.h"

class CMoocInfo;

// What the online courses keep for one login: the course cache, through which every list and screen
// shares one record per course, and the course app id a launch chose. Both go with the session, so no
// user's bought, favourite or progress flags reach the next user.
class vqMoocSession {
public:
    static constexpr int kDefaultAppId = 1155;

    // The signed-in session's; null while nobody is signed in.
    static vqMoocSession* Current();
    // The course app id of the signed-in session; the default without one.
    static int CourseAppId();

    // The first cached record of that id, or null.
    CMoocInfo* FindCachedInfo(int courseId) const;
    void AddToCache(CMoocInfo* info);
    size_t CacheSize() const { return m_cache.size(); }
    // The top-level home closed: the cache empties and the app id is the default again.
    void Reset();

    int GetAppId() const { return m_appId; }
    // Only a positive id is taken.
    void SetAppId(int appId);

private:
    cocos2d::CCRetainedList<CMoocInfo> m_cache;
    int m_appId = kDefaultAppId;
};
