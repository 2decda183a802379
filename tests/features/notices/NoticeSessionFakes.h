#pragma once

#include "app/areas/CAreaInfo.h"
#include "app/zones/CGroupInfo.h"
#include "runtime/CReminderObject.h"
#include "app/services/vqCommentServices.h"
#include "app/services/vqSessionDataServices.h"
#include "engine/core/CCObject.h"
#include "runtime/vqNameServices.h"
#include "ui/widgets/base/CLCLayout.h"
#include "testing/FakeZoneTable.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// Names set by the test; every request for a name is recorded, and a target is answered when the test
// calls answer().
class NoticeNames : public vqNameServices {
public:
    ~NoticeNames() override {
        for (auto& fetch : waiting)
            fetch.target->release();
    }
    std::string GetDisplayName(int id, bool isGroup, bool, bool* outStale) override {
        auto found = names.find({id, isGroup});
        if (outStale)
            *outStale = found == names.end();
        return found == names.end() ? std::string() : found->second;
    }
    void FetchIdInfo(int id, bool isGroup, cocos2d::CCObject* target, SEL_vqNameFetched callback,
                     cocos2d::CCObject*) override {
        fetched.push_back({id, isGroup});
        if (target) {
            target->retain();
            waiting.push_back({target, callback});
        }
    }
    // The names have come: every waiting target hears 200.
    void answer() {
        std::vector<Waiting> now;
        now.swap(waiting);
        for (auto& fetch : now) {
            if (fetch.callback && !fetch.target->isSingleReference())
                (fetch.target->*fetch.callback)(200, nullptr);
            fetch.target->release();
        }
    }

    struct Waiting {
        cocos2d::CCObject* target;
        SEL_vqNameFetched callback;
    };
    std::map<std::pair<int, bool>, std::string> names;
    std::vector<std::pair<int, bool>> fetched;
    std::vector<Waiting> waiting;
};

// A reminder counter whose count the test sets.
class NoticeCounter : public CReminderObject {
public:
    int GetCount() override { return count; }
    void Reset() override { count = 0; }
    int count = 0;
};

// Areas and the powers of app 1005 set by the test.
class NoticeSession : public vqSessionDataServices, public vqtest::FakeZoneTable {
public:
    ~NoticeSession() override {
        for (auto& [key, counter] : counters)
            counter->release();
        for (auto& [id, area] : areas)
            area->release();
    }
    CGroupInfo* FindZone(int zoneId) override { return findZone(zoneId); }
    CGroupInfo* FindParentZone(int zoneId) override {
        CGroupInfo* zone = FindZone(zoneId);
        return zone ? FindZone(zone->m_nParentZoneId) : nullptr;
    }
    CGroupInfo* FindSubZoneByParent(int parentZoneId) override {
        for (auto& [id, zone] : zones) {
            if (zone->m_nModeForm == 302 && zone->m_nParentZoneId == parentZoneId)
                return zone;
        }
        return nullptr;
    }
    bool HasClassZones() override { return hasClasses; }
    CReminderObject* GetSubNotice(int appId, const std::string& name, bool create) override {
        const std::string key = std::to_string(appId) + "/" + name;
        auto found = counters.find(key);
        if (found != counters.end())
            return found->second;
        if (!create)
            return nullptr;
        return counters[key] = new NoticeCounter();
    }
    bool HasPolicyCourses() override { return !policyCourses.empty(); }
    bool IsPolicyCourse(int courseId) override {
        return std::find(policyCourses.begin(), policyCourses.end(), courseId) != policyCourses.end();
    }
    void addArea(int id, const char* name, int level) {
        auto* area = new CAreaInfo();
        area->m_nId = id;
        area->m_strName = name;
        area->m_nLevel = level;
        areas[id] = area;
    }
    bool HoldsAppPower(int appId) override { return appId == 1005 && powerZone >= 0; }
    int GetFirstPowerZone(int appId, bool) override { return appId == 1005 ? powerZone : -1; }
    CAreaInfo* GetArea(int areaId) override {
        auto found = areas.find(areaId);
        return found == areas.end() ? nullptr : found->second;
    }
    int GetCurrencyAmount(int currencyId) override { return currencyId == 2 ? currency : 0; }
    CSchoolInfo* GetSchoolRecord() override { return schoolRecord; }
    bool LoadAreaList(bool) override {
        ++areaLoads;
        return true;
    }

    // -1: no power of the notices app; 0: the whole country.
    int powerZone = -1;
    int areaLoads = 0;
    // Gold coins.
    int currency = 0;
    std::map<int, CAreaInfo*> areas;
    std::vector<int> policyCourses;
    bool hasClasses = false;
    std::map<std::string, NoticeCounter*> counters;
    CSchoolInfo* schoolRecord = nullptr;
};

// Comment blocks as plain layouts of a fixed bar height, recording how they were asked for; shares are
// recorded.
class RecordingComments : public vqCommentServices {
public:
    struct Share {
        int appId;
        int kind;
        std::string link, title, summary, picture;
    };
    CLCBase* CreateCommentBlock(const vqCommentBlockSettings& settings, CListView*, cocos2d::CCObject* target,
                                SEL_EventHandler handler) override {
        blocks.push_back(settings);
        CLCLayout* block = CLCLayout::create();
        block->setContentSize(cocos2d::CCSize(settings.width, kBarHeight));
        block->event.SetHandler(target, handler, nullptr);
        return block;
    }
    float GetCommentBarHeight(CLCBase*) override { return kBarHeight; }
    void DetachCommentBlock(CLCBase* block) override { block->event.ClearHandler(); }
    bool OpenShareSheet(int appId, int kind, const std::string& link, const std::string& title,
                        const std::string& summary, const std::string& picture) override {
        shares.push_back({appId, kind, link, title, summary, picture});
        return true;
    }

    static constexpr float kBarHeight = 120;
    std::vector<vqCommentBlockSettings> blocks;
    std::vector<Share> shares;
};

}  // namespace vqtest
