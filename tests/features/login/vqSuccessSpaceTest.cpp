#include "features/login/spaces/vqSuccessSpace.h"

#include "app/public/CUserLoginInfo.h"
#include "engine/core/CCScene.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingContacts.h"
#include "tests/features/login/SideScreenFixture.h"
#include "tests/features/login/SpaceZones.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCQRImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SpaceLinks, InviteThreeToTheSpaceOfItsKindAndOpenMode) {
    EXPECT_EQ(vqSuccessSpace::SpaceLink(880009, 330, 8), "vqshell://group?id=880009&action=add&count=3&groupType=330&mode_open=8");
}

// The page of a new space: its name and number, and its code once the zone list holds it.
class SpaceCreatedPage : public vqtest::SideScreenFixture {
protected:
    void SetUp() override {
        // The link expected later takes its numbers from this entry: mode_form 330 becomes
        // groupType, and mode_open 8 keeps its name.
        server.on("POST", "/rest/user/7/zone/all",
                  json(R"({"result":0,"zone":[{"zone_id":880009,"zone_name":"Maths","mode_form":330,)"
                       R"("mode_open":8,"version":1}]})"));
        ASSERT_NO_FATAL_FAILURE(launch());
        signIn({.id = 7});
        ASSERT_TRUE(zones.zones->ReadZoneList(nullptr, nullptr));
        // No callback is given to the read, so the test polls the list until the reply has filled
        // it.
        ASSERT_TRUE(harness.stepUntil([&] { return !zones.zones->Zones().empty(); }));
    }
    vqSuccessSpace* show(int zoneId) {
        cocos2d::CCScene* scene = vqSuccessSpace::scene(zoneId, "Maths");
        // ASSERT_NE returns without a value and cannot be used in a function that returns one,
        // hence the check and the separate return.
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        auto* page = static_cast<vqSuccessSpace*>(scene->getUserData());
        push(scene);
        return page;
    }
    std::string text(vqSuccessSpace* page, const char* name) {
        // The name must belong to an existing CLCText, as the cast result is used directly.
        return dynamic_cast<CLCText*>(page->FindControl(name))->text;
    }

    // Members are destroyed in reverse order, so each registration goes before the service it was
    // given.
    vqtest::SpaceZones zones{harness.home(), 7};
    vqtest::ScopedService<vqSessionDataServices> zonesRegistered{zones};
    vqtest::RecordingContacts contacts;
    vqtest::ScopedService<vqContactsServices> contactsRegistered{contacts};
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
};

// The code stands where its placeholder was; a tap on it opens the group's code page in place of this one,
// and "jingru" the space's chat.
TEST_F(SpaceCreatedPage, ShowsTheSpacesCodeWhichOpensItsCodePageAndEnteringOpensItsChat) {
    vqSuccessSpace* page = show(880009);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, "name"), "Maths");
    EXPECT_EQ(text(page, "no"), "880009");
    CLCQRImage* code = page->GetCode();
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->GetText(), "vqshell://group?id=880009&action=add&count=3&groupType=330&mode_open=8");
    EXPECT_EQ(page->FindControl("ma"), nullptr);
    EXPECT_EQ(code->getContentSize().width, 500);

    // The click is fired on the control itself, without a touch. It comes before the tap on the
    // code, which replaces this page.
    CLCBase::AsControl(page->FindControl("jingru"))->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
    EXPECT_EQ(chat.chatSessions, (std::vector<std::string>{"880009 replace 0"}));

    const cocos2d::CCSize& size = code->getContentSize();
    harness.tap(code->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    ASSERT_TRUE(harness.stepUntil([&] { return !contacts.codePages.empty(); }));
    // The replaced scene takes over on a later frame, so the running scene is compared after these
    // steps.
    harness.steps(2);
    EXPECT_EQ(contacts.codePages, (std::vector<int>{880009}));
    EXPECT_EQ(harness.director().getRunningScene(), contacts.last) << "the code page replaces this one";
}

TEST_F(SpaceCreatedPage, ASpaceTheZoneListDoesNotHoldYetShowsNoCode) {
    // The loaded list holds only 880009, so there is no entry to make a code from and the
    // placeholder stays.
    vqSuccessSpace* page = show(880010);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, "no"), "880010");
    EXPECT_EQ(page->GetCode(), nullptr);
    EXPECT_NE(page->FindControl("ma"), nullptr);
}

}  // namespace
