// The group (squad) requests of a class record.
#include "base/vqHttpParams.h"
#include "features/classmgr/records/CClassGroupInfo.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassTeam.h"
#include "features/classmgr/records/vqRecordParse.h"

namespace {

// The group requests send the class's m_nZoneId as "clsid", not as "zone_id" like the member
// requests.
vqHttpParams ClassField(int zoneId) {
    vqHttpParams params;
    params.addUInt("clsid", static_cast<unsigned>(zoneId));
    return params;
}

}  // namespace

void CClassMgrClassInfo::RequestSquadCount(const vqClassMgrCaller& caller) {
    vqHttpParams params = ClassField(m_nZoneId);
    Post("/platform/classsquad/geteachersquadcnt", params,
         httpresponse_selector(CClassMgrClassInfo::OnSquadCountReply), caller);
}

void CClassMgrClassInfo::OnSquadCountReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A failed reply keeps the earlier count. A good one without "squad_cnt" sets it to 0.
    if (data)
        m_nGroupCount = data->getInt("squad_cnt", 0);
    Finish(userData, data ? kStatusOk : kStatusFailed);
}

void CClassMgrClassInfo::RequestSquadList(const vqClassMgrCaller& caller) {
    vqHttpParams params = ClassField(m_nZoneId);
    // Asking for the teacher id also stores the login id in m_nGroupTeacherId when none was set,
    // so set the field before this call to list another teacher's groups.
    params.addInt("tchid", GetGroupTeacherId());
    Post("/platform/classsquad/getclssquadinfos", params,
         httpresponse_selector(CClassMgrClassInfo::OnSquadListReply), caller);
}

// A failed list keeps the groups read before: it does not stand for a class without groups.
void CClassMgrClassInfo::OnSquadListReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (data) {
        m_groups.clear();
        ForEachObjectIn(data, "squad_infos", [this](vqJson* element) {
            // Groups with a status other than 0 are left out. A missing status reads as 0, so such
            // a group is kept.
            if (element->getInt("status", 0) != 0)
                return;
            if (CClassGroupInfo* group = CClassGroupInfo::create(element))
                m_groups.push_back(group);
        });
        // Counts the groups kept: three entries of which one has status 1 give 2, whatever
        // RequestSquadCount stored before.
        m_nGroupCount = static_cast<int>(m_groups.size());
    }
    Finish(userData, data ? kStatusOk : kStatusFailed);
}

void CClassMgrClassInfo::RequestCreateSquad(const std::string& name, const vqClassMgrCaller& caller) {
    // Dropped when sending, not on the reply, so the cached entry is gone even if the creation
    // fails later.
    CClassTeam::Invalidate(m_nZoneId);
    vqHttpParams params = ClassField(m_nZoneId);
    params.add("name", name.c_str());
    Post("/platform/classsquad/createsquad", params,
         httpresponse_selector(CClassMgrClassInfo::OnCreateSquadReply), caller);
}

void CClassMgrClassInfo::OnCreateSquadReply(int status, vqHttpResponse* response, void* userData) {
    // Made once and reused for later creations. The reference from new belongs to this record
    // until Clear or the destructor gives it back.
    if (!m_pNewGroup) {
        m_pNewGroup = new CClassGroupInfo();
    }
    // Reset before the reply is looked at, because the object may still hold the group of an
    // earlier creation. The pointer is set after a failed reply too, so only the status tells
    // whether the creation worked.
    m_pNewGroup->ResetAsNew();
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (vqJson* info = data ? data->getObject("squad_info", false) : nullptr)
        m_pNewGroup->ParseJson(info);
    // Success hangs on "data" alone: without "squad_info" the group stays as ResetAsNew left it,
    // and the caller still hears kStatusOk.
    Finish(userData, data ? kStatusOk : kStatusFailed);
}

// The common end of the four changes to existing groups. Their fields name groups by id and carry
// no class id; the class is needed here only to drop its cache entry.
void CClassMgrClassInfo::PostSquadChange(const char* path, vqHttpParams& params,
                                         const vqClassMgrCaller& caller) {
    CClassTeam::Invalidate(m_nZoneId);
    Post(path, params, httpresponse_selector(CClassMgrClassInfo::OnSquadChangeReply), caller);
}

void CClassMgrClassInfo::RequestAddSquadMembers(int groupId, const std::vector<int>& pupilIds,
                                                const vqClassMgrCaller& caller) {
    vqHttpParams params;
    params.addInt("sqdid", groupId);
    // The ids travel as one text field: pupils 7 and 9 become "[7,9]". An empty list is sent as
    // "[]" and not held back.
    params.add("stuseq", IdListText(pupilIds).c_str());
    PostSquadChange("/platform/classsquad/addsquadmembers", params, caller);
}

void CClassMgrClassInfo::RequestRemoveSquadMembers(int groupId, const std::vector<int>& pupilIds,
                                                   const vqClassMgrCaller& caller) {
    vqHttpParams params;
    params.addInt("sqdid", groupId);
    params.add("stuseq", IdListText(pupilIds).c_str());
    PostSquadChange("/platform/classsquad/delsquadmembers", params, caller);
}

void CClassMgrClassInfo::RequestRenameSquad(int groupId, const std::string& name,
                                            const vqClassMgrCaller& caller) {
    vqHttpParams params;
    params.addInt("sqdid", groupId);
    params.add("name", name.c_str());
    PostSquadChange("/platform/classsquad/setsquadname", params, caller);
}

void CClassMgrClassInfo::RequestDeleteSquads(const std::vector<int>& groupIds,
                                             const vqClassMgrCaller& caller) {
    vqHttpParams params;
    // Takes a list, so several groups go with one request and one reply.
    params.add("sqdids", IdListText(groupIds).c_str());
    PostSquadChange("/platform/classsquad/delsquad", params, caller);
}

void CClassMgrClassInfo::OnSquadChangeReply(int status, vqHttpResponse* response, void* userData) {
    // Only the outcome is passed on. m_groups and m_nGroupCount still show the state before the
    // change, until RequestSquadList reads the groups again.
    Finish(userData, GoodReply(status, response) ? kStatusOk : kStatusFailed);
}
