/*
 * Finds the course cache and app id attached to the current session, with a default app id when
 * there is no session.
 */
#include "features/mooc/records/vqMoocSession.h"

#include "app/public/vqSessionAttachment.h"
#include "features/mooc/records/CMoocInfo.h"

vqMoocSession* vqMoocSession::Current() {
    return GetSessionAttachment<vqMoocSession>();
}

int vqMoocSession::CourseAppId() {
    const vqMoocSession* session = Current();
    return session ? session->GetAppId() : kDefaultAppId;
}

CMoocInfo* vqMoocSession::FindCachedInfo(int courseId) const {
    for (CMoocInfo* info : m_cache)
        if (info->id == courseId)
            return info;
    return nullptr;
}

void vqMoocSession::AddToCache(CMoocInfo* info) {
    // Nothing here looks for a record with the same id, so callers search with FindCachedInfo
    // first.
    m_cache.append(info);
}

void vqMoocSession::Reset() {
    m_cache.clear();
    m_appId = kDefaultAppId;
}

void vqMoocSession::SetAppId(int appId) {
    if (appId > 0)
        m_appId = appId;
}
