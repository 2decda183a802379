/*
 * Loads and shows a course's play figures as a chain of levels. Load first settles the child ids,
 * from the area tree or from a requested zone list, and RequestSummary then asks for their
 * figures; a single class asks for its members' details instead. The replies fill records or
 * members, set loadState and report to the root's event, after which BuildRows can draw the table.
 * A level owns the one opened below it, while the child points back with a bare pointer that
 * CloseBelow must cut.
 */
#include "features/mooc/stats/CMoocStatInfo.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "features/mooc/records/CMoocInfo.h"
#include "features/mooc/records/CMoocStatRecInfo.h"
#include "features/mooc/records/CMoocStatUserInfo.h"
#include "features/mooc/records/vqMoocSession.h"
#include "features/mooc/stats/CMoocStatRec.h"
#include "features/mooc/stats/CMoocStatTables.h"
#include "features/mooc/stats/CMoocStatTitle.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqStringFunctions.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr size_t kMaxName = 200;
constexpr int kUserTypePupil = 1;
constexpr int kUserTypeParent = 2;

// A null list becomes an empty one, so the reply loops need no check of their own. Only the
// pointers are copied; the nodes still belong to the reply.
std::vector<vqJsonNode*> Elements(std::vector<vqJsonNode*>* list) {
    return list ? *list : std::vector<vqJsonNode*>{};
}

// The list field of the summary request for a level's children.
const char* SummaryField(int level, bool withCampuses) {
    switch (level) {
        case CMoocStatInfo::kPlatform:
            return "provinces";
        case CMoocStatInfo::kProvince:
            return "cities";
        case CMoocStatInfo::kCity:
            return "counties";
        case CMoocStatInfo::kCounty:
            return "school_ids";
        case CMoocStatInfo::kSchool:
            // The rows of a school are campuses while withCampuses is set and classes otherwise,
            // so the flag must be settled before the summary is requested.
            return withCampuses ? "school_ids" : "class_ids";
        default:
            return "class_ids";
    }
}

void ShowWaitingBox() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

}  // namespace

// The new level is only autoreleased and its parent does not know it yet; a caller that keeps it
// must retain it, as OpenBelow does through m_child.
CMoocStatInfo* CMoocStatInfo::create(CMoocInfo* info, CMoocStatInfo* above, int levelOf, int zone) {
    auto* stat = new CMoocStatInfo();
    stat->course = info;
    stat->parent = above;
    stat->level = levelOf;
    stat->zoneId = zone;
    stat->autorelease();
    return stat;
}

// Scopes are tried from widest to narrowest and the first match wins: the app power or being the
// course's author, then an area, a school, and last the user's own classes.
CMoocStatInfo* CMoocStatInfo::ForUser(CMoocInfo* info) {
    CMoocStatInfo* root = create(info, nullptr, kNone, 0);
    vqSessionDataServices& data = GetSessionDataServices();
    const int app = vqMoocSession::CourseAppId();
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (data.HasAppPower(app, -1, 0) || (user && info && user->m_nUserID == info->userId)) {
        root->level = kPlatform;
        return root;
    }
    const int powerZone = data.GetFirstPowerZone(app, false);
    // A negative zone, or one the area tree doesn't know, goes on to the school check. An area
    // that is found ends the search, and one outside province to county leaves the level at kNone.
    if (CAreaInfo* area = powerZone >= 0 ? data.GetArea(powerZone) : nullptr) {
        if (area->m_nLevel >= kProvince && area->m_nLevel <= kCounty) {
            root->level = area->m_nLevel;
            root->zoneId = area->m_nId;
        }
        return root;
    }
    const int school = data.GetFirstOrganizeZone(app);
    if (school > 0) {
        root->level = kSchool;
        root->zoneId = school;
        root->withCampuses = true;
        return root;
    }
    // Pupils and parents stop here with kNone, so belonging to a class gives them no view of its
    // figures.
    if (!user || user->m_nUserType == kUserTypePupil || user->m_nUserType == kUserTypeParent)
        return root;
    std::vector<int> classes;
    for (CGroupInfo* zone : data.FindZonesOfForm(kClassForm))
        if (zone && zone->m_nZoneId > 0)
            classes.push_back(zone->m_nZoneId);
    // One class becomes the level itself and opens on its members. With several, zoneId stays 0
    // and the classes become child rows.
    if (classes.size() == 1) {
        root->level = kClasses;
        root->zoneId = classes[0];
    } else if (classes.size() > 1) {
        root->SetClassList(info, classes);
    }
    return root;
}

CMoocStatInfo::~CMoocStatInfo() {
    CloseBelow();
    vqApp::CancelRequestsOf(this);
}

void CMoocStatInfo::SetClassList(CMoocInfo* info, const std::vector<int>& classIds) {
    course = info;
    level = kClasses;
    zoneId = 0;
    // A filled childIds is what marks a kClasses level as a list of classes; left empty, the level
    // would be taken for a single class and ask for member details.
    childIds.assign(classIds.begin(), classIds.begin() + std::min(classIds.size(), kMaxChildren));
    loadState = kNotLoaded;
}

CMoocStatInfo* CMoocStatInfo::Root() {
    CMoocStatInfo* root = this;
    while (root->parent)
        root = root->parent;
    return root;
}

void CMoocStatInfo::Report(int id) {
    // The event fires on the root but carries this level as sender, so a listener can tell which
    // level of the chain changed.
    Root()->event.Fire(id, this, nullptr);
}

void CMoocStatInfo::Fail() {
    GetDialogServices().HideWaitingBox();
    loadState = kFailed;
    Report(kEventFailed);
}

bool CMoocStatInfo::Load() {
    // A failed level passes this test, which is what lets a later build try again.
    if (loadState == kLoading || loadState == kLoaded || !course)
        return false;
    // Set before any request goes out, because a send that fails puts kFailed here at once and a
    // later assignment would overwrite it.
    loadState = kLoading;
    switch (level) {
        case kPlatform:
        case kProvince:
        case kCity:
            return LoadAreas();
        case kCounty: {
            CAreaInfo* county = GetSessionDataServices().GetArea(zoneId);
            if (!county || county->m_nLevel != kCounty) {
                Fail();
                return false;
            }
            // A retry runs through here again, and ReadZones only appends, so ids from an earlier
            // attempt must go first.
            childIds.clear();
            return RequestZones(
                "/rest/classes/schlist.ashx?p=1&size=1000&pro=" + std::to_string(county->GetProvinceId()) +
                    "&city=" + std::to_string(county->GetCityId()) + "&county=" + std::to_string(zoneId),
                &CMoocStatInfo::OnSchoolListReply);
        }
        case kSchool:
            childIds.clear();
            return withCampuses
                       ? RequestZones("/rest/classes/campus.ashx?zone_id=" + std::to_string(zoneId),
                                      &CMoocStatInfo::OnCampusReply)
                       : RequestZones("/rest/classes/classlist.ashx?zone_id=" + std::to_string(zoneId),
                                      &CMoocStatInfo::OnClassListReply);
        case kClasses:
            return childIds.empty() ? RequestDetails() : RequestSummary();
        case kMember:
            // The member's record was handed over by the class level when the row was opened, so
            // there is nothing to request.
            loadState = kLoaded;
            return true;
        default:
            loadState = kFailed;
            return false;
    }
}

// An area missing from the tree fails rather than waiting for ever; the next build tries again.
bool CMoocStatInfo::LoadAreas() {
    // The platform level has zoneId 0, so its provinces are the children of whatever the tree
    // holds under id 0.
    CAreaInfo* area = GetSessionDataServices().GetArea(zoneId);
    if (!area) {
        Fail();
        return false;
    }
    childIds.clear();
    for (CAreaInfo* child : area->Children())
        if (child && child->m_nId > 0 && childIds.size() < kMaxChildren)
            childIds.push_back(child->m_nId);
    return RequestSummary();
}

bool CMoocStatInfo::RequestZones(const std::string& url,
                                 void (CMoocStatInfo::*callback)(int, vqHttpResponse*, void*)) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->Request(url.c_str(), this, static_cast<SEL_HttpResponse>(callback), nullptr)) {
        Fail();
        return false;
    }
    // The box stays up across the zone list reply and the summary request that follows it;
    // OnSummaryReply or Fail takes it down.
    ShowWaitingBox();
    return true;
}

bool CMoocStatInfo::ReadZones(std::vector<vqJsonNode*>* list) {
    bool found = false;
    for (vqJsonNode* node : Elements(list)) {
        vqJson* zone = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        const int64_t id = zone ? zone->getInt64("zone_id", 0) : 0;
        const std::string name = zone ? zone->getString("zone_name", "") : "";
        // Zones without a usable id or a name are passed over, as are those beyond the limit, and
        // none of them counts as found.
        if (id <= 0 || id > INT_MAX || name.empty() || childIds.size() >= kMaxChildren)
            continue;
        childIds.push_back(static_cast<int>(id));
        m_names[static_cast<int>(id)] = name.substr(0, kMaxName);
        found = true;
    }
    return found;
}

void CMoocStatInfo::OnSchoolListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A failed reply adds no ids, and RequestSummary then fails the level for having no children,
    // so the error needs no branch here.
    ReadZones(data ? data->getArray("zone") : nullptr);
    RequestSummary();
}

void CMoocStatInfo::OnCampusReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!ReadZones(reply ? reply->getArray("data") : nullptr)) {
        // A school without campuses is shown as its class list.
        withCampuses = false;
        // Load returns at once while the state is kLoading, so it is reset first. With
        // withCampuses now false the second pass asks for classes, whose reply never comes back
        // here, so this cannot loop.
        loadState = kNotLoaded;
        Load();
        return;
    }
    RequestSummary();
}

void CMoocStatInfo::OnClassListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = status == 200 && response ? ParseHttpJson(status, response, 0, 0, 0, true) : nullptr;
    ReadZones(reply ? reply->getArray("data") : nullptr);
    RequestSummary();
}

bool CMoocStatInfo::RequestSummary() {
    if (childIds.empty()) {
        Fail();
        return false;
    }
    vqHttpParams form;
    form.addInt("_id", course->id);
    // The field name tells which kind of children the ids are: a province sends its ids as
    // "cities", a county as "school_ids".
    form.add(SummaryField(level, withCampuses), ("[" + JoinIntList(childIds) + "]").c_str());
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client ||
        !client->PostForm("/appframework/play/summary", this,
                          httpresponse_selector(CMoocStatInfo::OnSummaryReply), nullptr, true, &form)) {
        Fail();
        return false;
    }
    return true;
}

void CMoocStatInfo::OnSummaryReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply) {
        Fail();
        return;
    }
    // The new lines replace the old ones in reply order, and a row's position in this list is what
    // OpenBelow later takes as its index.
    records.clear();
    for (vqJsonNode* node : Elements(reply->getArray("data"))) {
        CMoocStatRecInfo* line = CMoocStatRecInfo::create();
        if (records.size() < kMaxChildren && node && node->kind == vqJsonNode::kObject &&
            line->ParseJson(node->getObject()))
            records.append(line);
    }
    // The state changes before the report, since a listener may call BuildRows from inside the
    // event and would otherwise still get the "reading" row.
    loadState = kLoaded;
    Report(kEventLoaded);
}

bool CMoocStatInfo::RequestDetails() {
    vqHttpParams form;
    form.addInt("_id", course->id);
    form.addInt("class_id", zoneId);
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client ||
        !client->PostForm("/appframework/play/details", this,
                          httpresponse_selector(CMoocStatInfo::OnDetailsReply), nullptr, true, &form)) {
        Fail();
        return false;
    }
    return true;
}

void CMoocStatInfo::OnDetailsReply(int status, vqHttpResponse* response, void*) {
    // Details come for one class only, so the reply fills members and leaves records alone.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply) {
        Fail();
        return;
    }
    members.clear();
    for (vqJsonNode* node : Elements(reply->getArray("data"))) {
        CMoocStatUserInfo* member = CMoocStatUserInfo::create();
        if (members.size() < kMaxChildren && node && node->kind == vqJsonNode::kObject &&
            member->ParseJson(node->getObject()))
            members.append(member);
    }
    loadState = kLoaded;
    Report(kEventLoaded);
}

void CMoocStatInfo::CloseBelow() {
    if (!m_child)
        return;
    // The deepest level goes first, so each one is closed while the level above it still exists.
    m_child->CloseBelow();
    vqApp::CancelRequestsOf(m_child.get());
    // Another reference may keep the child alive past this call, so its pointer back is cleared
    // before the release.
    m_child->parent = nullptr;
    m_child.reset(nullptr);
}

CMoocStatInfo* CMoocStatInfo::OpenBelow(size_t index) {
    CMoocStatInfo* below = nullptr;
    // The same test as in Load: a class level without child ids lists members, so the index counts
    // in members and not in records.
    if (level == kClasses && childIds.empty()) {
        if (index >= members.size())
            return nullptr;
        below = create(course, this, kMember, members[index]->userId);
        // The member level shares this record, which already holds the lesson percents, and so
        // needs no load of its own.
        below->userRecord.reset(members[index]);
    } else {
        if (index >= records.size() || level < kPlatform || level > kClasses)
            return nullptr;
        // Areas step down by one, so a city (2) opens a county (3). A school showing campuses
        // opens another kSchool level, and a class list opens a single class, still kClasses. The
        // plus turns the enumerator into an int, as std::min needs two arguments of one type.
        const int next =
            level == kSchool ? (withCampuses ? kSchool : kClasses) : std::min(level + 1, +kClasses);
        below = create(course, this, next, records[index]->flag);
        // Only a school opened from a county starts by asking for campuses; a campus opened from a
        // school gets false and goes straight to its classes.
        below->withCampuses = level == kCounty;
    }
    // A bad index has returned before this point, so the level already open below is dropped only
    // when there is a new one to replace it.
    CloseBelow();
    m_child.reset(below);
    return below;
}

bool CMoocStatInfo::OnRowEvent(int id, void* p1, void*, void*) {
    if (id != CLCBase::kEventItemTouch || !p1)
        return false;
    // The sender must be a CMoocStatRec, as the cast is unchecked. A row with nothing below it
    // still counts as handled but reports nothing.
    if (CMoocStatInfo* below = OpenBelow(static_cast<CMoocStatRec*>(p1)->record))
        below->Report(kEventShow);
    return true;
}

bool CMoocStatInfo::OnTitleEvent(int id, void*, void*, void*) {
    // The root has no level above it, so its back event is returned as unhandled.
    if (id != CMoocStatTitle::kEventBack || !parent)
        return false;
    // The parent drops this level when the detail shows it, after this handler has returned.
    parent->Report(kEventShow);
    return true;
}

std::string CMoocStatInfo::ZoneName(int id, bool isGroup) {
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(id, isGroup, true, &stale);
    // A stale name is still returned at once while a fresh one is fetched; OnNameFetched then has
    // the table built again.
    if ((stale || name.empty()) && id > 0)
        GetNameServices().FetchIdInfo(id, isGroup, this, namefetched_selector(CMoocStatInfo::OnNameFetched),
                                      nullptr);
    return name;
}

void CMoocStatInfo::OnNameFetched(int status, CCObject*) {
    // Before the level is loaded there is no table to correct, and the load's own report will
    // bring the name in.
    if (status == 200 && loadState == kLoaded)
        Report(kEventLoaded);
}

std::string CMoocStatInfo::RecordName(int id) {
    if (level >= kPlatform && level <= kCity) {
        CAreaInfo* area = GetSessionDataServices().GetArea(id);
        return area ? area->m_strName : std::string();
    }
    // Names that came with the zone list are preferred. Ids that had none, such as the classes of
    // a root class list, go to the name service.
    auto known = m_names.find(id);
    return known != m_names.end() ? known->second : ZoneName(id, true);
}

std::string CMoocStatInfo::TitleText() {
    if (level >= kPlatform && level <= kCounty) {
        CAreaInfo* area = GetSessionDataServices().GetArea(zoneId);
        return area ? area->m_strName : std::string();
    }
    if (level == kMember)
        return MemberName(zoneId);
    if (level == kClasses && !parent)
        return GetRscString("@mooc_st_classes");
    // A school or class opened from a row is named as that row was.
    return parent ? parent->RecordName(zoneId) : ZoneName(zoneId, true);
}

void CMoocStatInfo::BuildRows(CListView* list, bool retry) {
    // A listener that rebuilds on kEventFailed can pass retry as false; otherwise each failure
    // would start the same load again.
    if (retry || loadState != kFailed)
        Load();
    CMoocStatTables::AddTitle(this, list);
    if (level == kMember) {
        CMoocStatTables::AddLessonTable(this, list);
        return;
    }
    // Read after Load on purpose: a send that failed at once already shows the failure row in this
    // same build.
    if (loadState == kNotLoaded || loadState == kLoading || loadState == kFailed) {
        CMoocStatTables::AddStateRow(list, loadState == kFailed ? "@mooc_st_fail" : "@mooc_st_reading");
        return;
    }
    if (level == kClasses && childIds.empty())
        CMoocStatTables::AddMembersTable(this, list);
    else
        CMoocStatTables::AddZoneTable(this, list);
}
