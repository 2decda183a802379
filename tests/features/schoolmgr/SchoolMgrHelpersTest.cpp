#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTextUtilities.h"
#include "features/schoolmgr/public/vqAuthInfo.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSchoolMgrRightsServices.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "testing/FakeSessionData.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kTexts = R"({"RscStrings": {
  "labeltxt_common_schoolmaster": "Principal", "labeltxt_common_schooldeputy": "Deputy",
  "choolMgr_shoolmger_cap": "Manager", "labeltxt_common_schooldirector": "Director",
  "labeltxt_common_teacher": "Teacher", "choolMgr_partysecrttary_cap": "Secretary",
  "labeltxt_common_partysecrttary_cap": "Bureau secretary", "labeltxt_common_bureaumaster": "Bureau head",
  "labeltxt_common_bureau_admin": "Bureau admin", "labeltxt_common_noraml_officer": "Officer",
  "btntxt_common_preschool": "Pre", "btntxt_common_primary": "Primary", "btntxt_common_junior": "Junior",
  "btntxt_common_senior": "Senior", "bureaMgr_common_prosenior": "Vocational", "bureaMgr_common_college": "College",
  "choolMgr_member_count": "%d people"}})";

class SchoolMgrHelpers : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override { startSignedIn(app, server, vqtest::SessionUser::teacher(1002), kTexts); }
    static std::string text(const char* value) { return value ? value : "<null>"; }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(SchoolMgrHelpers, RoleTextsTakeTheFirstKnownBitInTheirOrder) {
    struct Case {
        unsigned flags;
        std::string text;
        int index;
    } cases[] = {
        {0x110, "Principal", 4}, {0x410, "Deputy", 3}, {0x90, "Manager", 2}, {0x50, "Director", 1},
        {0x10, "Teacher", 0},    {0x200, "Secretary", 5}, {0x1, "<null>", -7}, {0, "<null>", -7},
    };
    for (const Case& c : cases) {
        int index = -7;
        EXPECT_EQ(c.text, text(GetSchoolRoleText(c.flags, &index))) << std::hex << c.flags;
        EXPECT_EQ(c.index, index) << std::hex << c.flags;
        if (c.index >= 0) {
            EXPECT_NE(0u, SchoolRoleIndexToFlag(c.index) & c.flags) << "the index leads back to the bit";
        }
    }
    EXPECT_EQ(0, SchoolRoleIndexToFlag(6));
    EXPECT_EQ(0, SchoolRoleIndexToFlag(-1));
}

TEST_F(SchoolMgrHelpers, BureauRolesFallBackToTheOrdinaryOfficer) {
    struct Case {
        unsigned flags;
        std::string text;
        int index;
    } cases[] = {
        {0x6000, "Bureau secretary", 2}, {0xA000, "Bureau head", 1}, {0x8000, "Bureau admin", 3},
        {0x10, "Officer", 0},            {0, "Officer", 0},
    };
    for (const Case& c : cases) {
        int index = -7;
        EXPECT_EQ(c.text, text(GetBureauRoleText(c.flags, &index))) << std::hex << c.flags;
        EXPECT_EQ(c.index, index) << std::hex << c.flags;
    }
}

TEST_F(SchoolMgrHelpers, StagesHaveTextsAndGradeBits) {
    struct Case {
        int stage;
        std::string text;
        int flag;
    } cases[] = {
        {0, "Pre", 1},     {1, "Primary", 2},    {2, "Junior", 4},   {3, "Senior", 16},
        {4, "Vocational", 8}, {5, "College", 32}, {6, "<null>", 0},  {-1, "<null>", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, text(GetSchoolStageText(c.stage))) << c.stage;
        EXPECT_EQ(c.flag, SchoolStageToFlag(c.stage)) << c.stage;
    }
}

TEST_F(SchoolMgrHelpers, ALongTextIsCutWithItsSuffixToTheLabelsHeight) {
    CLCText* label = CLCText::create();
    ASSERT_TRUE(label->InitText("", 30, 0, cocos2d::ccBLACK, 300));
    const float line = label->MeasureHeight("A");
    label->setContentSize(cocos2d::CCSize(300, line));
    struct Case {
        std::string text;
        bool cut;
    } cases[] = {{"Chess", false}, {"", false}, {std::string(400, 'W'), true}, {std::string(60, 'W') + "国际象棋俱乐部", true}};
    for (const Case& c : cases) {
        SetTextWithEllipsis(c.text, label, "..");
        const std::string& shown = label->text;
        if (!c.cut) {
            EXPECT_EQ(c.text, shown);
            continue;
        }
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ("..", shown.substr(shown.size() - 2)) << shown;
        EXPECT_LE(label->MeasureHeight(shown.c_str()), line) << "the cut text fits";
        const std::string kept = shown.substr(0, shown.size() - 2);
        EXPECT_EQ(0u, c.text.find(kept)) << "the cut keeps the text's start";
        std::string longer;
        AppendUtf8Prefix(&longer, c.text.c_str(), static_cast<int>(kept.size()) + 1);
        EXPECT_GT(label->MeasureHeight((longer + "..").c_str()), line) << "one character more would not fit";
    }
    SetTextWithEllipsis("x", nullptr, "..");
}

TEST_F(SchoolMgrHelpers, RowFillersSetTheNameAndTheCount) {
    auto makeCell = [](std::initializer_list<const char*> names) {
        CLCLayout* cell = CLCLayout::create();
        for (const char* name : names) {
            CLCText* label = CLCText::create();
            label->InitText("", 30, 0, cocos2d::ccBLACK, 600);
            label->setContentSize(cocos2d::CCSize(600, 200));
            label->name = name;
            cell->addChild(label);
        }
        return cell;
    };
    auto textOf = [](CLCBase* cell, const char* name) {
        auto* label = dynamic_cast<CLCText*>(cell->FindByName(name));
        return label ? label->text : std::string("<none>");
    };
    vqSchoolInfo school;
    school.name = "North";
    school.memberCount = 12;
    CLCLayout* withLabel27 = makeCell({"Label_85", "Label_27", "Label_27_1"});
    FillCountCell(withLabel27, &school);
    EXPECT_EQ("North", textOf(withLabel27, "Label_85"));
    EXPECT_EQ("12 people", textOf(withLabel27, "Label_27"));
    EXPECT_EQ("", textOf(withLabel27, "Label_27_1"));
    vqAuthInfo app;
    app.appName = "School management";
    app.adminCount = 3;
    CLCLayout* without = makeCell({"Label_85", "Label_27_1"});
    FillCountCell(without, &app);
    EXPECT_EQ("3 people", textOf(without, "Label_27_1"));
    vqSchoolDepartmentInfo group;
    group.name = "Chess";
    group.memberCount = 7;
    CLCLayout* row = makeCell({"Label_85", "Label_27_1"});
    FillDepartmentCell(2, row, &group);
    EXPECT_EQ("Chess", textOf(row, "Label_85"));
    EXPECT_EQ("7 people", textOf(row, "Label_27_1"));
    FillDepartmentCell(2, nullptr, &group);
    FillCountCell(row, static_cast<vqSchoolInfo*>(nullptr));
}

// The page a member row belongs to: the rows' actions it heard.
class RowPage : public cocos2d::CCObject {
public:
    bool OnAction(int, void*, void*, void* userData) {
        actions.push_back(reinterpret_cast<intptr_t>(userData));
        return true;
    }
    void OnDetail(cocos2d::CCNode*, int) {}
    std::vector<intptr_t> actions;
};

class LevelRule : public vqSchoolMgrRightsServices {
public:
    int GetAccessLevel(int) override { return level; }
    int level = 2;
};

TEST_F(SchoolMgrHelpers, MemberRowsOfferActionsOnlyToThoseWhoManage) {
    struct Case {
        int level;
        bool forceManage;
        bool hideDetailIcon;
        std::vector<std::string> shown;
    } cases[] = {
        {0, false, false, {"Button_12", "Panel_26"}},
        {1, false, true, {"Button_12", "Panel_26"}},
        {2, true, false, {"Button_12", "Panel_26"}},
        {2, false, false, {"Image_85"}},
        {2, false, true, {}},
    };
    LevelRule rule;
    vqtest::ScopedService<vqSchoolMgrRightsServices> ruleRegistered{rule};
    for (const Case& c : cases) {
        rule.level = c.level;
        vqSchoolMgrContext::getInstance().setup(2);
        CLCLayout* cell = CLCLayout::create();
        for (const char* name : {"Image_85", "Button_9", "Button_11", "Button_10", "Panel_64", "Panel_26"}) {
            CLCLayout* child = CLCLayout::create();
            child->name = name;
            cell->addChild(child);
        }
        CLCButton* action = CLCButton::create();
        action->name = "Button_12";
        cell->addChild(action);
        RowPage page;
        ConfigureMemberRowActions(cell, reinterpret_cast<void*>(intptr_t{1003}), &page,
                                  event_selector(RowPage::OnAction), 0, touchnode_selector(RowPage::OnDetail),
                                  c.hideDetailIcon, c.forceManage);
        std::vector<std::string> shown;
        for (const char* name : {"Image_85", "Button_9", "Button_11", "Button_10", "Panel_64", "Button_12", "Panel_26"}) {
            if (cell->FindByName(name)->isVisible())
                shown.push_back(name);
        }
        EXPECT_EQ(c.shown, shown) << c.level << c.forceManage << c.hideDetailIcon;
        action->event.Fire(CLCButton::kEventClicked, action, nullptr);
        const bool manages = c.level < 2 || c.forceManage;
        EXPECT_EQ(manages ? std::vector<intptr_t>{1003} : std::vector<intptr_t>{}, page.actions);
        if (!manages) {
            EXPECT_EQ(reinterpret_cast<void*>(intptr_t{1003}), cell->FindByName("Image_85")->getUserData());
        }
    }
}

TEST(SchoolMgrDigits, OnlyDecimalDigitsCount) {
    struct Case {
        const char* text;
        bool digits;
    } cases[] = {{"", true}, {nullptr, true}, {"0123456789", true}, {"12a", false}, {"-1", false},
                 {" 1", false}, {"١", false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.digits, IsAllDigits(c.text)) << (c.text ? c.text : "null");
}

// The session with its powers' zones and the area look-up by levels.
class AreaData : public vqtest::FakeSessionData {
public:
    bool CollectPowerZones(int appId, std::vector<int>* zones, std::vector<int>* schools) override {
        if (appId != app)
            return false;
        *zones = powerZones;
        *schools = powerSchools;
        return true;
    }
    int FindZoneOfForm(int form) override { return form == 103 ? bureau : 0; }
    CAreaInfo* GetAreaByLevels(int province, int city, int county) override {
        return GetArea(county ? county : city ? city : province);
    }
    int app = 1130;
    std::vector<int> powerZones;
    std::vector<int> powerSchools;
    int bureau = 0;
};

TEST(SchoolMgrManagedArea, ThePowersAreaElseThatOfTheOrganisation) {
    struct Case {
        const char* what;
        int mode;
        std::vector<int> zones;
        std::vector<int> schools;
        int school;
        int bureau;
        int area;
    } cases[] = {
        {"no power and no school", 2, {}, {}, 0, 0, -1},
        {"the power's first area", 2, {4401, 44}, {}, 501, 0, 4401},
        {"an unknown area, then the school named", 2, {77}, {502}, 501, 0, 440103},
        {"the own school", 2, {}, {}, 501, 0, 440106},
        {"the own bureau", 1, {}, {502}, 501, 9001, 4401},
        {"another mode", 3, {4401}, {}, 501, 0, -1},
    };
    for (const Case& c : cases) {
        AreaData data;
        vqtest::ScopedService<vqSessionDataServices> registered{data};
        CAreaInfo* province = data.addArea(44, 1, "P");
        CAreaInfo* city = data.addArea(4401, 2, "C", province);
        data.addArea(440106, 3, "County", city);
        data.addArea(440103, 3, "Other county", city);
        auto place = [&](int id, int form, int county, int cityId) {
            CGroupInfo* zone = data.addZone(id, form);
            zone->m_nProvince = 44;
            zone->m_nCity = cityId;
            zone->m_nCounty = county;
        };
        place(501, 101, 440106, 4401);
        place(502, 101, 440103, 4401);
        place(9001, 103, 0, 4401);
        data.app = c.mode == 1 ? 1138 : 1130;
        data.powerZones = c.zones;
        data.powerSchools = c.schools;
        data.schoolZoneId = c.school;
        data.bureau = c.bureau;
        CAreaInfo* area = GetManagedArea(c.mode);
        EXPECT_EQ(c.area, area ? area->m_nId : -1) << c.what;
    }
}

}  // namespace
