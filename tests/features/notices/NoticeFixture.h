#pragma once

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/RequestBuilder.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/notices/NoticeSessionFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vqtest {

inline constexpr int kNoticeUser = 1001;
inline constexpr int kNoticeApp = 1005;

inline constexpr const char* kNoticeTexts =
    R"({"RscStrings":{"notice_caption_teacher":" teachers","notice_caption_student":" students",)"
    R"("common_province":"province","common_city":"city","common_county":"county",)"
    R"("notice_old_title":"Notice of %s by %s","notice_empty_in_box":"No notices received",)"
    R"("notice_empty_out_box":"No notices sent","notice_empty_manage_box":"No notices to manage",)"
    R"("notice_empty_msg_center":"No messages","labeltxt_notice_list_title_mc":"Messages",)"
    R"("notice_error_on_teacher_click":"Only teachers may write notices","btntxt_ok":"OK",)"
    R"("labeltxt_notice_confirmed":"Confirmed","labeltxt_notice_detail_title_mc":"Message",)"
    R"("notice_receive_range":"To: ","labeltxt_notice_stat_scope":"Scope","labeltxt_notice_stat_read":"Read",)"
    R"("labeltxt_notice_stat_confim":"Confirmed","labeltxt_teachermng_all":"Total",)"
    R"("scorequery_exam_other":"Others","notice_all_teacher":"All teachers",)"
    R"("notice_new_usergroup_unreaded":"Not read: %d","notice_new_usergroup_readed":"Read: %d",)"
    R"("notice_new_usergroup_readednoack":"Not confirmed: %d"},)"
    R"("MsgStrings":{"notice_already_deleted":"This notice was deleted","share_delete_confirm":"Delete?",)"
    R"("msg_news_delete_success":"Deleted"}})";

// A notice object as the service sends it.
struct NoticeRecord {
    std::string id;
    int64_t pubtime = 1'700'000'000;
    std::string title = "Sports day";
    int creator = 7;
    std::string creatorName = "Ms Wang";
    std::vector<int> receivers = {1001};
    int status = 0;
    int type = 0;
    int limittype = 0;
    bool read = false;
    bool confirmed = false;

    std::string Json() const {
        std::string users;
        for (size_t i = 0; i < receivers.size(); ++i)
            users += (i ? "," : "") + std::to_string(receivers[i]);
        return R"({"noticeid":")" + id + R"(","title":")" + title + R"(","pubtime":)" +
               std::to_string(pubtime) + R"(,"creatorid":)" + std::to_string(creator) +
               R"(,"creatorname":")" + creatorName + R"(","recvusers":[)" + users + R"(],"status":)" +
               std::to_string(status) + R"(,"type":)" + std::to_string(type) + R"(,"limittype":)" +
               std::to_string(limittype) + R"(,"substatus":{"readstatus":)" + (read ? "true" : "false") +
               R"(,"confirmstatus":)" + (confirmed ? "true" : "false") + "}}";
    }
};

inline std::string NoticeList(const std::vector<NoticeRecord>& notices) {
    std::string body = R"({"result":0,"data":{"noticeinfos":[)";
    for (size_t i = 0; i < notices.size(); ++i)
        body += (i ? "," : "") + notices[i].Json();
    return body + "]}}";
}

// A started application whose API server is a loopback notice service answering each path with the
// reply set for it (a plain success without one), and a scene to push notice screens over.
class NoticeFixture : public SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, {.id = kNoticeUser, .role = userRole}, kNoticeTexts));
        scene = harness.director().getRunningScene();
    }
    // Every request answered, so that no builder is left holding its screen.
    void TearDown() override {
        EXPECT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));
    }
    // The user's power of the notices app: in the area or zone (0 the whole country), none below 0.
    void setNoticePower(int zone) {
        if (zone < 0)
            session.powers.erase(kNoticeApp);
        else
            session.powers[kNoticeApp] = {{zone}, {}};
    }
    // Answers path (without its query) with body from now on.
    void reply(const std::string& method, const std::string& path, const std::string& body) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            replies[path] = body;
        }
        server.on(method, path, [this, path](const RecordedRequest&) {
            CannedReply answer;
            answer.contentType = "application/json";
            std::lock_guard<std::mutex> lock(mutex);
            answer.body = replies[path];
            return answer;
        });
    }
    std::vector<RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& request : server.requests()) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }
    bool waitForRequestsTo(const std::string& path, size_t count) {
        return harness.stepUntil([&] { return requestsTo(path).size() >= count; });
    }

    int userRole = 0;
    std::mutex mutex;
    std::map<std::string, std::string> replies;
    FakeHttpServer server;
    NoticeNames names;
    ScopedService<vqNameServices> namesRegistered{names};
    RecordingComments comments;
    ScopedService<vqCommentServices> commentsRegistered{comments};
    TestAppBase app;
    cocos2d::CCScene* scene = nullptr;
};

}  // namespace vqtest
