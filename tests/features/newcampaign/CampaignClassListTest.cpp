/*
 * Checks which entries the campaign home's two tabs list for different users, and which list a
 * click on an entry opens. Each case signs a user in, fills the session with zones, friends or
 * powers, then shows a layer in the running scene and compares its entries as "kind/owner" strings
 * in order. The session must be ready before the layer is shown, because the entries are built
 * from it. The click test goes on to the request that the opened list sends to the fake server.
 */
#include "features/newcampaign/home/vqCampageClassilist.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/list/vqCamlistScene.h"
#include "features/newcampaign/list/vqCampageCamlist.h"
#include "tests/features/newcampaign/CampaignFixture.h"
#include "runtime/vqEventIds.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class CampaignClassList : public vqtest::CampaignFixture {
protected:
    void SetUp() override { switchTo(vqtest::SessionUser::pupil(2001)); }
    void TearDown() override {
        // The kit goes first, while the things the base fixture set up are still there.
        vqCampaignMgr::shutDown();
        vqtest::CampaignFixture::TearDown();
    }
    // The layer of a tab as the home shows it, holding the kit as the home does.
    vqCampageClassilist* show(bool own) {
        vqCampaignMgr::getInstance()->retainTemplates();
        held_ = true;
        vqCampageClassilist* layer = vqCampageClassilist::create();
        EXPECT_NE(layer, nullptr);
        // The mode is set before the layer joins the running scene, so that what it does on
        // entering already sees the right tab.
        layer->ownMode = own;
        layer->setContentSize(cocos2d::CCSize(1080, 1500));
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(layer);
        harness.step();
        return layer;
    }
    // "kind/owner" of each entry, in list order.
    static std::vector<std::string> entries(vqCampageClassilist* layer) {
        std::vector<std::string> out;
        for (vqCampageClassilist::ItemData* item : layer->items())
            out.push_back(std::to_string(item->kind) + "/" + std::to_string(item->ownerId));
        return out;
    }
    // Several cases run inside one test, so schoolZoneId is put back to 0 here; otherwise the 777
    // of one case would add a school entry to the next. In the cases type 1 goes with a pupil, 2
    // with a parent and 3 with a teacher. A case that needs a school zone sets it after this call.
    void switchUser(const vqtest::SessionUser& user, int type) {
        switchTo(user);
        session.schoolZoneId = 0;
        vqApp::GetLoginUserInfo()->m_nUserType = type;
    }

    bool held_ = false;
};

TEST_F(CampaignClassList, TheAllTabListsTheUsersScopesOnceEach) {
    // These four entries have no owner and are expected for every user, between the user's own
    // scopes and the closing entries. So with({"1/601"}, {"13/0"}) gives 1/601, 6/0, 7/0, 8/0,
    // 9/0, 13/0.
    const std::vector<std::string> ranges = {"6/0", "7/0", "8/0", "9/0"};
    auto with = [&ranges](std::vector<std::string> first, std::vector<std::string> last) {
        first.insert(first.end(), ranges.begin(), ranges.end());
        first.insert(first.end(), last.begin(), last.end());
        return first;
    };
    const struct {
        const char* who;
        // Stored as a function and called in the loop, because each sign-in replaces the one
        // before it.
        std::function<void()> setUp;
        std::vector<std::string> listed;
    } cases[] = {
        {"a teacher in two classes of his school",
         [&] {
             switchUser(vqtest::SessionUser::teacher(1001).inClass(601, 501).inClass(602, 501), 3);
             // This is also the school of both classes, and 2/501 must still appear once.
             session.schoolZoneId = 501;
         },
         with({"1/601", "1/602", "2/501"}, {"13/0"})},
        {"a teacher whose school zone has no class of his",
         [&] {
             switchUser(vqtest::SessionUser::teacher(1001).inClass(601, 501), 3);
             // A school zone that no class belongs to gets an entry of its own, after the school
             // found through the class.
             session.schoolZoneId = 777;
         },
         with({"1/601", "2/501", "2/777"}, {"13/0"})},
        {"a parent: the child's class and school first",
         [&] {
             switchUser(vqtest::SessionUser::parent(3001).inClass(601, 501), 2);
             // This zone carries school 502 while the parent's own class carries 501, so the
             // expected order 2/502, 2/501 shows which source is read first. The zone 7000601
             // itself gets no entry.
             CGroupInfo* parents = session.addZone(7000601, 202, 601);
             parents->m_nSchoolId = 502;
             session.addFriend(2001, CFriendUserInfo::kRelModeClass)->m_nClassId = 601;
         },
         with({"1/601", "2/502", "2/501"}, {"13/0"})},
        {"a manager of schools and classes",
         [&] {
             switchUser(vqtest::SessionUser::teacher(1001), 3);
             // The first list brings the entry 10/0 and the second 11/0; the next case empties the
             // second list and loses 11/0.
             session.powers[1036] = {{501}, {601}};
         },
         with({}, {"10/0", "11/0", "13/0"})},
        {"power over schools only",
         [&] {
             switchUser(vqtest::SessionUser::teacher(1001), 3);
             session.powers[1036] = {{501}, {}};
         },
         with({}, {"10/0", "13/0"})},
    };
    for (const auto& c : cases) {
        c.setUp();
        vqCampageClassilist* layer = show(false);
        EXPECT_EQ(entries(layer), c.listed) << c.who;
        EXPECT_EQ(layer->list()->GetCellCount(), static_cast<int>(c.listed.size())) << c.who;
        // A second entry adds nothing.
        layer->retain();
        layer->removeFromParent();
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(layer);
        layer->release();
        EXPECT_EQ(entries(layer), c.listed) << c.who << ", entered again";
        // Takes the layer out so that the next case starts without it.
        layer->removeFromParent();
    }
}

TEST_F(CampaignClassList, TheOwnTabListsWhatTheUserSentAndWhatTheFamilyJoined) {
    const struct {
        const char* who;
        std::function<void()> setUp;
        std::vector<std::string> listed;
    } cases[] = {
        {"a pupil", [&] { switchUser(vqtest::SessionUser::pupil(2001).inClass(601, 501), 1); }, {"3/2001"}},
        {"a teacher", [&] { switchUser(vqtest::SessionUser::teacher(1001).inClass(601, 501), 3); },
         {"5/0", "3/1001"}},
        {"a pupil in a team zone",
         [&] {
             switchUser(vqtest::SessionUser::pupil(2001), 1);
             // This zone brings the entry 5/0, which the pupil of the first case does not have.
             session.addZone(900, 320);
         },
         {"5/0", "3/2001"}},
        {"a parent of two",
         [&] {
             switchUser(vqtest::SessionUser::parent(3001), 2);
             session.addFriend(2001, CFriendUserInfo::kRelModeClass);
             // A friend without the class relation stands between the two children, and no 3/1002
             // may appear.
             session.addFriend(1002, 0);
             session.addFriend(2002, CFriendUserInfo::kRelModeClass);
         },
         {"3/3001", "3/2001", "3/2002"}},
    };
    for (const auto& c : cases) {
        c.setUp();
        vqCampageClassilist* layer = show(true);
        EXPECT_EQ(entries(layer), c.listed) << c.who;
        layer->removeFromParent();
    }
}

TEST_F(CampaignClassList, AnEntryOpensTheListOfItsKind) {
    switchUser(vqtest::SessionUser::teacher(1001).inClass(601, 501), 3);
    // Both paths answer with a bare success, since the test looks at what is asked and not at the
    // rows that come back.
    server.on("POST", vqCampageCamlist::kFilteredPath, vqtest::jsonReply(R"({"result": 0})"));
    server.on("POST", vqCampageCamlist::kPublisherPath, vqtest::jsonReply(R"({"result": 0})"));
    vqCampageClassilist* own = show(true);
    ASSERT_EQ(entries(own).front(), "5/0");
    ASSERT_TRUE(own->OnItemClicked(vqEvents::kClicked, nullptr, nullptr, own->items().front()));
    harness.step();
    auto* sent = dynamic_cast<vqCamlistScene*>(CEasyScene::GetCurrentScene());
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->list()->path(), vqCampageCamlist::kPublisherPath);
    // The request leaves some frames after the scene opens, so it is awaited before its first
    // element is read.
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(vqCampageCamlist::kPublisherPath).empty(); }));
    EXPECT_EQ(server.requestsTo(vqCampageCamlist::kPublisherPath)[0].formValue("uid"), "1001");
    // The opened list has to leave first, because show() adds its layer to whichever scene is
    // running.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    vqCampageClassilist* all = show(false);
    ASSERT_EQ(entries(all).front(), "1/601");
    ASSERT_TRUE(all->OnItemClicked(vqEvents::kClicked, nullptr, nullptr, all->items().front()));
    harness.step();
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(vqCampageCamlist::kFilteredPath).empty(); }));
    // A class entry passes its owner on as the zone, so 1/601 asks for zone_id 601.
    EXPECT_EQ(server.requestsTo(vqCampageCamlist::kFilteredPath)[0].formValue("zone_id"), "601");
    // An event number other than kClicked must be refused, even with a valid entry.
    EXPECT_FALSE(all->OnItemClicked(vqEvents::kClicked + 1, nullptr, nullptr, all->items().front()));
}

}  // namespace
