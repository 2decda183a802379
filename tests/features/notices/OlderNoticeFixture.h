#pragma once

#include "features/notices/older/CNoticeBaseInfo.h"
#include "features/notices/older/CNoticeListScene.h"
#include "features/notices/older/CNoticeListView.h"
#include "features/notices/older/CShowNoticeScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingGlobalEvents.h"
#include "tests/features/notices/NoticeScreens.h"

#include <optional>
#include <string>
#include <vector>

namespace vqtest {

inline constexpr const char* kInboxPath = "/rest/notice2/list_inbox.ashx";
inline constexpr const char* kOutboxPath = "/rest/notice2/list_outbox.ashx";

// A notice object of the older notice service.
struct OlderNotice {
    std::string id;
    int64_t pubTime = 1'700'000'000;
    int publisher = 7;
    std::string body = "Sports day on Friday";
    // Further members, each beginning with a comma.
    std::string extra;

    std::string Json() const {
        return R"({"notice_id":")" + id + R"(","body":")" + body + R"(","pub_time":)" + std::to_string(pubTime) +
               R"(,"publisher":)" + std::to_string(publisher) + extra + "}";
    }
};

inline std::string OlderList(const std::vector<OlderNotice>& notices) {
    std::string body = R"({"result":0,"list":[)";
    for (size_t i = 0; i < notices.size(); ++i)
        body += (i ? "," : "") + notices[i].Json();
    return body + "]}";
}

inline std::vector<OlderNotice> OlderNumbered(int count, int64_t newest, const std::string& extra = "") {
    std::vector<OlderNotice> notices;
    for (int i = 0; i < count; ++i)
        notices.push_back({"n" + std::to_string(i), newest - i * 60, 7, "Notice " + std::to_string(i), extra});
    return notices;
}

// The older notice screens over the fixture's loopback service.
class OlderNoticeFixture : public NoticeScreenFixture {
protected:
    CNoticeListScene* openList() { return push<CNoticeListScene>(CNoticeListScene::scene()); }
    bool waitForRecords(CNoticeListView* view, unsigned count) {
        return harness.stepUntil(
            [&] { return view && !view->IsLoading() && view->GetRecords()->count() == count; });
    }
    CNoticeBaseInfo* record(CNoticeListView* view, unsigned index) {
        return static_cast<CNoticeBaseInfo*>(view->GetRecords()->objectAtIndex(index));
    }
    // Opens the display of a record parsed from the notice object, as a list would.
    template <typename Record>
    CShowNoticeScene* openDisplay(const OlderNotice& notice) {
        Record* parsed = Record::create();
        vqJson json;
        EXPECT_TRUE(json.parse(notice.Json().c_str()));
        EXPECT_TRUE(parsed->ParseJson(&json));
        listMarks.emplace(vqEvents::kNoticesChanged);
        CShowNoticeScene* screen = CShowNoticeScene::create(parsed);
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        cocos2d::CCScene* holder = cocos2d::CCScene::create();
        holder->addChild(screen);
        holder->setUserObject(screen);
        return push<CShowNoticeScene>(holder);
    }
    // The reload marks a list under the display would have taken; 0 while no display was opened as a
    // list opens it.
    unsigned char updateFlag() const {
        unsigned char marks = 0;
        for (intptr_t value : listMarks ? listMarks->values : std::vector<intptr_t>{})
            marks |= static_cast<unsigned char>(value);
        return marks;
    }

    std::optional<RecordingGlobalEvents> listMarks;
};

}  // namespace vqtest
