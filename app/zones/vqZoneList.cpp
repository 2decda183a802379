/*
 * Fetches the user's zones from the server, writes the reply to the cache file and rebuilds the
 * list in memory from that file, so a refresh and a start from the cache take the same path. As
 * zones are added, the list derives the flags, counts and grade masks that its getters return. A
 * request stays in m_requests until its reply, a failed send, the end of the session or the
 * destructor removes it. Zones and the school record are held by retain counts, so a screen that
 * keeps one must retain it itself.
 */
#include "app/zones/vqZoneList.h"

#include "app/public/CSchoolInfo.h"
#include "app/common/vqGradeStage.h"
#include "app/public/vqUserDatabaseServices.h"
#include "app/public/CGroupInfo.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGradeMasks.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <memory>
#include <string>

// One zone-list request: its caller and the user it was asked for.
struct vqZoneList::Request {
    // Belongs to the request until Finish passes it to Fire; the paths that do not call back
    // delete it themselves.
    _vqCallBackParam* param = nullptr;
    // Noted when the request is made, so that the reply can be compared with the user logged in
    // when it arrives.
    int userId = 0;
};

namespace {

// Wider than the class count, which takes form 201 alone: a zone of form 202, 302 or 601 to 799
// sets the class flag without raising the count.
bool isClassZoneForm(int form) {
    return form == 201 || form == 202 || form == 302 || (form >= 601 && form <= 799);
}

// Gives 0 for an empty comment, for one that does not parse and for one without a grade_id;
// ApplyOrganisationGrades takes 0 as no grade and leaves the zone as it is.
int gradeIdOf(const std::string& comment) {
    if (comment.empty())
        return 0;
    auto parsed = std::make_unique<vqJson>();
    return parsed->parse(comment.c_str()) ? parsed->getInt("grade_id", 0) : 0;
}

}  // namespace

vqZoneList::vqZoneList(vqSessionStoreHost host)
    : m_pHost(std::make_shared<const vqSessionStoreHost>(std::move(host))) {}

vqZoneList::~vqZoneList() {
    // Cancelled before the requests are freed, because the client was given their pointers and
    // this object as the target. Waiting callers are not called back here, unlike in EndSession.
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
    for (Request* request : m_requests) {
        delete request->param;
        delete request;
    }
    Clear();
}

std::string vqZoneList::CacheFile() const {
    std::string folder = m_pHost->userFolder();
    // The name is appended directly, so the host's folder has to end with its separator. An empty
    // path means there is no place for a cache, and both the reply handler and the loader check
    // for it.
    return folder.empty() ? std::string() : folder + "zonelist.json";
}

bool vqZoneList::ReadZoneList(cocos2d::CCObject* target, SEL_vqCallBack callback) {
    auto* request = new Request{new _vqCallBackParam(), m_pHost->userId()};
    request->param->Set(target, callback, 0, false);
    cocos2d::CCLogDetail("AppDelegateBase::ReadZoneList user %d", request->userId);
    CVQHttpClient* client = m_pHost->apiClient();
    vqHttpParams form;
    form.add("client_version", std::to_string(m_pHost->clientVersion()).c_str());
    const std::string url = "/rest/user/" + std::to_string(request->userId) + "/zone/all";
    // Listed before it is sent; the failure path below takes it off again with pop_back, which
    // relies on it still being the last entry.
    m_requests.push_back(request);
    // Zone records carry the join passwords of the groups the user manages: no trace holds the reply.
    vqHttpRequest* post = client ? client->NewRequest(url.c_str()) : nullptr;
    if (post) {
        post->method = vqHttpRequest::POST;
        post->addFormParams(&form);
        post->hideData = true;
    }
    if (post && client->Enqueue(post, this, httpresponse_selector(vqZoneList::OnReadZoneListCallback),
                                request, CVQHttpClient::kQueueNormal, false))
        return true;
    // Nobody hears of a request that was never sent.
    m_requests.pop_back();
    delete request->param;
    delete request;
    return false;
}

void vqZoneList::OnReadZoneListCallback(int status, vqHttpResponse* response, void* userData) {
    auto* request = static_cast<Request*>(userData);
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    // A reply for a user who has logged out since is not stored in the next user's folder.
    const bool sameUser = request->userId != 0 && request->userId == m_pHost->userId();
    const std::string file = CacheFile();
    // Any failure up to here leaves the old cache file and the zones in memory untouched, and the
    // caller hears -1. The null test has to come first, since the next one reads the reply.
    if (!reply || NormalizeReplyResult(reply) != 0 || !sameUser || file.empty()) {
        Finish(request, -1);
        return;
    }
    // These two describe the reply and not the zones, so they are kept out of the cache file.
    reply->remove("result", true);
    reply->remove("msg", true);
    vq_make_parent_dirs(file.c_str());
    if (!reply->saveToFile(file.c_str())) {
        Finish(request, -1);
        return;
    }
    // Forced, because the list may already hold this user's zones, and an unforced load would then
    // return without reading the file just written.
    LoadZoneListFromCache(true, NameStore::Store);
    if (m_refreshed)
        m_refreshed();
    CGlobalEvent::Fire(vqEvents::kZoneListChanged, nullptr, nullptr);
    cocos2d::CCLogDetail("AppDelegateBase::OnReadZoneListCallback %zu zones", m_zones.size());
    // The caller hears last, so its callback finds the new zones in place and the hook and the
    // event already run.
    Finish(request, 0);
}

void vqZoneList::Finish(Request* request, int result) {
    // The request is off the list and freed before the callback fires, so a callback that starts
    // another read or ends the session does not meet it again. The loop in EndSession also needs
    // this erase to come to an end.
    m_requests.erase(std::remove(m_requests.begin(), m_requests.end(), request), m_requests.end());
    _vqCallBackParam* param = request->param;
    delete request;
    param->Fire(result);
}

// Returns true on every path, even with no file or no "zone" array, so the result does not tell
// whether zones were loaded. An empty list is read again at each call, even for the same user.
bool vqZoneList::LoadZoneListFromCache(bool force, NameStore names) {
    const int userId = m_pHost->userId();
    if (!force && !m_zones.empty() && userId == m_nOwnerUserId)
        return true;
    Clear();
    m_nOwnerUserId = userId;
    const std::string file = CacheFile();
    auto cache = std::make_unique<vqJson>();
    if (file.empty() || !cache->loadFromFile(file.c_str()))
        return true;
    std::vector<vqJsonNode*>* elements = cache->getArray("zone");
    if (!elements)
        return true;
    for (vqJsonNode* element : *elements) {
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!object)
            continue;
        auto* zone = new CGroupInfo(m_pHost);
        if (zone->ParseJson(object, m_pHost->userRole())) {
            Add(zone, object);
            if (names == NameStore::Store)
                GetUserDatabaseServices().AddGroup(object);
        }
        // Add retains the zone for the list, so this drops only the reference from its creation; a
        // zone that failed to parse is freed here.
        zone->release();
    }
    // Waits for the end of the loop because the school may stand later in the file than the
    // organisation units that need its id and primary-school length.
    if (m_pSchoolRecord)
        ApplyOrganisationGrades(*m_pSchoolRecord);
    return true;
}

void vqZoneList::Add(CGroupInfo* zone, vqJson* element) {
    const int form = zone->m_nModeForm;
    AddGrades(*zone);
    if (form == 103)
        m_nSchoolZoneId = zone->m_nZoneId;
    if (isClassZoneForm(form))
        m_bHasClassZones = true;
    if (form == 210)
        m_bHasForm210Zone = true;
    if (form == 320)
        m_form320Ids.push_back(zone->m_nZoneId);
    if (form == 201)
        ++m_nClassCount;
    if (form == 101) {
        if (zone->m_nSchoolStudyYear != 0)
            m_nSchoolStudyYear = zone->m_nSchoolStudyYear;
        // The same element is parsed a second time as a school. A later zone of form 101 replaces
        // the record, while its lab bits join the earlier ones: 1 and then 4 give 5.
        auto* school = new CSchoolInfo(m_pHost);
        if (school->ParseJson(element, m_pHost->userRole())) {
            m_nSchoolLabFlags |= element->getInt("sch_lab", 0);
            SetSchoolRecord(school);
        }
        school->release();
    }
    zone->retain();
    m_zones.push_back(zone);
}

// A zone without extended info changes none of the masks. Form 302 fills only the second mask and
// leaves at the form check; forms 101, 102, 201 and 202 go on to the class years, the stages and
// the school system.
void vqZoneList::AddGrades(const CGroupInfo& zone) {
    const int form = zone.m_nModeForm;
    if (!zone.m_bHasExtInfo)
        return;
    if (form == 302)
        m_nSecondGradeMask |= GradeToMask(zone.m_nYearNum);
    if (form != 101 && form != 102 && form != 201 && form != 202)
        return;
    m_nClassGradeMask |= GradeToMask(zone.m_nYearNum);
    // A class without a grade name is placed by its year; one with a grade name names its school's stages
    // and school system.
    if (zone.m_strGradeName.empty()) {
        m_nSchoolStageMask = GetGradeStageMask(zone.m_nYearNum, zone.m_bSixYearPrimary);
    } else {
        m_nSchoolStageMask |= zone.m_nSchoolMode;
        m_nSchoolSystem = zone.m_nSchoolStudyYear;
    }
}

// Turns the grade id in an organisation unit's comment into a school year, using the school's
// primary-school length. AddGrades has already run for these zones, so the years set here do not
// enter the grade masks.
void vqZoneList::ApplyOrganisationGrades(const CGroupInfo& school) {
    for (CGroupInfo* zone : m_zones) {
        if (!zone->IsOrganisationForm())
            continue;
        const int gradeId = gradeIdOf(zone->m_strComment);
        if (gradeId == 0)
            continue;
        zone->m_nSchoolId = school.m_nZoneId;
        zone->m_bSixYearPrimary = school.m_bSixYearPrimary;
        zone->m_nYearNum = CGroupInfo::YearOfGradeId(gradeId, school.m_bSixYearPrimary);
    }
}

void vqZoneList::Clear() {
    for (CGroupInfo* zone : m_zones)
        zone->release();
    m_zones.clear();
    SetSchoolRecord(nullptr);
    m_nOwnerUserId = 0;
    m_nSchoolZoneId = 0;
    m_bHasClassZones = false;
    m_bHasForm210Zone = false;
    m_nClassCount = 0;
    m_form320Ids.clear();
    m_nSchoolLabFlags = 0;
    m_nClassGradeMask = 0;
    m_nSchoolStageMask = 0;
    m_nSecondGradeMask = 0;
    m_nSchoolSystem = 0;
}

// The new record is retained before the old one is released, so passing the record already held
// does not free it.
void vqZoneList::SetSchoolRecord(CSchoolInfo* school) {
    if (school)
        school->retain();
    if (m_pSchoolRecord)
        m_pSchoolRecord->release();
    m_pSchoolRecord = school;
}

void vqZoneList::ReleaseSchoolRecord() {
    if (m_pSchoolRecord)
        m_pSchoolRecord->CancelReads();
    SetSchoolRecord(nullptr);
}

void vqZoneList::EndSession() {
    // The leaving user's requests are not waited for: their callers hear -1 now, and zones a screen
    // still holds stop reading members.
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
    // The front is fetched anew each round, since Finish removes it and its callback may change
    // the list.
    while (!m_requests.empty())
        Finish(m_requests.front(), -1);
    for (CGroupInfo* zone : m_zones)
        zone->CancelReads();
    // Goes before Clear, which would release the record without stopping its reads.
    ReleaseSchoolRecord();
    Clear();
}

CGroupInfo* vqZoneList::FindZone(int zoneId) const {
    for (CGroupInfo* zone : m_zones)
        if (zone->m_nZoneId == zoneId)
            return zone;
    return nullptr;
}

CGroupUserInfo* vqZoneList::FindZoneMember(int zoneId, int userId) const {
    CGroupInfo* zone = FindZone(zoneId);
    return zone ? zone->FindMember(userId) : nullptr;
}

CGroupInfo* vqZoneList::FindSubZoneByParent(int parentZoneId) const {
    for (CGroupInfo* zone : m_zones)
        if (zone->m_nModeForm == 302 && zone->m_nParentZoneId == parentZoneId)
            return zone;
    return nullptr;
}

CGroupInfo* vqZoneList::FindParentZone(int zoneId) const {
    CGroupInfo* zone = FindZone(zoneId);
    return zone ? FindZone(zone->m_nParentZoneId) : nullptr;
}

CGroupInfo* vqZoneList::GetSchoolZone() const {
    for (CGroupInfo* zone : m_zones)
        if (zone->m_nModeForm == 103)
            return zone;
    return nullptr;
}

// A form-320 zone with parent 12 makes this true for 12, and not for the form-320 zone's own id.
bool vqZoneList::IsParentOfMyKind320Zone(int zoneId) const {
    for (int id : m_form320Ids) {
        CGroupInfo* zone = FindZone(id);
        if (zone && zone->m_nParentZoneId == zoneId)
            return true;
    }
    return false;
}

// Appends to the caller's vector. False means no vector or no logged-in user; finding no match
// still gives true. A mask of 6 takes a zone of role 2 (2 & 6 = 2) and passes over one of role 1.
bool vqZoneList::CollectClassZonesByEduRole(std::vector<std::pair<int, int>>* out, int eduRoleMask,
                                            int tag) const {
    if (!out || m_pHost->userId() == 0)
        return false;
    for (CGroupInfo* zone : m_zones)
        if ((zone->m_nModeForm == 201 || zone->m_nModeForm == 202) && (zone->m_nEduRole & eduRoleMask))
            out->emplace_back(zone->m_nZoneId, tag);
    return true;
}

void vqZoneList::CollectBannerSchoolIds(std::vector<int>* out) const {
    for (CGroupInfo* zone : m_zones) {
        const int form = zone->m_nModeForm;
        if (form != 201 && form != 202 && form != 302 && form != 101)
            continue;
        // Several classes of one school add its id once; ids the caller already had in the vector
        // are not repeated either.
        if (std::find(out->begin(), out->end(), zone->m_nSchoolId) == out->end())
            out->push_back(zone->m_nSchoolId);
    }
}
