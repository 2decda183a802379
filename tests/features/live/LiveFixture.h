#pragma once

#include "app/start/CDirMng.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCObject.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace live_test {

inline constexpr int kUserId = 5001;

inline constexpr const char* kTexts = R"({"RscStrings":{"livevideo_state_playback":"Replays",
  "living_split_string":",|;","pickphoto":"Pictures","takephoto":"Take a photo",
  "mysetup_banner_clear":"Remove the picture","livevideo_time_format":"%04d-%02d-%02d %02d:%02d",
  "livevideo_time_format2":"%04d-%02d-%02d %02d:%02d-%02d:%02d",
  "livevideo_time_format4":"%04d-%02d-%02d %02d:%02d to %02d:%02d","common_yuan":" coins",
  "livevideo_newitem_typetitle11":"Hosts and aides","livevideo_newitem_typedesc11":"Who else hosts",
  "living_price_one_conflict":"single free","livevideo_reviewprice_format":"Replay: %s",
  "livevideo_review_off":"none","livevideo_liveprice_format":"Live: %s","livevideo_liveprice_free":"Live: free","living_review_price_one_conflict":"single replay free"},
  "MsgStrings":{"error_unknown":"Unknown error","msg_livevideo_bad_host_format":"bad host",
  "msg_livevideo_bad_aide_format":"bad aide","msg_livevideo_bad_host_count":"too many hosts",
  "msg_livevideo_bad_aide_count":"too many aides","msg_livevideo_price_toobig_v2":"at most %d",
  "msg_livevideo_price_toosmall_v2":"at least %.1f","msg_livevideo_too_long_time":"5 min to 8 h",
  "msg_uploadingrscfail":"Upload failed","msg_livevideo_confilct_with":"overlaps %s",
  "msg_livevideo_delete_sub_course":"remove %s"}})";

// Fills in everything the checks before release ask of a course starting at begin and lasting an hour:
// name, times, receiver range, roles, a free ticket, teacher and picture, grade and subject.
inline vqLiveVideoV2::vqLiveItemInfo* MakeReleasable(vqLiveVideoV2::vqLiveItemInfo* record, int64_t begin) {
    record->name = "Fractions";
    record->beginT = begin;
    record->endT = begin + 3600;
    record->liveState = 1;
    record->scope = R"({"rec_range":[{"rec_type":4,"rec_list":[12]}]})";
    record->recRole = {1};
    record->livePrice = 0;
    record->isReview = false;
    record->teacherName = "Li";
    record->headImg = "/tmp/li.png";
    record->grade = {7};
    record->subject = 2;
    return record;
}

// One remote call of the lesson path, its envelope decoded.
struct LessonCall {
    std::string method;
    std::string v;
};

// A signed-in teacher against a loopback lesson server that answers each method word from the test's
// table (an empty success otherwise) and records every call.
class LiveFixture : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", lessonPath(), [this](const vqtest::RecordedRequest& request) {
            vqJson call;
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            LessonCall recorded{call.getString("m", ""), ""};
            if (vqJson* v = call.getObject("v", false))
                v->toString(&recorded.v);
            std::lock_guard<std::mutex> lock(mutex);
            calls.push_back(recorded);
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            auto answer = answers.find(recorded.method);
            reply.body = answer == answers.end() ? R"({"c":200,"v":{}})" : answer->second;
            return reply;
        });
        ASSERT_NO_FATAL_FAILURE(launch(testApp(), server, launchSettings()));
        signIn(testApp(), vqtest::SessionUser::teacher(kUserId, "Teacher Li"));
        installTextTables(kTexts);
        runScene();
        ASSERT_TRUE(CDirMng::Get()->SetUserId(kUserId));
    }
    // Settings the program starts with besides the servers (a JSON object).
    virtual std::string launchSettings() const { return "{}"; }
    // The lesson server's path the fake answers.
    virtual const char* lessonPath() const { return vqLiveVideoV2::vqLiveData::kPath; }
    // The application object the fixture signs in; a fixture may bring one of its own.
    virtual vqtest::TestAppBase& testApp() { return app; }
    void answer(const std::string& method, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        answers[method] = body;
    }
    std::vector<LessonCall> recordedCalls() {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    // Steps frames until the reply of the n-th call arrived at the receiver.
    bool waitForReplies(const int& replies, int count) {
        return harness.stepUntil([&] { return replies >= count; });
    }

    std::mutex mutex;
    std::map<std::string, std::string> answers;
    std::vector<LessonCall> calls;
    // Stops before the tables its handler writes go, and after the program, whose requests it answers.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// Receives hub replies as a screen would and keeps what the hub's parse made of them.
class ReplyCatcher : public cocos2d::CCObject {
public:
    std::function<void(int, vqHttpResponse*)> onReply;
    int replies = 0;
    void OnReply(int status, vqHttpResponse* response, void*) {
        if (onReply)
            onReply(status, response);
        ++replies;
    }
};

// An owned JSON object parsed from text.
inline std::unique_ptr<vqJson> Json(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

inline std::string Text(const vqJson& json) {
    std::string text;
    json.toString(&text);
    return text;
}

}  // namespace live_test
