#include "features/login/spaces/vqProfessionSpace.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqChatRecordServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/login/spaces/vqJoinSpace.h"
#include "features/login/spaces/vqNewSpace.h"
#include "runtime/CReminderObject.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingClassSpace.h"
#include "testing/RecordingContacts.h"
#include "tests/features/login/SideScreenFixture.h"
#include "tests/features/login/SpaceZones.h"
#include "ui/layers/CReminderNode.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 7;

// Two spaces around a class in the zone list; the members of each space come from the server.
class SpacesPage : public vqtest::SideScreenFixture {
protected:
    // The user's zones as the server lists them, and how many.
    virtual const char* zoneList() const {
        return R"({"result":0,"zone":[{"zone_id":880002,"zone_name":"Art","mode_form":330,"version":1},)"
               R"({"zone_id":601,"zone_name":"Class 1","mode_form":201,"version":1},)"
               R"({"zone_id":880001,"zone_name":"Maths","mode_form":330,"version":1}]})";
    }
    virtual size_t zoneCount() const { return 3; }
    virtual const char* textTables() const { return nullptr; }
    void SetUp() override {
        server.on("POST", "/rest/user/7/zone/all", json(zoneList()));
        server.on("GET", "/rest/zone/880001/all",
                  json(R"({"result":0,"zm":[{"user_id":7,"uname":"Me","role":0},)"
                       R"({"user_id":9,"uname":"Owner","role":4},{"user_id":8,"uname":"Eight","role":0}]})"));
        server.on("GET", "/rest/zone/880002/all", json(R"({"result":0,"zm":[{"user_id":7,"uname":"Me","role":4}]})"));
        ASSERT_NO_FATAL_FAILURE(launch());
        if (const char* tables = textTables())
            installTextTables(tables);
        signIn({.id = kMe});
        ASSERT_TRUE(zones.zones->ReadZoneList(nullptr, nullptr));
        ASSERT_TRUE(harness.stepUntil([&] { return zones.zones->Zones().size() == zoneCount(); }));
        cocos2d::CCScene* scene = vqProfessionSpace::scene();
        ASSERT_NE(scene, nullptr);
        page = static_cast<vqProfessionSpace*>(scene->getUserData());
        push(scene);
    }
    void click(CLCBase* button) {
        ASSERT_NE(button, nullptr);
        button->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
        harness.step();
    }
    // A tap on the middle of the control, as the user would.
    void press(CLCBase* control) {
        ASSERT_NE(control, nullptr);
        const cocos2d::CCSize& size = control->getContentSize();
        harness.tap(control->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    CLCBase* menu(const char* name) { return CLCBase::AsControl(page->FindControl("jia2"))->FindByName(name); }
    CLCBase* addButton() { return CLCBase::AsControl(page->FindControl("jia1"))->FindByName("xinjian"); }
    std::string textIn(CLCBase* cell, const char* name) {
        return dynamic_cast<CLCText*>(cell->FindByName(name))->text;
    }

    vqtest::SpaceZones zones{harness.home(), kMe};
    vqtest::ScopedService<vqSessionDataServices> zonesRegistered{zones};
    vqProfessionSpace* page = nullptr;
};

// The list shows the header, then the spaces in the zone list's order; owner and count stay empty until the
// members are cached, and the next refresh fills them in.
TEST_F(SpacesPage, ListsTheSpacesAndFillsOwnerAndCountOnceTheirMembersArrive) {
    CListView* list = page->GetList()->listView;
    ASSERT_EQ(list->GetCellCount(), 3);
    CLCBase* maths = page->FindCell(880001);
    ASSERT_NE(maths, nullptr);
    ASSERT_NE(page->FindCell(880002), nullptr);
    EXPECT_EQ(page->FindCell(601), nullptr) << "a class is no space";
    EXPECT_EQ(list->GetCellAt(1)->GetData()->GetNode(), page->FindCell(880002));
    EXPECT_EQ(list->GetCellAt(2)->GetData()->GetNode(), maths);
    EXPECT_EQ(textIn(maths, "no"), "");
    EXPECT_EQ(dynamic_cast<CLCText*>(maths->FindByName("name"))->userId, 0);
    EXPECT_EQ(dynamic_cast<CLCText*>(maths->FindByName("ywname"))->groupId, 880001);
    EXPECT_EQ(page->GetWaitingZones().size(), 2u);
    EXPECT_EQ(maths->FindByName("hong"), nullptr) << "the reminder dot takes its place";

    ASSERT_TRUE(harness.stepUntil([&] { return zones.FindZone(880001)->MembersLoaded(); }));
    harness.advance(1.1f);
    EXPECT_EQ(textIn(maths, "no"), "3");
    EXPECT_EQ(dynamic_cast<CLCText*>(maths->FindByName("name"))->userId, 9) << "the member with the owner's bit";
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetWaitingZones().empty(); }));
    EXPECT_EQ(textIn(page->FindCell(880002), "no"), "1");
}

// A user in no space sees the header and a row that says so and how to make or join one; a user with
// spaces never sees that row.
class SpacesPageWithoutSpaces : public SpacesPage {
protected:
    const char* zoneList() const override {
        return R"({"result":0,"zone":[{"zone_id":601,"zone_name":"Class 1","mode_form":201,"version":1}]})";
    }
    size_t zoneCount() const override { return 1; }
    const char* textTables() const override { return R"({"RscStrings":{"pro_spc_no_space":"No space yet: tap +"}})"; }
};

TEST_F(SpacesPageWithoutSpaces, TheEmptyListSaysThereIsNoSpaceAndHowToMakeOne) {
    CListView* list = page->GetList()->listView;
    ASSERT_EQ(list->GetCellCount(), 2);
    auto* row = CLCBase::AsControl(list->GetCellAt(1)->GetData()->GetNode());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(textIn(row, "Label_none"), "No space yet: tap +");
}

TEST_F(SpacesPage, AUserWithSpacesSeesNoEmptyRow) {
    CListView* list = page->GetList()->listView;
    for (int i = 0; i < list->GetCellCount(); ++i)
        EXPECT_EQ(CLCBase::AsControl(list->GetCellAt(i)->GetData()->GetNode())->FindByName("Label_none"), nullptr);
}

// The add button opens the quick menu and "quxiao" closes it; each move takes its time and is refused while
// another runs.
TEST_F(SpacesPage, TheQuickMenuOpensFromTheAddButtonAndClosesFromCancel) {
    harness.advance(0.4f);
    ASSERT_EQ(page->GetMenuState(), vqProfessionSpace::kMenuClosed);
    EXPECT_FALSE(CLCBase::AsControl(page->FindControl("jia2"))->isVisible());
    EXPECT_TRUE(addButton()->isVisible());
    const float addScale = addButton()->getScaleX();

    press(addButton());
    EXPECT_EQ(page->GetMenuState(), vqProfessionSpace::kMenuMoving);
    press(menu("quxiao"));
    harness.advance(0.4f);
    ASSERT_EQ(page->GetMenuState(), vqProfessionSpace::kMenuOpen) << "cancel waits for the menu to open";
    EXPECT_FALSE(CLCBase::AsControl(page->FindControl("jia1"))->isVisible());
    for (const char* name : {"quxiao", "xinjian", "sao", "jiaru"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(menu(name)->isVisible());
        EXPECT_FLOAT_EQ(menu(name)->getScaleX(), 1.0f);
    }
    EXPECT_GT(menu("jiaru")->getPositionY(), menu("quxiao")->getPositionY()) << "the buttons moved out";

    press(menu("quxiao"));
    harness.advance(0.4f);
    EXPECT_EQ(page->GetMenuState(), vqProfessionSpace::kMenuClosed);
    EXPECT_FALSE(CLCBase::AsControl(page->FindControl("jia2"))->isVisible());
    EXPECT_TRUE(addButton()->isVisible());
    EXPECT_FLOAT_EQ(addButton()->getScaleX(), addScale);
}

// The menu pushes the creating and joining screens; back on the page the menu is closed again.
TEST_F(SpacesPage, TheMenuOpensTheNewAndJoinScreensAndIsClosedOnReturn) {
    struct Case {
        const char* button;
        bool isNew;
    } cases[] = {{"xinjian", true}, {"jiaru", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        harness.advance(0.4f);
        click(addButton());
        harness.advance(0.4f);
        ASSERT_EQ(page->GetMenuState(), vqProfessionSpace::kMenuOpen);
        click(menu(c.button));
        harness.step();
        void* shown = harness.director().getRunningScene()->getUserData();
        EXPECT_EQ(dynamic_cast<vqNewSpace*>(static_cast<CEasyScene*>(shown)) != nullptr, c.isNew);
        EXPECT_EQ(dynamic_cast<vqJoinSpace*>(static_cast<CEasyScene*>(shown)) != nullptr, !c.isNew);
        harness.director().popScene();
        harness.steps(2);
        harness.advance(0.4f);
        EXPECT_EQ(page->GetMenuState(), vqProfessionSpace::kMenuClosed);
        EXPECT_FALSE(CLCBase::AsControl(page->FindControl("jia2"))->isVisible());
    }
}

// A space's buttons open its chat, file space, live lessons and member list.
TEST_F(SpacesPage, ASpacesButtonsOpenItsChatFilesLiveLessonsAndMembers) {
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::RecordingClassSpace files;
    vqtest::ScopedService<vqClassSpaceServices> filesRegistered{files};
    vqtest::RecordingContacts contacts;
    vqtest::ScopedService<vqContactsServices> contactsRegistered{contacts};
    std::vector<vqAppEntry> lives;
    vqAppEntryRegistration live(1068, [&](const vqAppEntry& entry) {
        lives.push_back(entry);
        return cocos2d::CCScene::create();
    });
    for (const char* name : {"quliao", "wangpan", "zhibo", "chengy"}) {
        // Every entry of the page makes its cells anew.
        CLCBase* maths = page->FindCell(880001);
        ASSERT_NE(maths, nullptr);
        click(maths->FindByName(name));
        if (harness.director().getRunningScene() != nullptr && !isShown()) {
            harness.director().popScene();
            harness.steps(2);
        }
    }
    EXPECT_EQ(chat.chatSessions, (std::vector<std::string>{"880001 push 0"}));
    EXPECT_EQ(files.spaces, (std::vector<int>{880001}));
    ASSERT_EQ(lives.size(), 1u);
    EXPECT_EQ(lives[0].entry, "vqLiveVideoV2::CreateLiveScene");
    EXPECT_EQ(lives[0].numbers, (std::vector<int>{1}));
    EXPECT_TRUE(lives[0].text.empty()) << "no live id";
    EXPECT_EQ(contacts.memberPages, (std::vector<int>{880001}));
}

// The chat record store's group conversations and recent set, as the test gives them.
class GroupConversations : public vqChatRecordServices {
public:
    ~GroupConversations() override {
        for (auto& [zoneId, counter] : counters)
            counter->release();
    }
    CReminderObject* add(int zoneId) {
        auto* counter = new CReminderObject();
        if (CReminderObject* replaced = FindGroupCounter(zoneId))
            replaced->release();
        counters[zoneId] = counter;
        return counter;
    }
    CReminderObject* FindGroupCounter(int zoneId) override {
        auto found = counters.find(zoneId);
        return found == counters.end() ? nullptr : found->second;
    }
    void AddRecentGroup(int zoneId) override { recent.insert(zoneId); }
    bool IsRecentGroup(int zoneId) override { return recent.count(zoneId) != 0; }
    bool HasRecentGroups() override { return !recent.empty(); }

    std::map<int, CReminderObject*> counters;  // one reference each
    std::set<int> recent;
};

// The page is built with a conversation for Maths only.
class SpacesPageWithChats : public SpacesPage {
protected:
    SpacesPageWithChats() { maths = store.add(880001); }
    // The counter of the row's badge; the test fails when the row has no badge.
    CReminderObject* badgeSource(int zoneId) {
        CLCBase* cell = page->FindCell(zoneId);
        auto* badge =
            cell ? dynamic_cast<CReminderNode*>(findByTag(cell, vqProfessionSpace::kReminderTag)) : nullptr;
        EXPECT_NE(badge, nullptr) << "row " << zoneId;
        return badge ? badge->GetSource() : nullptr;
    }
    static cocos2d::CCNode* findByTag(cocos2d::CCNode* node, int tag) {
        if (node->getTag() == tag)
            return node;
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (cocos2d::CCNode* found =
                    findByTag(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), tag))
                return found;
        }
        return nullptr;
    }

    GroupConversations store;
    vqtest::ScopedService<vqChatRecordServices> storeRegistered{store};
    CReminderObject* maths = nullptr;
};

// A row's badge counts its group's conversation; a row built before its conversation existed takes it on the
// next refresh once the conversation is recent, and a badge that has a source keeps it.
TEST_F(SpacesPageWithChats, GroupBadgesFollowTheirConversations) {
    EXPECT_EQ(badgeSource(880001), maths);
    EXPECT_EQ(badgeSource(880002), nullptr) << "no conversation: the badge shows no count";

    CReminderObject* art = store.add(880002);
    harness.advance(1.1f);
    EXPECT_EQ(badgeSource(880002), nullptr) << "a conversation that is not recent waits for the next entry";

    store.add(880001);
    store.AddRecentGroup(880001);
    store.AddRecentGroup(880002);
    harness.advance(1.1f);
    EXPECT_EQ(badgeSource(880002), art);
    EXPECT_EQ(badgeSource(880001), maths) << "a badge with a source keeps it";
}

}  // namespace
