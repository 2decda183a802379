#include "features/classtools/CExpandableSwitch.h"
#include "features/classtools/CSelectCellInfo.h"
#include "features/classtools/CSelectZone.h"
#include "features/classtools/vqSelectZoneProvider.h"

#include "app/services/vqSessionDataServices.h"
#include "app/zones/CGroupInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqGlobalParams.h"
#include "testing/AppTestFixture.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqClassToolServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::RecordingSessionUser;

// The forms of the user's zones.
class ZoneForms : public vqSessionDataServices {
public:
    ~ZoneForms() override {
        for (auto& [id, zone] : zones)
            zone->release();
    }
    void add(int id, int form) {
        auto* zone = new CGroupInfo();
        zone->m_nZoneId = id;
        zone->m_nModeForm = form;
        zones[id] = zone;
    }
    CGroupInfo* FindZone(int zoneId) override {
        auto found = zones.find(zoneId);
        return found == zones.end() ? nullptr : found->second;
    }
    std::map<int, CGroupInfo*> zones;
};

// A grade over two classes, each over two members, none with a row.
struct SmallTree {
    SmallTree() {
        grade->Set(CSelectCellInfo::kGrade, 3, "Grade 3", 0, -1);
        for (int c = 0; c < 2; ++c) {
            CSelectCellInfo* klass = CSelectCellInfo::create();
            klass->Set(CSelectCellInfo::kZone, 301 + c, "Class", 0, 1000 * c);
            grade->AddChild(klass);
            for (int m = 0; m < 2; ++m) {
                CSelectCellInfo* member = CSelectCellInfo::create();
                member->Set(CSelectCellInfo::kUser, 10 * (c + 1) + m, "Pupil", 0, 1000 * c + m + 1);
                klass->AddChild(member);
            }
        }
    }
    CSelectCellInfo* klass(int c) const { return grade->Children()[c]; }
    CSelectCellInfo* member(int c, int m) const { return klass(c)->Children()[m]; }
    CSelectCellInfo* grade = CSelectCellInfo::create();
};

TEST(ZoneSelectionTree, CheckingSpreadsDownTheSubtreeAndOneStepUp) {
    cocos2d::CCDirector::sharedDirector();
    {
        SmallTree tree;
        tree.klass(1)->SetChecked(true, false);
        tree.member(0, 0)->SetChecked(true, false);
        tree.member(0, 1)->SetChecked(true, false);
        EXPECT_TRUE(tree.klass(0)->IsChecked()) << "its last member checks the class";
        EXPECT_FALSE(tree.grade->IsChecked()) << "but not the grade above it";
        tree.member(1, 0)->SetChecked(false, false);
        EXPECT_FALSE(tree.klass(1)->IsChecked());
        EXPECT_TRUE(tree.member(1, 1)->IsChecked());
    }
    SmallTree tree;
    tree.grade->SetChecked(true, false);
    EXPECT_TRUE(tree.member(1, 1)->IsChecked()) << "the whole subtree follows";
    tree.member(0, 0)->SetChecked(false, false);
    EXPECT_TRUE(tree.grade->IsChecked()) << "the grade keeps its state";

    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> members;  // (class, member) checked
        std::vector<int> classes;                  // classes checked
        int zones;
        std::vector<int> zoneIds;
        int users;
        std::vector<int> userIds;
    } cases[] = {
        {"a whole class", {}, {1}, 1, {302}, 2, {20, 21}},
        {"one member", {{0, 1}}, {}, -1, {}, 1, {11}},
        {"a member and a whole class of loaded members", {{0, 0}}, {1}, -1, {}, 3, {10, 20, 21}},
        {"nothing", {}, {}, 0, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SmallTree fresh;
        for (int k : c.classes)
            fresh.klass(k)->SetChecked(true, false);
        for (auto [k, m] : c.members)
            fresh.member(k, m)->SetChecked(true, false);
        std::vector<int> zones, users;
        EXPECT_EQ(fresh.grade->CollectZones(&zones), c.zones) << c.what;
        if (c.zones >= 0) {
            EXPECT_EQ(zones, c.zoneIds) << c.what;
        }
        EXPECT_EQ(fresh.grade->CollectUsers(&users), c.users) << c.what;
        if (c.users >= 0) {
            EXPECT_EQ(users, c.userIds) << c.what;
        }
    }
    std::vector<int> ids = {4, 7};
    AppendUniqueId(&ids, 4);
    AppendUniqueId(&ids, 9);
    EXPECT_EQ(ids, (std::vector<int>{4, 7, 9}));
}

// The selector as a composing control opens it, on the program's own layout.
class SelectZone : public vqtest::AppTestFixture {
protected:
    void SetUp() override {
        user.userId = 1001;
        user.zones = {{301, "Primary 3, Class 1"}, {302, "Primary 3, Class 2"}, {401, "My notes"}, {501, "Chess club"}};
        forms.add(301, 201);
        forms.add(302, 201);
        forms.add(401, 101);
        forms.add(501, 302);
        names.names[2001] = "Ada Pupil";
        names.names[2002] = "Ben Pupil";
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
    }
    CSelectZone* open(int type, int* flags = nullptr) {
        SetGlobalParam("selectzonetype", reinterpret_cast<void*>(static_cast<intptr_t>(type)));
        SetGlobalParam("selectzonelist", &chosen);
        SetGlobalParam("zonerange", &range);
        if (flags)
            SetGlobalParam("disableflags", flags);
        cocos2d::CCLayer* made = GetClassToolServices().CreateSelectZone();
        for (const char* name : {"selectzonetype", "selectzonelist", "zonerange", "disableflags"})
            RemoveGlobalParam(name);
        if (!PushSelectorScene(made))
            return nullptr;
        harness.step();
        return dynamic_cast<CSelectZone*>(made);
    }
    CSelectCellInfo* top(CSelectZone* screen, int index) { return screen->TopNodes().at(index); }
    // The shown rows' nodes as "kind:id", top to bottom.
    static std::vector<std::string> shown(CSelectZone* screen) {
        std::vector<std::string> found;
        CListView* list = screen->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* node = static_cast<CSelectCellInfo*>(list->GetNodeAt(i)->getUserData());
            found.push_back(std::to_string(node->kind) + ":" + std::to_string(node->id));
        }
        return found;
    }
    void expand(CSelectCellInfo* node) {
        ASSERT_NE(node->row, nullptr);
        ASSERT_NE(node->row->GetExpander(), nullptr);
        node->row->OnExpanderTouched(node->row->GetExpander(), 2);
        harness.step();
    }

    vqtest::ScopedSourceResources resources;
    RecordingSessionUser user;
    ZoneForms forms;
    vqtest::ScopedService<vqSessionDataServices> formsRegistered{&forms};
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{&names};
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqSelectZoneProvider provider;
    vqtest::ScopedService<vqClassToolServices> providerRegistered{&provider};
    cocos2d::CCScene* scene = nullptr;
    std::vector<int> chosen;
    int range = 0;
};

TEST_F(SelectZone, TheOwnZonesOpenToTheirMembersAndOkGivesZonesOrMembers) {
    CSelectZone* screen = open(CSelectZone::kOwnZones);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen), (std::vector<std::string>{"4:301", "4:302", "4:501"})) << "not the personal zone";
    EXPECT_EQ(top(screen, 0)->row->GetItem(0)->text, "Primary 3, Class 1");

    expand(top(screen, 0));
    ASSERT_EQ(user.reads.size(), 1u);
    EXPECT_EQ(user.reads[0].zoneId, 301);
    user.AnswerMembers(true, {2001, 1001, 2002});
    harness.step();
    EXPECT_EQ(shown(screen), (std::vector<std::string>{"4:301", "5:2001", "5:2002", "4:302", "4:501"}))
        << "the members below their class, the user left out";

    top(screen, 0)->Children()[1]->SetChecked(true, false);
    top(screen, 1)->SetChecked(true, false);
    screen->OnOk();
    harness.step();
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@selectzone_bothzoneandstudent"})
        << "a member and a class whose members were never read cannot be sent together";
    ASSERT_NE(harness.director().getRunningScene(), scene) << "the screen stays";

    top(screen, 1)->SetChecked(false, false);
    screen->OnOk();
    harness.step();
    EXPECT_EQ(chosen, std::vector<int>{2002});
    EXPECT_EQ(range, CSelectZone::kUsersRange);
    EXPECT_EQ(harness.director().getRunningScene(), scene);

    chosen.clear();
    range = 0;
    screen = open(CSelectZone::kOwnZones);
    ASSERT_NE(screen, nullptr);
    screen->SelectAll(true);
    screen->OnOk();
    harness.step();
    EXPECT_EQ(chosen, (std::vector<int>{301, 302, 501}));
    EXPECT_EQ(range, 0) << "whole classes keep the caller's range";
}

TEST_F(SelectZone, BackLeavesTheListAndAFlagKeepsZonesClosedAndClassesOut) {
    chosen = {42};
    int flags = 1;
    CSelectZone* screen = open(CSelectZone::kOwnZones, &flags);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen), std::vector<std::string>{"4:501"}) << "flag 1 leaves the classes out";
    EXPECT_EQ(top(screen, 0)->row->GetExpander(), nullptr);
    screen->SelectAll(true);
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(chosen, std::vector<int>{42});
    // A screen closed while members are read hears nothing of them.
    screen = open(CSelectZone::kOwnZones);
    ASSERT_NE(screen, nullptr);
    expand(top(screen, 0));
    harness.director().popScene();
    harness.steps(2);
    ASSERT_EQ(user.reads.size(), 1u);
    user.AnswerMembers(true, {2001});
    harness.step();
    EXPECT_EQ(chosen, std::vector<int>{42});

    EXPECT_EQ(open(CSelectZone::kTeachers), nullptr) << "the school's teachers need its data";
    EXPECT_EQ(open(CSelectZone::kAreas), nullptr) << "the area tree is not offered";
    EXPECT_EQ(harness.director().getRunningScene(), scene);
}

}  // namespace
