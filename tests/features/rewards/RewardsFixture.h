#pragma once

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCScene.h"
#include "features/rewards/gift/vqGiftService.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rewards_test {

inline constexpr const char* kTexts =
    R"({"RscStrings":{"flower_list_page_name":"Red flowers","currency_jiangli_name":"awarded",
  "currency_huode_name":"earned"},
  "MsgStrings":{"mygift_showmsg_usergift":"%s's flowers","mygift_showmsg_giftcount":"You have %d",
  "mygift_showmsg_childgiftcount":"%s has %d","mygift_showmsg_classgistrank":"Ranking of %s",
  "mygift_showmsg_clearclassflower":"Clear?","mygift_showmsg_noclass":"No class",
  "mygift_sign_noselectusertopresent":"Choose pupils","mygift_showmsg_remarknotnull":"Write a remark",
  "mygift_sign_remarktoolong":"Too long","msg_sign_time_error":"Opens at six","msg_sel_sign_more":"Three at most",
  "msg_sel_sign_no":"Choose","mygift_showmsg_userSignIn":"%s signs","mygift_sign_tasknoecomplete":"%d more days",
  "mygift_sign_havesigned":"Signed","mygift_sign_suppermentsigncost":"%d coins for day %d?"}})";

// One remote call of the gift service, its parameters decoded.
struct GiftCall {
    std::string method;
    std::unique_ptr<vqJson> v;
};

// A record of the gift service's reply.
inline std::string Record(int id, int giver, int count, const std::string& remark = "Well done") {
    return R"({"id":)" + std::to_string(id) + R"(,"src_user":)" + std::to_string(giver) +
           R"(,"dest_user":2001,"gift_type":1,"gift_id":1,"gift_num":)" + std::to_string(count) +
           R"(,"reason":"Reading","remark":")" + remark + R"(","add_time":"2026-12-28 09:15:00"})";
}

// The red-flower screens against a loopback gift service whose answers the test sets per method, and the
// zones' member lists it serves.
class RewardsFixture : public vqtest::SignedInScreenFixture {
protected:
    explicit RewardsFixture(cocos2d::CCSize frameSize = cocos2d::CCSize(1080, 1920))
        : SignedInScreenFixture(frameSize) {}
    void start(const vqtest::SessionUser& user) {
        server.on("POST", vqGiftService::kPath, [this](const vqtest::RecordedRequest& request) {
            vqJson call;
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            std::lock_guard<std::mutex> lock(mutex);
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            const std::string method = call.getString("m", "");
            auto handler = methods.find(method);
            reply.body = handler == methods.end() ? R"({"c":200,"v":{}})" : handler->second(*call.getObject("v", true));
            reply.holdUntilReleased = holding.count(method) > 0;
            return reply;
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
        folder = ::testing::TempDir() + "rewards-" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(folder);
        session.readMembersFromApi(user.id, folder);
        runScene();
    }
    void answer(const std::string& method, std::function<std::string(vqJson&)> reply) {
        std::lock_guard<std::mutex> lock(mutex);
        methods[method] = std::move(reply);
    }
    void hold(const std::string& method) {
        std::lock_guard<std::mutex> lock(mutex);
        holding[method] = true;
    }
    // Replies held so far go out; later ones are answered at once.
    void releaseHeld() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            holding.clear();
        }
        server.release();
    }
    // A class zone of the user whose members (id and edu role) the server lists; myRole is the user's own.
    CGroupInfo* classZone(int zoneId, int myRole, const std::vector<std::pair<int, int>>& members,
                          bool holdMembers = false) {
        CGroupInfo* zone = session.addZone(zoneId, vqtest::SessionUser::kClassForm);
        zone->m_strZoneName = "Class" + std::to_string(zoneId);
        zone->m_nEduRole = myRole;
        std::string body = R"({"result":0,"zm":[)";
        for (size_t i = 0; i < members.size(); ++i)
            body += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(members[i].first) +
                    R"(,"edu_role":)" + std::to_string(members[i].second) + "}";
        vqtest::CannedReply reply = vqtest::jsonReply(body + "]}");
        reply.holdUntilReleased = holdMembers;
        server.on("GET", "/rest/zone/" + std::to_string(zoneId) + "/all", reply);
        return zone;
    }
    std::vector<GiftCall> calls(const std::string& method = "") const {
        std::vector<GiftCall> found;
        for (const vqtest::RecordedRequest& request : server.requestsTo(vqGiftService::kPath)) {
            vqJson call;
            if (!call.parse(vq_url_decode(request.formValue("args")).c_str()))
                continue;
            if (!method.empty() && method != call.getString("m", ""))
                continue;
            found.push_back({call.getString("m", ""), std::unique_ptr<vqJson>(call.getObject("v", true)->clone())});
        }
        return found;
    }
    bool waitForCalls(const std::string& method, size_t count) {
        return harness.stepUntil([&] { return calls(method).size() >= count; });
    }
    bool settle() {
        harness.steps(2);
        const bool settled = harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
        return settled;
    }
    // The records a page asks for, out of total, as the service answers them.
    static std::string Page(vqJson& v, int total) {
        const int page = v.getInt("page_index", 1);
        const int size = v.getInt("page_size", 4);
        std::string list;
        for (int i = (page - 1) * size; i < std::min(total, page * size); ++i)
            list += (list.empty() ? "" : ",") + Record(i + 1, 1001, 1);
        return R"({"c":200,"v":{"v1":)" + std::to_string(total) + R"(,"v2":[)" + list + "]}}";
    }

    std::mutex mutex;
    std::map<std::string, std::function<std::string(vqJson&)>> methods;
    std::map<std::string, bool> holding;
    std::string folder;
    vqtest::FakeHttpServer server;
    vqtest::RecordingPersonInfo people;
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
    vqtest::TestAppBase app;
};

}  // namespace rewards_test
