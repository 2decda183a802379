/*
 * Calls the functions behind the current notice screens directly and compares their results with
 * small tables. Records and statistics are built from JSON or by hand, names come from the areas
 * and name entries each test registers, and only the content rows need a list placed in the scene.
 * A name that is not registered is part of the checks too: depending on its kind it is fetched,
 * shown as a placeholder or left out.
 */
#include "features/notices/current/CNoticeInfo.h"
#include "features/notices/current/CNoticeStat.h"
#include "features/notices/NoticeContentControls.h"
#include "features/notices/current/NoticeScopeName.h"
#include "features/notices/current/NoticeScopes.h"

#include "tests/features/notices/NoticeFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCSelectEventStudent.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using bean_notice::CNoticeInfo;
using bean_notice::CNoticeStat;
using namespace vqtest;

class NoticeHelpers : public NoticeFixture {};

// The user's own state is combined by OR into the same integer as the server's status. Server
// status 2 with both flags set becomes 2 | kRead | kConfirmed, and IsDeleted must still recognise
// the 2 beneath the flags.
TEST_F(NoticeHelpers, ANoticeRecordKeepsTheUsersStateBesideTheServersStatus) {
    struct Case {
        const char* json;
        int status;
        bool deleted;
        bool read;
        bool confirmed;
    };
    const Case cases[] = {
        {R"({"noticeid":"n1","status":0,"substatus":{"readstatus":true}})", CNoticeInfo::kRead, false, true, false},
        {R"({"noticeid":"n1","status":2,"substatus":{"readstatus":true,"confirmstatus":true}})",
         2 | CNoticeInfo::kRead | CNoticeInfo::kConfirmed, true, true, true},
        {R"({"noticeid":"n1","status":1})", 1, true, false, false},
        {R"({"noticeid":"n1","status":4})", 4, false, false, false},
        {R"({})", 0, false, false, false},
    };
    // Statuses 1 and 2 count as deleted, 0 and 4 do not. An empty object still parses and leaves
    // the status at 0.
    for (const Case& c : cases) {
        vqJson json;
        ASSERT_TRUE(json.parse(c.json));
        CNoticeInfo* notice = CNoticeInfo::create(true);
        ASSERT_TRUE(notice->ParseJson(&json));
        EXPECT_EQ(notice->status, c.status) << c.json;
        EXPECT_EQ(notice->IsDeleted(), c.deleted) << c.json;
        EXPECT_EQ(notice->IsRead(), c.read) << c.json;
        EXPECT_EQ(notice->IsConfirmed(), c.confirmed) << c.json;
    }
    NoticeRecord full{"n9"};
    full.receivers = {3, 4, 5};
    // The value 3 turns on both the confirmation and the comments checked below.
    full.limittype = 3;
    vqJson json;
    ASSERT_TRUE(json.parse(full.Json().c_str()));
    CNoticeInfo* notice = CNoticeInfo::create(false);
    ASSERT_TRUE(notice->ParseJson(&json));
    EXPECT_EQ(notice->noticeid, "n9");
    EXPECT_EQ(notice->recvusers, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(notice->pubtime, full.pubtime);
    EXPECT_TRUE(notice->NeedsConfirm());
    EXPECT_TRUE(notice->AllowsComments());
    // A null document is refused with false.
    EXPECT_FALSE(CNoticeInfo::create(false)->ParseJson(nullptr));
}

TEST_F(NoticeHelpers, StatisticsEntriesAreFoundByTypeAndIdInTheirOwnList) {
    // Both entries have the id 5, so an id is unique only together with its type. Users go into a
    // list of their own, yet FindChild reaches both lists and gives null when the type does not
    // match.
    CNoticeStat root;
    CNoticeStat* school = root.AddEntry(CNoticeStat::kSchool, 5, 3);
    CNoticeStat* user = root.AddEntry(CNoticeStat::kUser, 5, 0);
    EXPECT_EQ(root.children, std::vector<CNoticeStat*>{school});
    EXPECT_EQ(root.users, std::vector<CNoticeStat*>{user});
    EXPECT_EQ(root.FindChild(CNoticeStat::kSchool, 5), school);
    EXPECT_EQ(root.FindChild(CNoticeStat::kUser, 5), user);
    EXPECT_EQ(root.FindChild(CNoticeStat::kClass, 5), nullptr);
    // The parent is a plain pointer to the root, here a local, and must not be followed after the
    // root is gone.
    EXPECT_EQ(school->parent, &root);
}

TEST_F(NoticeHelpers, ScopesAreNamedByTheirAreasZonesAndUsersWithTheRolesCaption) {
    // The second argument is the area's level: 0 country, 1 province, 2 city, 3 county. A bureau
    // whose level differs from its area's gets a suffix, so a city bureau on 440000 (level 1)
    // reads "Guangdong(city)" while one on 440100 (level 2) reads plain "Guangzhou".
    session.addArea(440000, 1, "Guangdong");
    session.addArea(440100, 2, "Guangzhou");
    session.addArea(440106, 3, "Tianhe");
    session.addArea(0, 0, "Country");
    names.names[{88, true}] = "Bright School";
    names.names[{9, false}] = "Li Lei";
    struct Case {
        int id;
        int type;
        int role;
        std::string name;
    };
    const Case cases[] = {
        {440000, CNoticeStat::kCityBureau, 0, "Guangdong(city)"},
        {440100, CNoticeStat::kCityBureau, 0, "Guangzhou"},
        {440000, CNoticeStat::kCountyBureau, 3, "Guangdong(county) teachers"},
        {440000, CNoticeStat::kProvinceBureau, 0, "Guangdong"},
        {0, CNoticeStat::kProvinceBureau, 0, "Country(province)"},
        {440106, CNoticeStat::kCountyBureau, 0, "Tianhe"},
        {440100, CNoticeStat::kArea, 1, "Guangzhou students"},
        {12345, CNoticeStat::kCityBureau, 3, ""},
        {88, CNoticeStat::kSchool, 3, "Bright School teachers"},
        {88, CNoticeStat::kSchool, 0, "Bright School"},
        {9, CNoticeStat::kUser, 3, "Li Lei"},
        {77, CNoticeStat::kUser, 0, "#(U77)"},
        {66, CNoticeStat::kGroup, 0, "#(G66)"},
    };
    // The role's caption follows area and school names, not a user's: role 3 leaves "Li Lei" as it
    // is. An unknown area gives an empty name without a caption, whereas unknown users and groups
    // give a placeholder with their id.
    for (const Case& c : cases)
        EXPECT_EQ(GetNoticeScopeName(c.id, c.type, nullptr, c.role), c.name) << c.id << " " << c.type;
    // Only the two names missing from the table are fetched, in the order of the cases. The
    // unknown area 12345 asks for nothing.
    EXPECT_EQ(names.fetched, (std::vector<std::pair<int, bool>>{{77, false}, {66, true}}));

    // One label is used three times, so each call must also replace what the previous one left. A
    // school without a role caption is handed over as a group id in nickname mode; with a caption
    // the finished text is set, and an unknown area clears it.
    CLCText* label = CLCText::create();
    GetNoticeScopeName(88, CNoticeStat::kSchool, label, 0);
    EXPECT_TRUE(label->IsNickNameMode());
    EXPECT_EQ(label->groupId, 88);
    GetNoticeScopeName(88, CNoticeStat::kSchool, label, 3);
    EXPECT_EQ(label->text, "Bright School teachers");
    GetNoticeScopeName(12345, CNoticeStat::kArea, label, 3);
    EXPECT_EQ(label->text, "");
}

// The names of a range, as the editor's receivers label and the chips show them: areas, zones, users and
// bureau codes (a whole level by its text, a region by its area's name), unknown ones left out.
TEST_F(NoticeHelpers, ARangeIsNamedListByListAndAWholeBureauLevelByItsText) {
    installTextTables(R"({"RscStrings":{"research_select_province":"Every province"}})");
    session.addArea(440000, 1, "Guangdong");
    session.addArea(440106, 3, "Tianhe");
    names.names[{88, true}] = "Bright School";
    names.names[{9, false}] = "Li Lei";
    SelectorRange range;
    range.lists[SelectorRange::kPupilAreas] = {440106, 12345};
    range.lists[SelectorRange::kTeacherSchools] = {88};
    range.lists[SelectorRange::kUsers] = {9};
    // The leading digit is the level and the rest the area id: 3440106 is level 3 of area 440106,
    // and 1000000 has no area left, so it means the whole of level 1.
    range.lists[SelectorRange::kEduCodes] = {1000000, 1440000, 3440106};
    // The unknown area 12345 leaves no empty place between separators. Tianhe appears twice
    // because the same area reached through two lists is not merged.
    EXPECT_EQ(DescribeNoticeRange(range, ";"), "Tianhe;Bright School;Li Lei;Every province;Guangdong;Tianhe");
    EXPECT_EQ(DescribeNoticeRange(SelectorRange(), ";"), "");
}

TEST_F(NoticeHelpers, ContentItemsBecomeReadOnlyRowsWithTheirNotesUnderOneOrderKey) {
    CListView* list = CListView::create();
    ASSERT_TRUE(list->InitWithViewSize(cocos2d::CCSize(1000, 1500), CListView::kDirectionVertical, 0));
    scene->addChild(list);
    vqJson content;
    ASSERT_TRUE(content.parse(R"({"list":[{"type":10,"content":"Bring water","note":"by Friday"},)"
                              R"({"type":99999},"not an item",{"type":10,"content":"Wear shoes"}]})"));
    // The return value is the next free order key, 7 + 1. The first item gives two rows, its
    // content and its note, and the last gives one; the unknown type and the plain string give
    // none and use up no sub-order.
    EXPECT_EQ(AddNoticeContentControls(list, &content, 7, false), 8);
    std::vector<std::pair<int, int>> keys;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        // The cell is loaded before its node is read.
        list->LoadCellAt(i);
        CLCBase* row = CLCBase::AsControl(list->GetCellAt(i)->GetNode());
        ASSERT_NE(row, nullptr);
        keys.emplace_back(row->layoutOrder, row->layoutSubOrder);
    }
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{7, 1}, {7, 2}, {7, 3}}));

    vqJson noList;
    ASSERT_TRUE(noList.parse(R"({"items":[]})"));
    // Without a list nothing is added, so the key passed in comes back unused.
    EXPECT_EQ(AddNoticeContentControls(list, &noList, 8, false), 8);
}

// Topics written as their attachments: t a text, s an event-student item the reader may read, x one they
// may not read.
TEST_F(NoticeHelpers, EventStudentItemsTheReaderMayNotReadGiveWayToWhatTheTopicShows) {
    struct Case {
        const char* topic;
        bool sendersView;
        const char* shown;
    } cases[] = {
        {"xxx", false, "x"}, {"txx", false, "t"}, {"xsx", false, "s"}, {"sts", false, "sts"},
        {"", false, ""},     {"xtx", true, "sts"}, {"xx", true, "ss"},
    };
    // For an ordinary reader unreadable items vanish as soon as anything else can be shown: "xsx"
    // leaves "s". If all are unreadable one stays, so "xxx" gives "x". In the sender's view
    // nothing is dropped and each x turns into s.
    for (const Case& c : cases) {
        std::vector<CLCBase*> controls;
        for (const char* kind = c.topic; *kind; ++kind) {
            if (*kind == 't') {
                controls.push_back(CLCText::create());
                continue;
            }
            CLCSelectEventStudent* event = CLCSelectEventStudent::create();
            event->mayRead = *kind == 's';
            controls.push_back(event);
        }
        std::string shown;
        // The result is spelled with the same letters as the input, which checks the order as well
        // as the choice.
        for (CLCBase* control : SelectShownAttachments(controls, c.sendersView)) {
            auto* event = dynamic_cast<CLCSelectEventStudent*>(control);
            shown += !event ? 't' : event->mayRead ? 's' : 'x';
            if (event && c.sendersView) {
                EXPECT_FALSE(event->limitToStudents) << c.topic;
            }
        }
        EXPECT_EQ(shown, c.shown) << c.topic;
    }
}

}  // namespace
