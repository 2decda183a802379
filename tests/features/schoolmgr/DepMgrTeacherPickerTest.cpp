#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqDepMgrTeacherPicker.h"
#include "testing/FakeSessionData.h"
#include "testing/PickerRows.h"
#include "testing/ScopedService.h"
#include "tests/features/schoolmgr/SchoolMgrRequestFixture.h"
#include "ui/scene/vqPickerScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::jsonReply;

class PickerSession : public vqtest::FakeSessionData {
public:
    int FindZoneOfForm(int form) override { return form == 103 ? 7001 : 0; }
};

// The department picker over the real picker screen against a loopback platform.
class DepMgrTeacherPicker : public vqtest::SchoolMgrRequestFixture {
protected:
    void SetUp() override {
        SchoolMgrRequestFixture::SetUp();
        runScene();
        session.schoolZoneId = 501;
        reply("/platform/school/getteacherlist",
              R"({"result":0,"data":{"teachers":[{"id":3,"name":"Zhou","login_name":"t.zhou"},)"
              R"({"id":1,"name":"An","login_name":"t.an"},{"id":2,"name":"Li","login_name":"t.li"}]}})");
        reply("/platform/bureau/getedumemberlist",
              R"({"result":0,"data":{"members":[{"id":8,"name":"Wu"},{"id":7,"name":"Bo"}]}})");
        reply("/platform/userinfo/getuserinfos",
              R"({"result":0,"data":{"user_infos":[{"id":12,"name":"Yan"},{"id":11,"name":"Cao"}]}})");
    }
    // The names the picker shows once its people came, letter headers left out.
    std::vector<std::string> shown(vqDepMgrTeacherPicker* source) {
        cocos2d::CCScene* scene = vqPickerScene::scene();
        auto* picker = static_cast<vqPickerScene*>(scene->getUserData());
        picker->setUserObject(source);
        const size_t before = server.requests().size();
        source->load();
        picker->SetDelegate(source);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        // The list's reply has been taken in once its request went and no request waits any more.
        EXPECT_TRUE(harness.stepUntil(
            [&] { return server.requests().size() > before && vqClassMgrWaiting::Count() == 0; }));
        harness.steps(3);
        std::vector<std::string> rows = vqtest::PickerRowNames(picker);
        rows.erase(
            std::remove_if(rows.begin(), rows.end(), [](const std::string& row) { return row.size() == 1; }),
            rows.end());
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
        return rows;
    }
    PickerSession session;
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{session};
};

TEST_F(DepMgrTeacherPicker, EachSourceOffersItsPeopleByNameNarrowedByTheIdList) {
    session.addFriend(11);
    session.addFriend(12);
    session.addFriend(13, 201);
    session.addFriend(14, 1001);
    struct Case {
        const char* what;
        int kind;
        int source;
        bool friends;
        std::vector<int> filter;
        bool onlyListed;
        std::vector<std::string> names;
        const char* path;
        std::string field;
    } cases[] = {
        {"the school's members",
         2,
         0,
         false,
         {},
         false,
         {"An", "Li", "Zhou"},
         "/platform/school/getteacherlist",
         "501"},
        {"without the listed",
         2,
         0,
         false,
         {2},
         false,
         {"An", "Zhou"},
         "/platform/school/getteacherlist",
         "501"},
        {"only the listed",
         2,
         0,
         false,
         {2, 3},
         true,
         {"Li", "Zhou"},
         "/platform/school/getteacherlist",
         "501"},
        {"everybody listed and left out",
         2,
         0,
         false,
         {1, 2, 3},
         false,
         {},
         "/platform/school/getteacherlist",
         "501"},
        {"only the listed of none", 2, 0, false, {}, true, {}, "/platform/school/getteacherlist", "501"},
        {"the bureau's colleagues",
         1,
         1,
         false,
         {},
         false,
         {"Bo", "Wu"},
         "/platform/bureau/getedumemberlist",
         "7001"},
        {"the school's colleagues",
         2,
         1,
         false,
         {1},
         false,
         {"Li", "Zhou"},
         "/platform/school/getteacherlist",
         "501"},
        {"friends but class friends",
         2,
         1,
         true,
         {},
         false,
         {"Cao", "Yan"},
         "/platform/userinfo/getuserinfos",
         "[11,12]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqDepMgrTeacherPicker* picker = vqDepMgrTeacherPicker::create(c.kind, c.source, c.friends);
        picker->retain();
        picker->filterIds = c.filter;
        picker->onlyListed = c.onlyListed;
        EXPECT_EQ(c.names, shown(picker));
        const auto sent = server.requestsTo(c.path);
        ASSERT_FALSE(sent.empty());
        const std::string field = sent.back().formValue(c.friends ? "user_ids" : "zone_id");
        EXPECT_EQ(c.field, field);
        EXPECT_EQ(c.names.size(), picker->loginNames.size())
            << "the login names of exactly the people offered";
        picker->release();
    }
}

// A list that comes after its picker screen went reaches no screen.
TEST_F(DepMgrTeacherPicker, AReplyAfterThePickerScreenWentIsOnlyKept) {
    server.on("POST", "/platform/school/getteacherlist", [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply answer = jsonReply(R"({"result":0,"data":{"teachers":[{"id":1,"name":"An"}]}})");
        answer.holdUntilReleased = true;
        return answer;
    });
    vqDepMgrTeacherPicker* source = vqDepMgrTeacherPicker::create(2, 0, false);
    source->retain();
    cocos2d::CCScene* scene = vqPickerScene::scene();
    auto* picker = static_cast<vqPickerScene*>(scene->getUserData());
    const size_t before = server.requests().size();
    source->load();
    picker->SetDelegate(source);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.steps(3);
    ASSERT_TRUE(server.waitForRequests(before + 1));
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(3);
    server.release();
    EXPECT_TRUE(harness.stepUntil([&] { return vqClassMgrWaiting::Count() == 0; }));
    harness.steps(3);
    EXPECT_TRUE(source->loginNames.empty());
    source->release();
}

TEST_F(DepMgrTeacherPicker, AnEmptyChoiceIsRefusedAndAChoiceIsReported) {
    vqDepMgrTeacherPicker* picker = vqDepMgrTeacherPicker::create(2, 0, false);
    picker->retain();
    EXPECT_FALSE(picker->validateSelection(nullptr, {}));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@class_mgr_error_teacher_no_select", dialogs.boxes.back().text);
    EXPECT_TRUE(picker->validateSelection(nullptr, {1, 2}));
    struct Heard : cocos2d::CCObject {
        bool OnChoice(int id, void* p1, void*, void*) {
            ids.push_back(id);
            chosen = *static_cast<std::vector<int>*>(p1);
            return true;
        }
        std::vector<int> ids;
        std::vector<int> chosen;
    } heard;
    picker->SetHandler(&heard, event_selector(Heard::OnChoice), nullptr);
    picker->onSelected(nullptr, {1, 2});
    EXPECT_EQ(std::vector<int>{0}, heard.ids);
    EXPECT_EQ((std::vector<int>{1, 2}), heard.chosen);
    picker->ClearHandler();
    picker->release();
}

}  // namespace
