// The settings home's way to the account closing and to the payment password pages: the closing needs a
// phone for its code (a pupil's parent's, else the own mobile login name), and without one the help page
// with the customer service opens; the payment row opens the set page or the change page.
#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "features/mysetup/security/OnHelpScene.h"
#include "features/mysetup/security/vqMySetupCipherPwd.h"
#include "features/mysetup/security/vqMySetupLogoff.h"
#include "features/mysetup/security/vqMySetupMdfCipherPwd.h"

#include "app/public/CFriendUserInfo.h"
#include "engine/core/CCDirector.h"
#include "tests/features/mysetup/MySetupPageFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Help = vqMySetupHomeScene::OnHelpScene;

std::string parentReply(int id, const std::string& phone) {
    return R"({"result":0,"uig":[{"uid":)" + std::to_string(id) + R"(,"uname":"Mum","phoneno":")" + phone + R"("}]})";
}

class UnregisterRouting : public vqtest::MySetupPageFixture {
protected:
    void startAs(int role, const char* loginName) {
        vqtest::SessionUser user{42, role, "Zhao"};
        user.loginName = loginName;
        if (launched) {
            signIn(app, user);
        } else {
            ASSERT_NO_FATAL_FAILURE(start(user));
        }
        launched = true;
        home = vqMySetupHomeScene::create();
        ASSERT_NE(home, nullptr);
        push(CEasyScene::SceneHolding(home));
    }
    void clearParents() {
        for (CFriendUserInfo* info : session.friends)
            info->release();
        session.friends.clear();
    }
    void addParent(int id, vqtest::CannedReply reply) {
        session.addFriend(id, 103)->m_strUserName = "Mum";
        api.on("GET", "/rest/userinfo/full/" + std::to_string(id), reply);
    }
    cocos2d::CCNode* runningPage() {
        return dynamic_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserObject());
    }
    // Steps until a page is pushed over the home (bounded).
    cocos2d::CCNode* pageOverHome() {
        harness.stepUntil([&] { return runningPage() != home; });
        return runningPage();
    }
    size_t parentRequests() {
        size_t count = 0;
        for (const auto& request : api.requests())
            count += request.path.rfind("/rest/userinfo/full/", 0) == 0 ? 1 : 0;
        return count;
    }

    vqMySetupHomeScene* home = nullptr;
    bool launched = false;
    size_t requestsBefore = 0;
};

TEST_F(UnregisterRouting, TheClosingOpensOnlyWithAPhoneForTheCode) {
    enum class Opens { Closing, Help };
    struct Case {
        const char* name;
        int role;
        const char* loginName;
        std::vector<vqtest::CannedReply> parents;
        Opens opens;
        size_t requests;
    } cases[] = {
        {"a teacher with +86 and a mobile number", 3, "+8613900001003", {}, Opens::Closing, 0},
        {"a teacher with letters", 3, "teacher.zhao", {}, Opens::Help, 0},
        {"a pupil without parents", 1, "pip01", {}, Opens::Help, 0},
        {"a pupil whose second parent has a mobile number", 1, "pip01",
         {vqtest::jsonReply(parentReply(3001, "")), vqtest::jsonReply(parentReply(3002, "13900003002"))},
         Opens::Closing, 2},
        {"a pupil whose one parent's request fails", 1, "pip01", {vqtest::jsonReply("busy", 503)}, Opens::Help, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startAs(c.role, c.loginName));
        clearParents();
        for (size_t i = 0; i < c.parents.size(); ++i)
            addParent(3001 + static_cast<int>(i), c.parents[i]);
        dialogs.boxes.clear();
        dialogs.toasts.clear();
        home->onUnregisterClicked();
        cocos2d::CCNode* page = pageOverHome();
        const bool closing = dynamic_cast<vqMySetupLogoff*>(page) != nullptr;
        const bool help = dynamic_cast<Help*>(page) != nullptr;
        EXPECT_EQ(c.opens == Opens::Closing, closing);
        EXPECT_EQ(c.opens == Opens::Help, help);
        if (closing) {
            EXPECT_TRUE(harness.stepUntil([&] { return !static_cast<vqMySetupLogoff*>(page)->GetPhone().empty(); }));
        }
        // The closing page asks the parents again for its own phone block.
        EXPECT_EQ(c.requests * (closing ? 2 : 1), parentRequests() - requestsBefore);
        requestsBefore = parentRequests();
        if (c.requests == 1) {
            EXPECT_FALSE(dialogs.boxes.empty() && dialogs.toasts.empty()) << "the failure is told";
        }
        if (help) {
            EXPECT_FALSE(dialogs.IsWaitingBoxShown());
        }
        harness.step();
        EXPECT_EQ(page, runningPage()) << "one page opens";
        pop();
        pop();
    }
}

// A later decision reads the parents again: a phone removed since the first one is no way to the closing.
TEST_F(UnregisterRouting, EachDecisionReadsThePhonesAgain) {
    ASSERT_NO_FATAL_FAILURE(startAs(1, "pip01"));
    addParent(3001, vqtest::jsonReply(parentReply(3001, "13900003001")));
    home->onUnregisterClicked();
    EXPECT_NE(nullptr, dynamic_cast<vqMySetupLogoff*>(pageOverHome()));
    pop();
    api.on("GET", "/rest/userinfo/full/3001", vqtest::jsonReply(parentReply(3001, "")));
    home->onUnregisterClicked();
    EXPECT_NE(nullptr, dynamic_cast<Help*>(pageOverHome()));
}

// The help page offers only the customer service, and back leaves it.
TEST_F(UnregisterRouting, TheHelpPageCallsTheCustomerService) {
    ASSERT_NO_FATAL_FAILURE(startAs(3, "teacher.zhao"));
    ASSERT_NE(nullptr, home->openHelpPage());
    harness.step();
    for (const char* step : {"bu1", "bu2", "bu3"})
        EXPECT_FALSE(shown(step)) << step;
    tapLater("kefu");
    EXPECT_EQ(shell.uris, std::vector<std::string>{"vqshell://callService"});
    tapLater("back");
    harness.step();
    EXPECT_EQ(home, runningPage());
}

// The platform says whether a payment password is set: then it is changed, else set.
TEST_F(UnregisterRouting, ThePaymentRowOpensTheSetOrTheChangePage) {
    ASSERT_NO_FATAL_FAILURE(startAs(3, "13900001003"));
    api.on("POST", "/rest/pay/initpaycode.ashx", vqtest::jsonReply(R"({"result":10404,"msg":"none"})"));
    home->onPayPasswordClicked();
    EXPECT_NE(nullptr, dynamic_cast<vqMySetupCipherPwd*>(pageOverHome()));
    pop();
    api.on("POST", "/rest/pay/initpaycode.ashx", vqtest::jsonReply(R"({"result":0})"));
    home->onPayPasswordClicked();
    EXPECT_NE(nullptr, dynamic_cast<vqMySetupMdfCipherPwd*>(pageOverHome()));
}

}  // namespace
