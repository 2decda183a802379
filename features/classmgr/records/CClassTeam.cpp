#include "features/classmgr/records/CClassTeam.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionAttachment.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/vqRecordParse.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "features/classmgr/vqClassMgrScreens.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/common/vqUiClock.h"

#include <cstdint>
#include <string>

namespace {

// The session's group cache: dropped with the session, so the next user starts without it.
struct vqClassTeamCache {
    vqRecordList<CClassTeam> entries;
};

vqClassTeamCache* Cache() {
    return GetSessionAttachment<vqClassTeamCache>();
}

int FindEntry(vqClassTeamCache& cache, int classId, int teacherId) {
    for (size_t i = 0; i < cache.entries.size(); ++i) {
        if (cache.entries[i]->m_nClassId == classId && cache.entries[i]->m_nTeacherId == teacherId)
            return static_cast<int>(i);
    }
    return -1;
}

void* AsEventValue(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

bool CClassTeamInfo::ParseJson(vqJson* json) {
    if (!json)
        return false;
    m_nGroupId = json->getInt("squad_id", 0);
    m_nStatus = json->getInt("status", 0);
    m_strName = json->getString("name", "");
    m_strComment = json->getString("comment", "");
    m_memberIds.clear();
    ForEachObjectIn(json, "squad_members",
                    [this](vqJson* member) { m_memberIds.push_back(member->getInt("user_id", 0)); });
    return !m_strName.empty() && !m_memberIds.empty();
}

CClassTeam::~CClassTeam() {
    vqApp::CancelRequestsOf(this);
}

CClassTeam* CClassTeam::GetOrLoad(int classId) {
    vqClassTeamCache* cache = Cache();
    if (!cache)
        return nullptr;
    const int teacherId = vqClassMgrRights::GetLoginUserId();
    const int found = FindEntry(*cache, classId, teacherId);
    if (found >= 0) {
        CClassTeam* entry = cache->entries[static_cast<size_t>(found)];
        // One network error must not hide the groups for the rest of the run.
        // A load under way answers null like the first question: the asker waits for event 1067.
        if (!entry->m_bLoaded)
            return nullptr;
        if (!entry->m_bLoadFailed || UiSteadyMs() - entry->m_nFailedAtMs < kRetryAfterFailureMs)
            return entry;
        entry->m_bLoaded = false;
        entry->m_bLoadFailed = false;
        entry->Load();
        return nullptr;
    }
    auto* entry = new CClassTeam();
    entry->m_nTeacherId = teacherId;
    entry->m_nClassId = classId;
    cache->entries.push_back(entry);
    entry->release();
    entry->Load();
    return nullptr;
}

bool CClassTeam::Invalidate(int classId) {
    vqClassTeamCache* cache = Cache();
    const int found = cache ? FindEntry(*cache, classId, vqClassMgrRights::GetLoginUserId()) : -1;
    if (found < 0)
        return false;
    cache->entries.erase(static_cast<size_t>(found));
    return true;
}

void CClassTeam::Load() {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client)
        return;
    m_nSession = vqApp::GetSessionCounter();
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
    const std::string url =
        "/platform/classsquad/getclssquadinfos?clsid=" + std::to_string(static_cast<unsigned>(m_nClassId)) +
        "&tchid=" + std::to_string(static_cast<unsigned>(m_nTeacherId)) + "&detail=1";
    client->Request(url.c_str(), this, httpresponse_selector(CClassTeam::OnLoadReply), nullptr);
}

void CClassTeam::OnLoadReply(int status, vqHttpResponse* response, void*) {
    if (m_nSession != vqApp::GetSessionCounter()) {
        GetDialogServices().HideWaitingBox();
        return;
    }
    m_bLoaded = true;
    m_groups.clear();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    m_bLoadFailed = reply == nullptr;
    m_nFailedAtMs = UiSteadyMs();
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ForEachObjectIn(data, "squad_infos", [this](vqJson* element) {
        auto* group = new CClassTeamInfo();
        if (group->ParseJson(element))
            m_groups.push_back(group);
        group->release();
    });
    CGlobalEvent::Fire(vqEvents::kClassGroupsLoaded, AsEventValue(m_nTeacherId), AsEventValue(m_nClassId));
}

bool CClassTeam::OpenGroupManagement() {
    CClassMgrClassInfo* classInfo = CClassMgrClassInfo::createRetained();
    classInfo->m_nGroupTeacherId = m_nTeacherId;
    classInfo->m_nZoneId = m_nClassId;
    vqClassGroupSelection selection;
    selection.classId = m_nClassId;
    selection.teacherId = m_nTeacherId;
    selection.mode = 1;
    cocos2d::CCScene* scene = GetClassMgrScreens().CreateClassGroupScene(selection, classInfo);
    classInfo->release();
    if (!scene)
        return false;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
