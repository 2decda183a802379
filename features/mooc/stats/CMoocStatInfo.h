#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "runtime/CVQEvent.h"

#include <map>
#include <string>
#include <vector>

class CListView;
class CMoocInfo;
class CMoocStatRecInfo;
class CMoocStatUserInfo;
class vqHttpResponse;
class vqJson;
class vqJsonNode;

// One level of a course's play statistics, from the whole platform down to one member's lessons: it loads
// the figures of its child areas, schools, campuses or classes (or of one class's members) and builds its
// table in the detail's list. Every level reports on the root's event, with itself as sender; a tap on a row
// opens the level below, the title's back arrow shows the level above. A level below the one shown is
// destroyed when the detail shows a level above it, and its pending request goes with it.
class CMoocStatInfo : public cocos2d::CCObject {
public:
    enum Level { kNone = -1, kPlatform = 0, kProvince, kCity, kCounty, kSchool, kClasses, kMember };
    enum LoadState { kNotLoaded = 0, kLoading = 1, kLoaded = 2, kFailed = 3 };
    enum Event { kEventLoaded = 2, kEventFailed = 3, kEventShow = 4 };
    static constexpr int kClassForm = 201;
    // A level asks for the figures of at most this many children.
    static constexpr size_t kMaxChildren = 1000;

    static CMoocStatInfo* create(CMoocInfo* course, CMoocStatInfo* parent, int level, int zoneId);
    // The widest scope the signed-in user may look at; its level is kNone when there is none.
    static CMoocStatInfo* ForUser(CMoocInfo* course);
    ~CMoocStatInfo() override;

    // A list of classes at the root (a teacher of several classes).
    void SetClassList(CMoocInfo* info, const std::vector<int>& classIds);
    // Starts the load unless the level is loading or loaded.
    bool Load();
    // Loads when needed (a failed level again only when retry is set) and appends the title and the table
    // of this level.
    void BuildRows(CListView* list, bool retry = true);
    // Destroys the level opened below this one, cancelling its requests.
    void CloseBelow();
    // The level below for a row of this one: records (or members) by position.
    CMoocStatInfo* OpenBelow(size_t index);
    CMoocStatInfo* Root();
    CMoocStatInfo* Below() const { return m_child.get(); }
    // The name shown for one of this level's records (area, school, campus or class); "" when unknown.
    std::string RecordName(int id);
    // A member's display name; a missing one is fetched and the level reports itself loaded again.
    std::string MemberName(int userId) { return ZoneName(userId, false); }
    std::string TitleText();

    void OnSchoolListReply(int status, vqHttpResponse* response, void* userData);
    void OnCampusReply(int status, vqHttpResponse* response, void* userData);
    void OnClassListReply(int status, vqHttpResponse* response, void* userData);
    void OnSummaryReply(int status, vqHttpResponse* response, void* userData);
    void OnDetailsReply(int status, vqHttpResponse* response, void* userData);
    void OnNameFetched(int status, cocos2d::CCObject* userData);
    bool OnRowEvent(int id, void* p1, void* p2, void* userData);
    bool OnTitleEvent(int id, void* p1, void* p2, void* userData);

    CVQEvent event;  // only the root's is heard
    CMoocStatInfo* parent = nullptr;
    CMoocInfo* course = nullptr;  // held by the detail, which outlives its levels
    int level = kNone;
    int zoneId = 0;
    std::vector<int> childIds;
    cocos2d::CCRetainedList<CMoocStatRecInfo> records;
    cocos2d::CCRetainedList<CMoocStatUserInfo> members;
    cocos2d::CCRetained<CMoocStatUserInfo> userRecord;
    bool withCampuses = false;
    int loadState = kNotLoaded;

private:
    void Report(int id);
    void Fail();
    bool LoadAreas();
    bool RequestZones(const std::string& url, void (CMoocStatInfo::*callback)(int, vqHttpResponse*, void*));
    // Adds the ids (and keeps the names) of a zone list's elements; false when it named none.
    bool ReadZones(std::vector<vqJsonNode*>* list);
    bool RequestSummary();
    bool RequestDetails();
    std::string ZoneName(int id, bool isGroup);

    std::map<int, std::string> m_names;
    cocos2d::CCRetained<CMoocStatInfo> m_child;
};
