/*
 * Tests the talent show home: paging, the filters and their form fields, the ranges offered to
 * different users, the buttons shown and the back key. open passes limits as global parameters,
 * pushes the scene and steps until the first page is in; the tests then read the works, the menu
 * bar or the requests the server recorded. Other tests call the filter and menu builders directly
 * over the friends, zones, areas and powers of the session. Homes opened in one test share one
 * server, so pages().back() is the latest request of them all.
 */
#include "tests/features/talentshow/TalentShowFixture.h"

#include "app/public/CFriendUserInfo.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/talentshow/home/vqArtShowFilters.h"
#include "features/talentshow/home/vqNewArtShowScene.h"
#include "features/talentshow/public/vqTalentShowScreens.h"
#include "features/talentshow/records/CNewArtShowLimit.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/popups/CGradeMenubar.h"
#include "app/public/CGroupInfo.h"

#include <string>
#include <vector>

namespace {

using talentshow_test::TalentShowFixture;
using talentshow_test::WorkJson;

// Builds one list reply. The comma goes before each work but the first, so Page({9, 8}) holds two
// works and Page({}) an empty list.
std::string Page(const std::vector<int>& ids) {
    std::string works;
    for (int id : ids)
        works += (works.empty() ? "" : ",") + WorkJson(id, "", talentshow_test::kPhoto);
    return R"({"result":0,"data":{"ut":[)" + works + "]}}";
}

class ArtShowHome : public TalentShowFixture {
protected:
    // The home pushed with the special parameters given, once its first page came.
    vqNewArtShowScene* open(std::initializer_list<std::pair<const char*, int>> specials = {}) {
        // The limits are global only while scene() runs, so the home has to read them as it is
        // created. Removing them afterwards keeps the next home opened in the same test free of
        // limits.
        for (const auto& [name, value] : specials)
            SetGlobalParam(name, GlobalParamInt(value));
        cocos2d::CCScene* scene = vqNewArtShowScene::scene();
        for (const auto& [name, value] : specials)
            RemoveGlobalParam(name);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        // The home is the first child of its scene. The cast is unchecked, so it relies on that
        // order.
        auto* home = static_cast<vqNewArtShowScene*>(scene->getChildren()->objectAtIndex(0));
        // The request for the first page is under way after the push. Waiting for it here lets
        // tests count requests and call RequestWorks without hitting a page still loading.
        EXPECT_TRUE(harness.stepUntil([&] { return !home->IsLoading(); }));
        return home;
    }
    // Ids in the order the home lists them, so comparisons also check the sorting of merged pages.
    std::vector<int> shownIds(vqNewArtShowScene* home) {
        std::vector<int> ids;
        for (CNewArtShowInfo* work : home->GetWorks())
            ids.push_back(work->talent_id);
        return ids;
    }
    std::vector<vqtest::RecordedRequest> pages() { return server.requestsTo(vqNewArtShowScene::kWorksPath); }
};

TEST_F(ArtShowHome, PagesOfTwentyAreAskedOneAtATimeWithoutRepeatingAWork) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    int served = 0;
    // The replies depend on a counter: 9 and 8, then 8 again with 7, then empty pages for any
    // later request. served is captured by reference and must outlive the requests.
    server.on("POST", vqNewArtShowScene::kWorksPath, [&](const vqtest::RecordedRequest&) {
        ++served;
        return vqtest::jsonReply(served == 1 ? Page({9, 8}) : served == 2 ? Page({8, 7}) : Page({}));
    });
    vqNewArtShowScene* home = open();
    ASSERT_NE(nullptr, home);
    EXPECT_EQ((std::vector<int>{9, 8}), shownIds(home));
    ASSERT_TRUE(home->RequestWorks(false));
    // The page asked for one line above is still loading, so this call has to refuse and send
    // nothing; the count of three requests below relies on it.
    EXPECT_FALSE(home->RequestWorks(false)) << "one page at a time";
    ASSERT_TRUE(harness.stepUntil([&] { return !home->IsLoading(); }));
    EXPECT_EQ((std::vector<int>{9, 8, 7}), shownIds(home)) << "a repeated work is listed once";
    CListView* list = home->GetWorksList()->listView;
    // Three works at two cells each give 6. With the repeated work 8 listed twice it would be 8.
    EXPECT_EQ(6, list->GetCellCount()) << "each work's cell and separator";
    ASSERT_TRUE(home->RequestWorks(false));
    ASSERT_TRUE(harness.stepUntil([&] { return !home->IsLoading(); }));
    const std::vector<vqtest::RecordedRequest> asked = pages();
    // The first two pages held two works each, far fewer than the twenty asked for, and the next
    // page was still requested. A short page therefore does not end paging.
    ASSERT_EQ(3u, asked.size());
    for (size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ("20", asked[i].formValue("page_size"));
        // The index counts pages from 1 and not works, so the repeated work does not shift it: 1,
        // 2, 3.
        EXPECT_EQ(std::to_string(i + 1), asked[i].formValue("page_index"));
    }
    // The spinner may be missing or just hidden; either counts as the end of paging.
    EXPECT_FALSE(list->GetBottomSpinner() && list->GetBottomSpinner()->isVisible())
        << "an empty page ends paging";

    // Pulling at the top reloads from the first page.
    ASSERT_TRUE(home->OnListEvent(CListView::kShowPrev, nullptr, nullptr, nullptr));
    // The reload is the fourth request and gets an empty page, so the list ends empty only if 9, 8
    // and 7 were dropped and not added to.
    ASSERT_TRUE(harness.stepUntil([&] { return !home->IsLoading(); }));
    EXPECT_EQ("1", pages().back().formValue("page_index"));
    EXPECT_TRUE(shownIds(home).empty());
}

TEST_F(ArtShowHome, EachFilterSendsItsOwnFormFields) {
    struct Case {
        vqArtShowFilter filter;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    // The kind decides which field the id goes into: 1 user, 2 class, 3 school, 5 county, 6 city,
    // 7 province. Kind 4 asks for awarded works and needs no id, and kind 0 adds nothing. Type 100
    // stands for all kinds and is not sent.
    const auto filter = [](int kind, int id, int type, int grade, int talent = 0) {
        vqArtShowFilter f;
        f.rangeKind = kind;
        f.rangeId = id;
        f.typeFilter = type;
        f.gradeRange = grade;
        f.talentId = talent;
        return f;
    };
    // The grade range is a set of bits, each with its span: 1 is 101 to 104, 2 is 1 to 6, 4 is 7
    // to 9, 16 is 10 to 12 and 32 is 201 to 209. Combined bits send the lowest start and the
    // highest end, so 6 = 2 + 4 gives 1 to 9 and 22 = 2 + 4 + 16 gives 1 to 12. A province of id 0
    // sends no field.
    const Case cases[] = {
        {filter(0, 0, 100, 0), {}},
        {filter(0, 0, 104, 0), {{"type", "104"}}},
        {filter(1, 2002, 100, 0), {{"user_id", "2002"}}},
        {filter(2, 601, 100, 0), {{"class_id", "601"}}},
        {filter(3, 501, 100, 0), {{"school_id", "501"}}},
        {filter(4, 0, 100, 0), {{"award", "1"}}},
        {filter(5, 440106, 100, 0), {{"county", "440106"}}},
        {filter(6, 4401, 100, 0), {{"city", "4401"}}},
        {filter(7, 44, 100, 0), {{"province", "44"}}},
        {filter(7, 0, 100, 0), {}},
        {filter(0, 0, 100, 0, 41), {{"talent_id", "41"}}},
        {filter(0, 0, 100, 1), {{"start_grade_id", "101"}, {"end_grade_id", "104"}}},
        {filter(0, 0, 100, 2), {{"start_grade_id", "1"}, {"end_grade_id", "6"}}},
        {filter(0, 0, 100, 4), {{"start_grade_id", "7"}, {"end_grade_id", "9"}}},
        {filter(0, 0, 100, 16), {{"start_grade_id", "10"}, {"end_grade_id", "12"}}},
        {filter(0, 0, 100, 32), {{"start_grade_id", "201"}, {"end_grade_id", "209"}}},
        {filter(0, 0, 100, 6), {{"start_grade_id", "1"}, {"end_grade_id", "9"}}},
        {filter(0, 0, 100, 20), {{"start_grade_id", "7"}, {"end_grade_id", "12"}}},
        {filter(0, 0, 100, 22), {{"start_grade_id", "1"}, {"end_grade_id", "12"}}},
        {filter(2, 601, 102, 2),
         {{"type", "102"}, {"class_id", "601"}, {"start_grade_id", "1"}, {"end_grade_id", "6"}}},
    };
    for (const Case& c : cases) {
        vqHttpParams params;
        vqArtShowFilters::AddFilterParams(c.filter, &params);
        std::vector<std::pair<std::string, std::string>> sent;
        for (int i = 0; i < params.count(); ++i)
            sent.push_back(params.at(i));
        // Compares the pairs in order, so the type has to come first, then the range, then the
        // grades, as the last case shows.
        EXPECT_EQ(c.fields, sent) << c.filter.rangeKind << "/" << c.filter.typeFilter << "/"
                                  << c.filter.gradeRange;
    }
}

TEST_F(ArtShowHome, TheRangesOfferedFollowTheUsersChildrenClassesAndPowers) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3002)));
    struct Range {
        int id;
        int kind;
        // The defaulted comparison lets whole vectors be compared, so a wrong order fails as well
        // as a wrong entry.
        bool operator==(const Range&) const = default;
    };
    // Builds the items anew from the session at the time of the call, so each part below first
    // changes the session and then calls it.
    const auto ranges = [] {
        std::vector<Range> out;
        for (const ArtShowMenuItem& item : vqArtShowFilters::BuildRangeItems(nullptr))
            out.push_back({item.id, item.kind});
        return out;
    };
    // A parent: his children, each child's class and school once.
    session.addFriend(2002, 201)->m_nClassId = 601;
    // In the same class as the first child, so class 601 and school 501 must not show up a second
    // time after 2003.
    session.addFriend(2003, 201)->m_nClassId = 601;
    session.addFriend(2009, 0);
    // A parents' group of class 602, where no child is. Neither 602 nor its school 502 may be
    // offered.
    session.addZone(7602, 302, 602)->m_nSchoolId = 502;
    session.addZone(7601, 302, 601)->m_nSchoolId = 501;
    // All works and the awarded ones lead, then each child is followed by class and school. 601 is
    // found through group 7601, whose school is 501. Friend 2009, added with 0, is left out.
    EXPECT_EQ((std::vector<Range>{{0, 0}, {0, 4}, {2002, 1}, {601, 2}, {501, 3}, {2003, 1}}), ranges())
        << "each child's class is found by the parents' group of it";

    // A pupil: himself, his class and its school.
    signIn(app, vqtest::SessionUser::pupil(2001));
    app.GetLoginUserInfo()->m_nUserType = 1;
    for (CFriendUserInfo* known : session.friends)
        known->release();
    session.friends.clear();
    // The parents' groups stay in the session list but have their mode cleared, and none of them
    // counts in the ranges of the pupil.
    for (CGroupInfo* zone : session.zones)
        zone->m_nModeForm = 0;
    // Here the third argument is the school above the class, where for the parents' groups it was
    // the class.
    session.addZone(601, 201, 501);
    EXPECT_EQ((std::vector<Range>{{0, 0}, {0, 4}, {2001, 1}, {601, 2}, {501, 3}}), ranges());

    // A teacher: his classes, his schools and the areas of his show power by level.
    signIn(app, vqtest::SessionUser::teacher(1001));
    app.GetLoginUserInfo()->m_nUserType = 3;
    // School 501 can now be reached as a zone of its own and through class 601, yet it is offered
    // once.
    session.addZone(501, 101);
    session.addArea(44, 1, "Guangdong");
    session.addArea(440106, 3, "Tianhe");
    session.addArea(9, 4, "Street");
    // The order of this list decides the order of the areas. 440106 at level 3 becomes kind 5 and
    // 44 at level 1 becomes kind 7. Dropped are 0, 9 with its level 4, and 77, for which no area
    // was added.
    session.powers[1033].zones = {0, 440106, 44, 9, 77};
    EXPECT_EQ((std::vector<Range>{{0, 0}, {0, 4}, {1001, 1}, {601, 2}, {501, 3}, {440106, 5}, {44, 7}}),
              ranges());

    // A limit offers its own ids only; a single work none.
    cocos2d::CCRetained<CNewArtShowLimit> limit(CNewArtShowLimit::create());
    limit->class_id = 601;
    limit->user_id = 2002;
    std::vector<Range> limited;
    for (const ArtShowMenuItem& item : vqArtShowFilters::BuildRangeItems(limit.get()))
        limited.push_back({item.id, item.kind});
    // The limit replaces the usual list: no entry for all or awarded works, and the class comes
    // before the user.
    EXPECT_EQ((std::vector<Range>{{601, 2}, {2002, 1}}), limited);
    limit.reset(CNewArtShowLimit::create());
    limit->talent_id = 4;
    EXPECT_TRUE(vqArtShowFilters::BuildRangeItems(limit.get()).empty());
}

TEST_F(ArtShowHome, ALimitedHomeHidesSearchAndAWorkLimitHidesPublishExportAndPaging) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    // The same reply serves each home opened below, so differences between them come from the
    // limit and not from the works.
    server.on("POST", vqNewArtShowScene::kWorksPath, vqtest::jsonReply(Page({4})));
    vqNewArtShowScene* whole = open();
    ASSERT_NE(nullptr, whole);
    EXPECT_NE(nullptr, vqtest::FindNamed(whole, "Button_52")) << "a pupil with a class publishes";
    EXPECT_TRUE(vqtest::FindNamed(whole, "Button_52")->isVisible());
    EXPECT_NE(nullptr, whole->GetMenuBar());

    // special_item_id turns into the talent_id of the request, so this home shows work 4 alone and
    // has nothing to filter.
    vqNewArtShowScene* work = open({{"special_item_id", 4}});
    ASSERT_NE(nullptr, work);
    EXPECT_EQ(nullptr, work->GetMenuBar());
    EXPECT_FALSE(vqtest::FindNamed(work, "Button_52")->isVisible());
    EXPECT_FALSE(vqtest::FindNamed(work, "Button_34")->isVisible());
    EXPECT_EQ("4", pages().back().formValue("talent_id"));
    CListView* list = work->GetWorksList()->listView;
    // The reply did hold a work, so it is the limit that ends paging here and not an empty page.
    EXPECT_FALSE(list->GetBottomSpinner() && list->GetBottomSpinner()->isVisible());

    vqNewArtShowScene* user = open({{"special_user_id", 2002}});
    ASSERT_NE(nullptr, user);
    // Under a user limit the range menu shrinks to that one user.
    ASSERT_EQ(1u, user->GetRangeItems().size());
    EXPECT_EQ("2002", pages().back().formValue("user_id"));

    // The person page's road: the caller's user limit around the public entry.
    SetGlobalParam("special_user_id", GlobalParamInt(2003));
    // Creates the home through the public entry without pushing it. Its limit is already set by
    // then, which shows that the entry leaves the caller's parameter for the home to read.
    cocos2d::CCScene* page = vqTalentShowHomeScene();
    RemoveGlobalParam("special_user_id");
    ASSERT_NE(nullptr, page);
    auto* limited = static_cast<vqNewArtShowScene*>(page->getChildren()->objectAtIndex(0));
    EXPECT_EQ(2003, limited->GetLimit().user_id);
}

// The range picked again reloads from the first page; the type or grade picked again asks nothing.
TEST_F(ArtShowHome, PickingTheShownRangeAgainReloadsItButTheShownTypeOrGradeDoesNot) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    server.on("POST", vqNewArtShowScene::kWorksPath, vqtest::jsonReply(Page({4})));
    vqNewArtShowScene* home = open();
    ASSERT_NE(nullptr, home);
    CGradeMenubar* bar = home->GetMenuBar();
    ASSERT_NE(nullptr, bar);
    // Waits for loading to end whether or not the pick was taken, so the request counts below are
    // settled. The result tells if the bar accepted the option.
    const auto pick = [&](int item, int option) {
        const bool taken = bar->SelectOption(item, option);
        EXPECT_TRUE(harness.stepUntil([&] { return !home->IsLoading(); }));
        return taken;
    };
    // Option 1 is the awarded range, since the menu starts with all works and then the awarded
    // ones.
    ASSERT_TRUE(pick(vqNewArtShowScene::kRangeItem, 1));
    const size_t afterAwarded = pages().size();
    EXPECT_EQ("1", pages().back().formValue("award"));
    EXPECT_TRUE(pick(vqNewArtShowScene::kRangeItem, 1));
    // Exactly one more request. Both the award field and page 1 are checked next, so the repeat is
    // a fresh start and not a further page.
    ASSERT_EQ(afterAwarded + 1, pages().size()) << "the same range asked again";
    EXPECT_EQ("1", pages().back().formValue("award"));
    EXPECT_EQ("1", pages().back().formValue("page_index"));
    EXPECT_EQ(1, bar->GetSelectedIndex(vqNewArtShowScene::kRangeItem));

    // Picking the current type or grade is turned down by the bar itself, and the unchanged count
    // at the end shows that no request went out.
    EXPECT_FALSE(pick(vqNewArtShowScene::kTypeItem, bar->GetSelectedIndex(vqNewArtShowScene::kTypeItem)));
    EXPECT_FALSE(pick(vqNewArtShowScene::kGradeItem, bar->GetSelectedIndex(vqNewArtShowScene::kGradeItem)));
    EXPECT_EQ(afterAwarded + 1, pages().size());
}

TEST_F(ArtShowHome, APublishFlowNeedsAClassOfTheUserOrOfAChild) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3002)));
    server.on("POST", vqNewArtShowScene::kWorksPath, vqtest::jsonReply(Page({})));
    // This child is added without a class, so at first nobody could be published for.
    session.addFriend(2002, 201);
    vqNewArtShowScene* home = open();
    ASSERT_NE(nullptr, home);
    EXPECT_FALSE(vqtest::FindNamed(home, "Button_52")->isVisible()) << "the child has no class";
    // The class is set after the first home was built, so a second one is opened to see the
    // publish button appear.
    session.friends.back()->m_nClassId = 601;
    home = open();
    ASSERT_NE(nullptr, home);
    EXPECT_TRUE(vqtest::FindNamed(home, "Button_52")->isVisible());
}

TEST_F(ArtShowHome, TheSeniorGradeIsVocationalOnlyForSchoolsOfThatStage) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    // Has to come after start, which installs kTexts, where these two labels are missing.
    installTextTables(R"({"RscStrings":{"labeltxt_artshow_graderange_senior":"Senior",
        "labeltxt_artshow_graderange_prosenior":"Vocational"},"MsgStrings":{}})");
    // Finds the senior item by its kind 16. The kind stays the same for both labels, so the filter
    // it sends does not depend on the name shown.
    const auto senior = [](int stages) {
        for (const ArtShowMenuItem& item : vqArtShowFilters::BuildGradeItems(stages))
            if (item.kind == 16)
                return item.text;
        return std::string("(none)");
    };
    // Without any stage known the plain label is used; of the values tried, 8 alone switches it.
    EXPECT_EQ("Senior", senior(0));
    EXPECT_EQ("Senior", senior(16));
    EXPECT_EQ("Vocational", senior(8));
    ASSERT_EQ(9u, vqArtShowFilters::BuildGradeItems(0).size());
}

TEST_F(ArtShowHome, TheBackKeyClosesAnOpenMenuFirstAndTheSearchShowsOnlyWithoutALimit) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    server.on("POST", vqNewArtShowScene::kWorksPath, vqtest::jsonReply(Page({})));
    // The search button is recognised by its picture among the children of the panel. Hidden ones
    // are not counted, so a button that exists but is invisible gives 0.
    const auto searchButtons = [](vqNewArtShowScene* home) {
        int found = 0;
        cocos2d::CCArray* children = vqtest::FindNamed(home, "Panel_24")->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* button = dynamic_cast<CLCButton*>(children->objectAtIndex(i));
            if (button && button->normalImagePath == "ui/widgets/search/search01.png" && button->isVisible())
                ++found;
        }
        return found;
    };
    vqNewArtShowScene* limited = open({{"special_class_id", 601}});
    ASSERT_NE(nullptr, limited);
    EXPECT_EQ(0, searchButtons(limited));
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    // Takes the limited home off again, so that the second home and the depth measured later do
    // not build on it.
    director->popScene();
    harness.step();
    vqNewArtShowScene* home = open();
    ASSERT_NE(nullptr, home);
    EXPECT_EQ(1, searchButtons(home));
    // Measured with the home on top: the same number means it is still open, one less that it was
    // closed.
    const int depth = director->getSceneStackCount();
    // An event the home does not handle has to come back false.
    ASSERT_TRUE(home->OnListEvent(0, nullptr, nullptr, nullptr) == false);
    // The tap opens the publish menu over the home, which gives the first back key something to
    // close.
    tap("Button_52", home);
    ASSERT_NE(nullptr, home->GetPublishFlow());
    home->keyBackClicked();
    harness.steps(2);
    EXPECT_EQ(depth, director->getSceneStackCount()) << "the menu closed, the home stays";
    // With the menu gone, the second back key reaches the home itself and pops its scene.
    home->keyBackClicked();
    harness.steps(2);
    EXPECT_EQ(depth - 1, director->getSceneStackCount());
}

}  // namespace
