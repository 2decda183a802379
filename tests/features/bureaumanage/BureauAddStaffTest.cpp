/*
 * Follows a bureau manager who adds a teacher, from the typed number through the account look-up
 * and the membership query to the result page and the addition. Replies have to be registered
 * before the click that asks for them, and the tests then step the harness until the outcome
 * shows. One vqSchoolMngData record is shared by the fixture and the pages; its searchState, text
 * and done fields are read beside the running scene and the dialog texts.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/adding/vqBureauAddTeacherResultScene.h"
#include "features/bureaumanage/adding/vqBureauAddTeacherScene.h"
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "tests/features/bureaumanage/BureauTestSupport.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bureautest::kBureau;
using vqtest::jsonReply;
using State = vqBureauAddTeacherScene::AddState;

constexpr const char* kUserPath = "/platform/userinfo/getuserinfo";
constexpr const char* kBureauPath = "/platform/bureau/getmembereduinfo";
constexpr const char* kSchoolPath = "/platform/school/getteacherschoolinfo";
constexpr const char* kAddPath = "/platform/bureau/addmembertoedu";
constexpr const char* kTexts = R"({"RscStrings": {"school_mgr_error_phoneno": "Not a mobile number",
  "bureaMgr_in_bureau_warning": "Already staff", "choolMgr_search_fail": "Look-up failed"},
 "MsgStrings": {"msg_mysetup_input_num": "Type a number", "msg_feature_not_in_version": "%s: not here"}})";

// Only the role varies. The id 3001 is the one an addition must later send as user_id.
std::string UserReply(int role) {
    return R"({"result":0,"data":{"user_info":{"id":3001,"name":"Chen","login_name":"13800138000","user_role":)" +
           std::to_string(role) + "}}}";
}

class AddStaff : public bureautest::BureauFixture {
protected:
    void SetUp() override {
        signInBureauUser(4, kTexts);
        // The signed-in school zone differs from the 502 that the table below uses for a teacher
        // of another school.
        session.schoolZoneId = 501;
        record.reset(vqSchoolMngData::create());
    }
    // The record is handed over before the scene is pushed, so the page already has it when it
    // enters. The step afterwards lets the director carry out the push.
    vqBureauAddTeacherScene* open() {
        vqBureauAddTeacherScene* page = vqBureauAddTeacherScene::create();
        EXPECT_NE(nullptr, page);
        if (!page)
            return nullptr;
        page->setMngData(record.get());
        harness.director().pushScene(CEasyScene::SceneHolding(page));
        harness.step();
        return page;
    }
    // Only sets the look-up going. The caller has to step the harness until the reply has been
    // handled.
    void lookUp(const char* number) {
        dynamic_cast<CLCEdit*>(named("TextField_14"))->SetText(number);
        click(dynamic_cast<CLCBase*>(named("Button_17")));
    }
    // A scene carries its page as user object. The cast gives null when a page of another type is
    // running, which the tests use to tell whether the result page came up.
    template <class T>
    T* running() {
        return dynamic_cast<T*>(harness.director().getRunningScene()->getUserObject());
    }
    // An empty scene takes over from whatever pages the previous case left running, so the next
    // case starts from a fresh one.
    void closeAll() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }

    // Held by the fixture, so it can still be read after the page that filled it has been closed.
    cocos2d::CCRetained<vqSchoolMngData> record;
};

TEST_F(AddStaff, TheNumberIsCheckedBeforeItIsLookedUp) {
    struct Case {
        const char* number;
        // Only the empty field has a text of its own. The third number is eleven full-width digits
        // and the fourth has ten digits and a control character, so a check of the length alone
        // would let the fourth one pass.
        const char* told;
    } const cases[] = {{"", "Type a number"}, {"12345", "Not a mobile number"}, {"１３８００１３８０００", "Not a mobile number"},
                       {"1380013800\x01", "Not a mobile number"}};
    ASSERT_NE(nullptr, open());
    for (const Case& c : cases) {
        dialogs.boxes.clear();
        lookUp(c.number);
        harness.steps(2);
        EXPECT_EQ(std::vector<std::string>{c.told}, dialogs.boxTexts()) << c.number;
    }
    // Looked at once after the loop: none of the four numbers may have reached the platform.
    EXPECT_TRUE(server.requestsTo(kUserPath).empty());
}

TEST_F(AddStaff, TheAccountsRoleAndOrganisationDecideWhatFollows) {
    // Roles 1 and 2 are settled by the account reply alone, role 4 asks for the bureau and role 3
    // for the school. A role of the wrong type takes the school path too. Zone 0 is read
    // differently on the two paths: a bureau zone of 0 means no bureau and the account can be
    // added, while a school zone of 0 still counts as a school. A teacher is free only when
    // school_info is absent.
    struct Case {
        const char* what;
        std::string userReply;
        // Null where no membership query is expected, because the account reply already decides or
        // has failed.
        const char* membershipPath;
        std::string membershipReply;
        int state;
        bool resultPage;
        // Compared only when the result page is running, since the button belongs to that page.
        bool addButton;
        // The exact list of box texts; an empty list demands that no box was shown.
        std::vector<std::string> told;
    } const cases[] = {
        {"a pupil", UserReply(1), nullptr, "", State::kPupil, false, false, {}},
        {"a parent", UserReply(2), nullptr, "", State::kAddable, true, true, {}},
        {"staff of this bureau", UserReply(4), kBureauPath,
         R"({"result":0,"data":{"edu_info":{"zone_id":440106,"name":"Tianhe"}}})", State::kInThisBureau, false,
         false, {"Already staff"}},
        {"staff of another bureau", UserReply(4), kBureauPath,
         R"({"result":0,"data":{"edu_info":{"zone_id":440100,"name":"Guangzhou"}}})", State::kInAnotherBureau, true,
         false, {}},
        {"a bureau account of no bureau", UserReply(4), kBureauPath,
         R"({"result":0,"data":{"edu_info":{"zone_id":0}}})", State::kAddable, true, true, {}},
        {"a bureau reply without edu_info", UserReply(4), kBureauPath, R"({"result":0,"data":{"edu_info":7}})",
         State::kNoOutcome, false, false, {}},
        {"a teacher of another school", UserReply(3), kSchoolPath,
         R"({"result":0,"data":{"school_info":{"zone_id":502,"name":"East"}}})", State::kOfASchool, true, false, {}},
        {"a teacher of school zone 0", UserReply(3), kSchoolPath,
         R"({"result":0,"data":{"school_info":{"zone_id":0}}})", State::kOfASchool, true, false, {}},
        {"a teacher of no school", UserReply(3), kSchoolPath, R"({"result":0,"data":{}})", State::kAddable, true, true,
         {}},
        {"a role of the wrong type", R"({"result":0,"data":{"user_info":{"id":3001,"user_role":"x"}}})", kSchoolPath,
         R"({"result":0,"data":{}})", State::kAddable, true, true, {}},
        {"a refused look-up", R"({"result":10301,"msg":"Not yours"})", nullptr, "", State::kNoOutcome, false, false,
         {"Not yours"}},
        {"user_info that is no object", R"({"result":0,"data":{"user_info":[1]}})", nullptr, "", State::kNoOutcome,
         false, false, {"Look-up failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closeAll();
        // The path gets this case's reply before the page is opened, so the look-up cannot be
        // answered with the one from the case before.
        server.on("POST", kUserPath, jsonReply(c.userReply));
        if (c.membershipPath)
            server.on("POST", c.membershipPath, jsonReply(c.membershipReply));
        dialogs.boxes.clear();
        vqBureauAddTeacherScene* page = open();
        ASSERT_NE(nullptr, page);
        // Requests from earlier cases stay in the server's list, so a new membership query is
        // recognised by the count going up, not by the list being filled.
        const size_t asked = c.membershipPath ? server.requestsTo(c.membershipPath).size() : 0;
        lookUp("13800138000");
        ASSERT_TRUE(harness.stepUntil([&] {
            return c.membershipPath ? server.requestsTo(c.membershipPath).size() > asked
                                    : !server.requestsTo(kUserPath).empty();
        }));
        // A request that has arrived at the server is not yet an answer handled by the page. The
        // test therefore waits until nothing is counted as waiting, then gives the scene change
        // two more steps.
        ASSERT_TRUE(harness.stepUntil([] { return vqClassMgrWaiting::Count() == 0; }));
        harness.steps(2);
        EXPECT_EQ(c.state, record->searchState);
        auto* result = running<vqBureauAddTeacherResultScene>();
        EXPECT_EQ(c.resultPage, result != nullptr);
        if (result) {
            EXPECT_EQ(c.addButton, named("Button_111")->isVisible());
        }
        EXPECT_EQ(c.told, dialogs.boxTexts());
        EXPECT_EQ("13800138000", server.requestsTo(kUserPath).back().formValue("loginname"));
    }
}

TEST_F(AddStaff, AddingShowsThePopupAndItsButtonsLeadBack) {
    server.on("POST", kUserPath, jsonReply(UserReply(2)));
    server.on("POST", kAddPath, jsonReply(R"({"result":0})"));
    ASSERT_NE(nullptr, open());
    lookUp("13800138000");
    // Button_111 is on the result page, so that page has to be running before the button is looked
    // up by name.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqBureauAddTeacherResultScene>() != nullptr; }));
    auto* result = running<vqBureauAddTeacherResultScene>();
    click(dynamic_cast<CLCBase*>(named("Button_111")));
    // The popup object exists before it is shown; having a parent is what tells that it was put on
    // the page.
    ASSERT_TRUE(harness.stepUntil([&] { return result->GetPopup()->getParent() != nullptr; }));
    const auto sent = server.requestsTo(kAddPath);
    ASSERT_EQ(1u, sent.size());
    // The id comes from the account reply, not from the number that was typed.
    EXPECT_EQ("3001", sent[0].formValue("user_id"));
    EXPECT_EQ(std::to_string(kBureau), sent[0].formValue("zone_id"));
    EXPECT_TRUE(record->done);
    // The page stays up behind its popup, and a second press must not send the same addition
    // again. Three steps give a wrong request time to go out before the count is taken.
    click(dynamic_cast<CLCBase*>(named("Button_111")));
    harness.steps(3);
    EXPECT_EQ(1u, server.requestsTo(kAddPath).size()) << "one addition per page";
    click(dynamic_cast<CLCBase*>(result->GetPopup()->FindByName("button_cancel_0")));
    harness.steps(2);
    ASSERT_NE(nullptr, running<vqBureauAddTeacherScene>());
    EXPECT_STREQ("", dynamic_cast<CLCEdit*>(named("TextField_14"))->GetText()) << "the field is emptied on return";
}

// The number registered is the one the look-up sent, not what the field holds when the reply comes.
TEST_F(AddStaff, NoAccountKeepsTheNumberThatWasLookedUp) {
    // Result 11001 leads to a state of its own, kNoAccount, whereas the refusal 10301 in the table
    // above ends in kNoOutcome with its message in a box.
    server.on("POST", kUserPath, jsonReply(R"({"result":11001,"msg":"No account"})"));
    ASSERT_NE(nullptr, open());
    lookUp("13800138000");
    // Changed before the test waits for the reply. A page that read the field again on the reply
    // would record 13900000000.
    dynamic_cast<CLCEdit*>(named("TextField_14"))->SetText("13900000000");
    ASSERT_TRUE(harness.stepUntil([&] { return record->searchState == State::kNoAccount; }));
    EXPECT_EQ("13800138000", record->text);
}

}  // namespace
