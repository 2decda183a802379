/*
 * Keeps the records of the training directory in a cache attached to the login session, searched
 * by id from the oldest entry on.
 */
#include "features/training/records/vqTrainingSession.h"

#include "app/public/vqSessionAttachment.h"
#include "features/training/records/CTrainingInfo.h"
#include "ui/scene/CDraftMng.h"

vqTrainingSession* vqTrainingSession::Current() {
    return GetSessionAttachment<vqTrainingSession>();
}

CTrainingInfo* vqTrainingSession::FindCachedInfo(int id) const {
    for (CTrainingInfo* info : m_cache)
        if (info->id == id)
            return info;
    return nullptr;
}

// The id is not looked up here; call FindCachedInfo first to keep one record per id.
void vqTrainingSession::AddToCache(CTrainingInfo* info) {
    // Room is made before appending, so the limit is not passed.
    if (m_cache.size() >= kMaxCachedRecords)
        m_cache.removeAt(0);
    m_cache.append(info);
}

vqTrainingSession::vqTrainingSession() = default;
vqTrainingSession::~vqTrainingSession() = default;

void vqTrainingSession::ClearCache() {
    m_cache.clear();
}
