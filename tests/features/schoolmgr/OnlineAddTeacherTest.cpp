#include "app/public/vqAppSession.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/adding/vqAddTeacherMngScene.h"
#include "features/schoolmgr/adding/vqOnlineAddTeacherResultScene.h"
#include "features/schoolmgr/adding/vqOnlineAddTeacherScene.h"
#include "features/schoolmgr/adding/vqOnlineTeacherRegScene.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeSessionData.h"
#include "testing/RecordingLoginServices.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

using vqtest::jsonReply;

constexpr const char* kUserPath = "/platform/userinfo/getuserinfo";
constexpr const char* kSchoolPath = "/platform/school/getteacherschoolinfo";
constexpr const char* kBureauPath = "/platform/bureau/getmembereduinfo";
constexpr const char* kAddPath = "/platform/school/addteachertoschool";
constexpr const char* kRegisterPath = "/platform/import/importteachertoschool";
constexpr const char* kTexts = R"({"RscStrings": {"school_mgr_error_phoneno": "Not a mobile number",
  "choolMgr_search_fail": "Lookup failed", "choolMgr_register_fail": "Not registered"},
  "MsgStrings": {"msg_mysetup_input_num": "Type the number", "class_mgr_input_username": "Type the name",
  "class_mgr_error_teacher_phoneno": "Not a teacher's mobile"}})";

std::string UserReply(int role) {
    return R"({"result":0,"data":{"user_info":{"id":1014,"login_name":"13700001014","name":"Xu Jie",)"
           R"("gender":2,"user_role":)" +
           std::to_string(role) + "}}}";
}

// The administrator teacher.li of school 501 adds teachers by number against a loopback platform.
class OnlineAddTeacher : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        vqtest::SessionUser user = vqtest::SessionUser::teacher(1002);
        user.loginName = "teacher.li";
        user.inSchool(501);
        signIn(app, user);
        installTextTables(kTexts);
        runScene();
        session.schoolZoneId = 501;
        record = vqSchoolMngData::create();
        record->retain();
    }
    ~OnlineAddTeacher() override { CC_SAFE_RELEASE(record); }

    template <class Page>
    Page* running() {
        return dynamic_cast<Page*>(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    }
    vqOnlineAddTeacherScene* openSearch() {
        cocos2d::CCScene* scene = vqOnlineAddTeacherScene::scene(record);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return running<vqOnlineAddTeacherScene>();
    }
    void searchFor(const char* number) {
        dynamic_cast<CLCEdit*>(named("TextField_14"))->SetText(number);
        click(dynamic_cast<CLCBase*>(named("Button_17")));
    }
    bool shown(const char* name) {
        cocos2d::CCNode* node = named(name);
        return node && node->isVisible();
    }
    std::string text(const char* name) { return dynamic_cast<CLCText*>(named(name))->text; }
    std::map<std::string, std::string> fieldsOf(const char* path) {
        std::map<std::string, std::string> fields;
        const auto sent = server.requestsTo(path);
        if (!sent.empty())
            fields.insert(sent.back().form.begin(), sent.back().form.end());
        return fields;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::FakeSessionData session;
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{session};
    vqtest::RecordingLoginServices login;
    vqtest::ScopedService<vqLoginServices> loginRegistered{login};
    vqSchoolMngData* record = nullptr;
};

TEST_F(OnlineAddTeacher, TheNumberIsCheckedAndSentAsTyped) {
    server.on("POST", kUserPath, jsonReply(R"({"result":11001,"msg":"no such user"})"));
    struct Case {
        const char* typed;
        const char* box;  // null: sent
    } cases[] = {
        {"", "Type the number"},
        {"1370000101", "Not a mobile number"},
        {"23700001014", "Not a mobile number"},
        {"13700001014", nullptr},
        {"+8613700001014", nullptr},
        {"008613700001014", nullptr},
        {"013700001014", nullptr},
    };
    ASSERT_NE(nullptr, openSearch());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t before = server.requestsTo(kUserPath).size();
        dialogs.boxes.clear();
        searchFor(c.typed);
        if (!c.box) {
            ASSERT_TRUE(harness.stepUntil([&] { return running<vqOnlineTeacherRegScene>() != nullptr; }))
                << "an unknown number opens the registration";
            EXPECT_EQ(c.typed, fieldsOf(kUserPath)["loginname"]);
            EXPECT_EQ(c.typed, record->text);
            EXPECT_EQ(c.typed, text("Label_10")) << "the registration gets the number as typed";
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        } else {
            harness.steps(3);
            ASSERT_FALSE(dialogs.boxes.empty());
            EXPECT_EQ(c.box, dialogs.boxes.back().text);
        }
        EXPECT_EQ(before + (c.box ? 0 : 1), server.requestsTo(kUserPath).size());
        EXPECT_NE(nullptr, running<vqOnlineAddTeacherScene>()) << "the page stays with its input";
    }
}

// What the look-ups answer decides the outcome, and only an addable person gets the add button.
TEST_F(OnlineAddTeacher, TheLookUpsDecideTheOutcomeAndTheResultPage) {
    struct Case {
        const char* name;
        int role;
        const char* lookupPath;  // null: none asked
        const char* lookupReply;
        int state;
        bool addButton;
        std::string orgShown;  // empty: "Label_139" hidden
    } cases[] = {
        {"ends", 1, nullptr, "", vqOnlineAddTeacherScene::kEndsSearch, false, ""},
        {"addable role", 2, nullptr, "", vqOnlineAddTeacherScene::kAddable, true, ""},
        {"this school", 3, kSchoolPath, R"({"result":0,"data":{"school_info":{"zone_id":501,"name":"Ours"}}})",
         vqOnlineAddTeacherScene::kOfThisSchool, false, ""},
        {"other school", 3, kSchoolPath,
         R"({"result":0,"data":{"school_info":{"zone_id":777,"name":"Hill School"}}})",
         vqOnlineAddTeacherScene::kOfAnotherSchool, false, "Hill School"},
        {"no school", 3, kSchoolPath, R"({"result":0,"data":{}})", vqOnlineAddTeacherScene::kAddable, true, ""},
        {"accepted without data", 3, kSchoolPath, R"({"result":0})", vqOnlineAddTeacherScene::kAddable, true, ""},
        {"school zone 0", 3, kSchoolPath, R"({"result":0,"data":{"school_info":{"zone_id":0}}})",
         vqOnlineAddTeacherScene::kAddable, true, ""},
        {"school info not an object", 0, kSchoolPath, R"({"result":0,"data":{"school_info":"x"}})",
         vqOnlineAddTeacherScene::kAddable, true, ""},
        {"bureau", 4, kBureauPath, R"({"result":0,"data":{"edu_info":{"zone_id":9,"name":"East Bureau"}}})",
         vqOnlineAddTeacherScene::kOfBureau, false, "East Bureau"},
        {"no bureau", 4, kBureauPath, R"({"result":0,"data":{"edu_info":{"zone_id":-3}}})",
         vqOnlineAddTeacherScene::kAddable, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("POST", kUserPath, jsonReply(UserReply(c.role)));
        if (c.lookupPath)
            server.on("POST", c.lookupPath, jsonReply(c.lookupReply));
        const size_t schoolAsked = server.requestsTo(kSchoolPath).size();
        const size_t bureauAsked = server.requestsTo(kBureauPath).size();
        record->searchState = -1;
        vqOnlineAddTeacherScene* search = openSearch();
        ASSERT_NE(nullptr, search);
        searchFor("13700001014");
        ASSERT_TRUE(harness.stepUntil([&] { return record->searchState == c.state; }));
        harness.steps(3);
        EXPECT_EQ(schoolAsked + (c.lookupPath == kSchoolPath ? 1 : 0), server.requestsTo(kSchoolPath).size());
        EXPECT_EQ(bureauAsked + (c.lookupPath == kBureauPath ? 1 : 0), server.requestsTo(kBureauPath).size());
        if (c.lookupPath) {
            EXPECT_EQ("1014", fieldsOf(c.lookupPath)["user_id"]);
        }
        if (c.state == vqOnlineAddTeacherScene::kEndsSearch) {
            EXPECT_EQ(search, running<vqOnlineAddTeacherScene>());
        } else {
            ASSERT_NE(nullptr, running<vqOnlineAddTeacherResultScene>());
            EXPECT_EQ("Xu Jie", text("Label_96_0_0"));
            EXPECT_EQ("13700001014", text("Label_96_0"));
            EXPECT_EQ(c.addButton, shown("Button_73"));
            EXPECT_EQ(!c.orgShown.empty(), shown("Label_139"));
            if (!c.orgShown.empty()) {
                EXPECT_EQ(c.orgShown, text("Label_139"));
            }
            EXPECT_EQ(!c.orgShown.empty(), shown("Button_65")) << "a person of elsewhere has only the way back";
            EXPECT_EQ(c.state == vqOnlineAddTeacherScene::kOfThisSchool, shown("Panel_58"));
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// Only the reply of the latest number decides: a slow earlier one opens no page for another person.
TEST_F(OnlineAddTeacher, AnEarlierSearchsLateReplyOpensNothing) {
    server.on("POST", kUserPath, [](const vqtest::RecordedRequest& request) {
        const bool slow = request.form.size() == 1 && request.form[0].second == "13700001014";
        vqtest::CannedReply answer =
            jsonReply(slow ? UserReply(2) : std::string(R"({"result":11001,"msg":"no such user"})"));
        answer.holdUntilReleased = slow;
        return answer;
    });
    vqOnlineAddTeacherScene* search = openSearch();
    ASSERT_NE(nullptr, search);
    searchFor("13700001014");
    ASSERT_TRUE(server.waitForRequests(1));
    searchFor("13700009999");
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqOnlineTeacherRegScene>() != nullptr; }));
    auto* registration = running<vqOnlineTeacherRegScene>();
    server.release();
    ASSERT_TRUE(server.waitForRequests(2));
    harness.steps(10);
    EXPECT_EQ(registration, running<vqOnlineTeacherRegScene>()) << "no result page for the earlier number";
    EXPECT_EQ(vqOnlineAddTeacherScene::kUnknownNumber, record->searchState);
    EXPECT_EQ("13700009999", record->text);
    EXPECT_NE(nullptr, search);
}

TEST_F(OnlineAddTeacher, AddingSendsTheShownPersonOnceAndTheConfirmationLeadsBack) {
    server.on("POST", kUserPath, jsonReply(UserReply(2)));
    server.on("POST", kAddPath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply answer = jsonReply(R"({"result":0})");
        answer.holdUntilReleased = true;
        return answer;
    });
    vqAddTeacherMngScene* choice = vqAddTeacherMngScene::create();
    ASSERT_NE(nullptr, choice);
    choice->pageData = record;
    cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(choice));
    harness.step();
    tap("Button_24");
    harness.step();
    ASSERT_NE(nullptr, running<vqOnlineAddTeacherScene>());
    searchFor("13700001014");
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqOnlineAddTeacherResultScene>() != nullptr; }));
    auto* result = running<vqOnlineAddTeacherResultScene>();
    // A later search may rewrite the record's person: the page adds the one it shows.
    record->user->userId = 2001;
    click(dynamic_cast<CLCBase*>(named("Button_73")));
    ASSERT_TRUE(server.waitForRequests(2));
    click(dynamic_cast<CLCBase*>(named("Button_73")));
    harness.steps(3);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return result->Confirmation()->getParent() != nullptr; }));
    ASSERT_EQ(1u, server.requestsTo(kAddPath).size());
    EXPECT_EQ("501", fieldsOf(kAddPath)["zone_id"]);
    EXPECT_EQ("1014", fieldsOf(kAddPath)["user_id"]);
    EXPECT_TRUE(record->done);

    click(dynamic_cast<CLCBase*>(named("button_cancel_0", result->Confirmation())));
    harness.step();
    EXPECT_NE(nullptr, running<vqOnlineAddTeacherScene>()) << "back to the search for another number";
    searchFor("13700001014");
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqOnlineAddTeacherResultScene>() != nullptr; }));
    click(dynamic_cast<CLCBase*>(named("button_cancel", running<vqOnlineAddTeacherResultScene>()->Confirmation())));
    harness.step();
    EXPECT_EQ(1, cocos2d::CCDirector::sharedDirector()->getSceneStackCount())
        << "without a teacher list under it, back as far as there is";
}

TEST_F(OnlineAddTeacher, ARefusedAddShowsTheMessageAndKeepsThePage) {
    server.on("POST", kUserPath, jsonReply(UserReply(2)));
    server.on("POST", kAddPath, jsonReply(R"({"result":10301,"msg":"Only a teacher of no school"})"));
    ASSERT_NE(nullptr, openSearch());
    searchFor("13700001014");
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqOnlineAddTeacherResultScene>() != nullptr; }));
    auto* result = running<vqOnlineAddTeacherResultScene>();
    click(dynamic_cast<CLCBase*>(named("Button_73")));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("Only a teacher of no school", dialogs.boxes.back().title);
    EXPECT_FALSE(record->done);
    EXPECT_EQ(nullptr, result->Confirmation()->getParent());
    EXPECT_EQ(result, running<vqOnlineAddTeacherResultScene>());
}

class TeacherRegistration : public OnlineAddTeacher {
protected:
    vqOnlineTeacherRegScene* openRegistration() {
        record->text = "+8613700005555";
        cocos2d::CCScene* scene = vqOnlineTeacherRegScene::scene(record);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return running<vqOnlineTeacherRegScene>();
    }
    void typeName(const char* name) { dynamic_cast<CLCEdit*>(named("TextField_14"))->SetText(name); }
    void send() { click(dynamic_cast<CLCBase*>(named("Button_17", named("Panel_14")))); }
};

TEST_F(TeacherRegistration, TheNameIsCheckedAndTheGenderIsOneOfTwo) {
    server.on("POST", kRegisterPath, jsonReply(R"({"result":0,"data":{"teacher_info":{"id":3001}}})"));
    ASSERT_NE(nullptr, openRegistration());
    EXPECT_EQ("+8613700005555", text("Label_10"));
    for (const char* refused : {"", "A", "Bob1"}) {
        SCOPED_TRACE(refused);
        dialogs.boxes.clear();
        typeName(refused);
        send();
        harness.steps(3);
        EXPECT_FALSE(dialogs.boxes.empty());
    }
    EXPECT_EQ("Type the name", (typeName(""), send(), dialogs.boxes.back().text));
    record->text = "12345";
    typeName("SunLi");
    send();
    EXPECT_EQ("Not a teacher's mobile", dialogs.boxes.back().text) << "a number that is no mobile is not sent";
    record->text = "+8613700005555";
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo(kRegisterPath).empty());

    auto* male = dynamic_cast<CLCCheckButton*>(named("CheckBox_16_0"));
    auto* female = dynamic_cast<CLCCheckButton*>(named("CheckBox_16"));
    EXPECT_TRUE(male->checked);
    EXPECT_FALSE(female->checked);
    click(female);
    EXPECT_FALSE(male->checked);
    click(female);
    EXPECT_TRUE(female->checked) << "a second tap keeps the choice";
    typeName("SunLi");
    send();
    ASSERT_TRUE(server.waitForRequests(1));
    std::map<std::string, std::string> fields;
    ASSERT_TRUE(harness.stepUntil([&] { return (fields = fieldsOf(kRegisterPath)).size() == 4; }));
    EXPECT_EQ("SunLi", fields["name"]);
    EXPECT_EQ("+8613700005555", fields["phone"]);
    EXPECT_EQ("2", fields["gender"]);
    EXPECT_EQ("501", fields["zone_id"]);
}

// The SMS check sends the same registration again; only a reply with data registers, once.
TEST_F(TeacherRegistration, AnSmsCheckSendsAgainAndOnlyAReplyWithDataRegisters) {
    int replies = 0;
    server.on("POST", kRegisterPath, [&replies](const vqtest::RecordedRequest&) {
        const char* bodies[] = {R"({"result":414000,"msg":"verify"})", R"({"result":10301,"msg":"Number taken"})",
                                R"({"result":0,"data":{"teacher_info":{"id":3001}}})"};
        return jsonReply(bodies[std::min(replies++, 2)]);
    });
    vqOnlineTeacherRegScene* page = openRegistration();
    ASSERT_NE(nullptr, page);
    typeName("SunLi");
    send();
    ASSERT_TRUE(harness.stepUntil([&] { return login.smsChecks.size() == 1; }));
    EXPECT_FALSE(record->done);
    login.PassSmsDeviceCheck();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("Number taken", dialogs.boxes.back().title.empty() ? dialogs.boxes.back().text
                                                                 : dialogs.boxes.back().title);
    EXPECT_EQ(2u, server.requestsTo(kRegisterPath).size());
    EXPECT_EQ("1", fieldsOf(kRegisterPath)["gender"]) << "the untouched choice is male";
    EXPECT_FALSE(record->done);
    EXPECT_EQ(nullptr, page->SuccessLayer()->getParent());

    send();
    ASSERT_TRUE(harness.stepUntil([&] { return page->SuccessLayer()->getParent() != nullptr; }));
    EXPECT_TRUE(record->done);
    send();
    harness.steps(3);
    EXPECT_EQ(3u, server.requestsTo(kRegisterPath).size()) << "a registered teacher is not sent again";
    click(dynamic_cast<CLCBase*>(named("button_cancel_0", page->SuccessLayer())));
    harness.step();
    EXPECT_EQ(nullptr, running<vqOnlineTeacherRegScene>());
}

}  // namespace
