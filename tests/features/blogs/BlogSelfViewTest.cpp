/*
 * Checks a user's blog page against a loopback server: whom its carousel holds, how the summary
 * replies turn into rows and tiles, and which screen a tap opens. The base fixture signs a user
 * in, puts areas, class zones and children into the session and opens the page on a running scene;
 * the derived fixtures add tables of cases or a page whose counters are already answered. Session
 * data and replies are set up before the page is opened, because its entries and first requests
 * follow from them. Replies come in over several frames, so the tests step the harness until a
 * condition holds and compare afterwards.
 */
#include "features/blogs/records/CBlogParam.h"
#include "features/blogs/scene/CBlogListScene.h"
#include "features/blogs/self/CBlogCoverFlowUserInfo.h"
#include "features/blogs/self/CBlogSelfView.h"
#include "features/blogs/self/CBlogShowUserList.h"
#include "tests/features/blogs/BlogTestSupport.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingNames.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCCoverFlow.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using vqtest::SessionUser;

// The captions that rows() reports, such as "public blogs" and "My school", come from this table,
// so the expected rows of the tests have to change together with it.
constexpr const char* kTexts =
    R"({"RscStrings":{"blog_title":"Blogs","common_de":"'s ","blog_self_open":"public blogs",
    "blog_self_private":"private blogs","wrong_range_favorite":"Favourites","blog_self_school":"My school",
    "blog_self_all":"blogs","blog_u_title_interest":"Following","blog_u_title_fans":"Fans",
    "blog_u_interest_cnt":"Following %d writers","blog_u_fans_cnt":"%d fans"},"MsgStrings":{}})";

// An own page on a running scene, its counters answered by the loopback server.
class BlogSelfPage : public vqtest::SignedInScreenFixture {
protected:
    // An ASSERT leaves just the function it stands in, so callers that must not go on after a
    // failed sign-in wrap this call in ASSERT_NO_FATAL_FAILURE themselves. The scene has to run
    // before open(), which adds the page to it.
    void start(const SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
        server.on("POST", "/rest/blog/gettalent.ashx", vqtest::jsonReply(blogtest::Page("")));
        server.on("POST", "/Users/Labels", vqtest::jsonReply(R"({"result":0,"data":[]})"));
        // Two shapes of area: Guangdong has the full chain of province, city and county (types 1,
        // 2 and 3), while the Beijing county hangs straight under its province with no type 2
        // between them. The municipality test rests on the second shape.
        session.addArea(440000, 1, "Guangdong");
        session.addArea(440100, 2, "Guangzhou", session.GetArea(440000));
        session.addArea(440106, 3, "Tianhe", session.GetArea(440100));
        session.addArea(110000, 1, "Beijing");
        session.addArea(110105, 3, "Chaoyang", session.GetArea(110000));
        runScene();
    }
    // A class zone of the school in that area.
    CGroupInfo* classZone(int id, int school, int province, int city, int county, int form = 201) {
        // A city of 0 means that the school has none, as openAnswered() passes it for Beijing. The
        // form keeps 201 for a class; child() passes 302 for a parents group.
        CGroupInfo* zone = session.addZone(id, form, school);
        zone->m_nSchoolId = school;
        zone->m_nProvince = province;
        zone->m_nCity = city;
        zone->m_nCounty = county;
        return zone;
    }
    // A child in the class, and that class's parents group when the school is given.
    void child(int id, int classId, int school) {
        // The friend relation carries the class of the child; the user's own zones are left alone.
        session.addFriend(id, CFriendUserInfo::kRelModeClass)->m_nClassId = classId;
        session.children = true;
        // The group gets the id 9000 + classId, so class 601 has the group 9601, which points back
        // to the class through m_nParentZoneId. With school 0 no group is made, and such a child
        // is expected to be absent from a parent's carousel.
        if (school != 0)
            classZone(9000 + classId, school, 440000, 440100, 440106, 302)->m_nParentZoneId = classId;
    }
    // Without a param the page is the signed-in user's own; with one it shows the writer whom the
    // param names. A failure gives null and is not fatal here, so each caller has to assert the
    // result before using it.
    CBlogSelfView* open(const CBlogParam* param = nullptr) {
        CBlogSelfView* page = CBlogSelfView::create();
        EXPECT_NE(page, nullptr);
        if (!page || !page->InitView(cocos2d::CCSize(1080, 1600), param))
            return nullptr;
        // Until this call the page is held by the autorelease pool alone; the scene keeps it from
        // here on, so it has to be added before the harness steps.
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(page);
        harness.steps(2);
        return page;
    }
    // Keeps the order of the entries, since the place of a teacher among his children is part of
    // what is checked.
    std::vector<int> entryUsers(CBlogSelfView* page) {
        std::vector<int> users;
        for (CBlogCoverFlowUserInfo* entry : page->GetEntries())
            users.push_back(entry->user_id);
        return users;
    }
    // The page's rows of counts as "caption=count", top-down.
    std::vector<std::string> rows(CBlogSelfView* page) {
        std::vector<std::string> shown;
        for (int i = 0; i < page->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCText*>(page->GetNodeAt(i));
            // Cells below kFirstRowGroup, such as the cover flow in cell 0, are no rows of counts
            // and are passed over. An unknown count shows as "-", so its row reads "public
            // blogs=-".
            if (row && row->layoutOrder >= CBlogCoverFlowUserInfo::kFirstRowGroup)
                shown.push_back(row->caption + "=" + row->text);
        }
        return shown;
    }
    // Kinds count from 1 (flowers, recommended, visits, follows, fans) and the labels from 0, so
    // kind 5 reads labels[4]. A label that was not made gives "(none)", which shows up as a plain
    // mismatch instead of a null access.
    std::string tile(CBlogSelfView* page, int kind) {
        cocos2d::CCLabelTTF* label = page->GetCounterLabels().labels[kind - 1].get();
        return label ? label->getString() : "(none)";
    }
    // The filter of the blog list screen now running; null when another screen runs.
    const CBlogParam* shownQuery() {
        // A screen is found as the user object of its scene, and dynamic_cast gives null for a
        // screen of another type as well as for no user object. The filter is read through the
        // running screen, so it has to be checked before that screen is popped.
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        auto* list = scene ? dynamic_cast<CBlogListScene*>(scene->getUserObject()) : nullptr;
        return list ? list->GetRecord() : nullptr;
    }
    bool summariesAnswered(size_t count) {
        return harness.stepUntil([&] {
            return server.requestsTo(CBlogSelfView::kSummaryPath).size() +
                       server.requestsTo(CBlogSelfView::kAreaSummaryPath).size() >=
                   count;
        });
    }
    // Gives each summary request as the last part of its path plus its query, for example
    // "summary.ashx?user_id=2001", in the order in which the server recorded them. Requests to
    // other paths are left out.
    std::vector<std::string> summaryQueries() {
        std::vector<std::string> asked;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            if (request.path == CBlogSelfView::kSummaryPath || request.path == CBlogSelfView::kAreaSummaryPath)
                asked.push_back(request.path.substr(request.path.rfind('/') + 1) + "?" + request.query);
        }
        return asked;
    }

    // The members are built in this order and destroyed in the reverse one: the name service
    // exists before it is registered and outlives its registration, and the app goes away before
    // the server it talks to.
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// One signed-in person and the carousel expected for him. The users are listed in the order of
// GetEntries(), so a swapped pair fails as well as a missing one.
struct EntriesCase {
    const char* name;
    SessionUser user;
    int children;  // of class 601 with its parents group; a parent has one more of class 602 without
    bool query;
    std::vector<int> users;
    int startUser;  // 0: the carousel's own start
};

class BlogSelfEntries : public BlogSelfPage, public ::testing::WithParamInterface<EntriesCase> {};

// A query wins over the role: its page holds just the writer it names, whoever is signed in.
// Otherwise a pupil gets himself, a parent the children and a teacher himself with his children
// around him.
TEST_P(BlogSelfEntries, FollowTheQueryOrTheUsersRoleAndChildren) {
    const EntriesCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.user));
    // The children get the ids 2101, 2102 and so on, all in class 601 of school 501. They have to
    // be in the session before open() builds the entries.
    for (int i = 0; i < c.children; ++i)
        child(2101 + i, 601, 501);
    // Role 2 is the parent's. This extra child comes without a parents group, so 2199 must not
    // turn up among the expected 2101 and 2102.
    if (c.user.role == 2)
        child(2199, 602, 0);
    // Always filled in, but handed to the page just in the cases that open it by a query.
    CBlogParam query;
    query.user_id = 2077;
    CBlogSelfView* page = open(c.query ? &query : nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(entryUsers(page), c.users);
    // A null start entry counts as 0, so a case with 0 demands that the page names no start of its
    // own. The teacher's cases demand 1001, who stands second when he has children.
    EXPECT_EQ(page->GetStartEntry() ? page->GetStartEntry()->user_id : 0, c.startUser);
    // The button for a new blog belongs to the user's own page; a page opened by a query must not
    // have it.
    EXPECT_EQ(page->GetNewButton() != nullptr, !c.query);
}

// The names of the cases hold spaces, which googletest does not accept in the name of a
// parameterised test, so the generator uses the index and gives "Case0", "Case1" and so on.
INSTANTIATE_TEST_SUITE_P(
    Roles, BlogSelfEntries,
    ::testing::Values(EntriesCase{"a query names its writer", SessionUser::pupil(2001), 0, true, {2077}, 0},
                      EntriesCase{"a pupil is alone", SessionUser::pupil(2001), 0, false, {2001}, 0},
                      EntriesCase{"a parents children without the one lacking a parents group",
                                  SessionUser::parent(3001), 2, false, {2101, 2102}, 0},
                      EntriesCase{"a teacher between his children", SessionUser::teacher(1001), 3, false,
                                  {2101, 1001, 2102, 2103}, 1001},
                      EntriesCase{"a teacher without children", SessionUser::teacher(1001), 0, false, {1001},
                                  1001}),
    [](const ::testing::TestParamInfo<EntriesCase>& info) { return "Case" + std::to_string(info.index); });

// The counters of a pupil's own page (class 601 of school 501, Guangzhou's Tianhe) as the replies give them.
struct CountersCase {
    const char* name;
    bool own;  // the page shows the signed-in pupil, else the writer 2077 a query names
    // The JSON put in as "data" of the person's own summary. The replies for the class, the school
    // and the areas are the same in all cases, so differing results come from this text and from
    // whose page it is.
    std::string userData;
    // Expected top-down, as "caption=count", in the form that rows() gives.
    std::vector<std::string> rows;
    std::vector<std::string> tiles;  // flowers, recommended, visits, follows, fans
};

class BlogSelfCounters : public BlogSelfPage, public ::testing::WithParamInterface<CountersCase> {};

// Opens the page on one of three sets of replies and compares the rows, the tiles and the requests
// that were sent. The person's summary feeds the first rows and the tiles; the zone and area
// summaries feed one row each.
TEST_P(BlogSelfCounters, ComeFromTheSummariesAndShowAsTheyStand) {
    const CountersCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(SessionUser::pupil(2001)));
    classZone(601, 501, 440000, 440100, 440106);
    // The class row takes its caption from the name service, hence "Class 1=7" in the expected
    // rows.
    names.NameArrived(601, true, "Class 1");
    // One path serves three kinds of question, told apart by the query: a user_id asks for the
    // person, act=2 for the class (7) and act=1 for the school (8). Distinct numbers show a reply
    // that lands in the wrong row.
    server.on("GET", CBlogSelfView::kSummaryPath, [&](const vqtest::RecordedRequest& request) {
        if (!request.queryValue("user_id").empty())
            return vqtest::jsonReply(R"({"result":0,"data":)" + c.userData + "}");
        return vqtest::jsonReply(request.queryValue("act") == "2" ? R"({"result":0,"data":{"cnt_pub":7}})"
                                                                  : R"({"result":0,"data":{"cnt_pub":8}})");
    });
    // 12345 is shown in units of ten thousand with two decimals: 12345 / 10000 = 1.2345, so both
    // area rows read 1.23.
    server.on("GET", CBlogSelfView::kAreaSummaryPath, vqtest::jsonReply(R"({"result":0,"data":{"cnt_pub":12345}})"));
    // Names the same class, school and areas as the zone of the pupil, so that another writer's
    // page has the same zone and area rows as the own one and sends the same requests for them.
    CBlogParam query;
    query.user_id = 2077;
    query.class_id = {601};
    query.school_id = 501;
    query.province = 440000;
    query.city = 440100;
    query.county = 440106;
    CBlogSelfView* page = open(c.own ? nullptr : &query);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetCurrentEntry(), nullptr) << "the carousel brings its item to the front";
    // The rows change as the replies arrive one by one, so the whole list is awaited; if it does
    // not come about, the last rows seen are printed.
    ASSERT_TRUE(harness.stepUntil([&] { return rows(page) == c.rows; })) << testing::PrintToString(rows(page));
    std::vector<std::string> tiles;
    for (int kind = 1; kind <= 5; ++kind)
        tiles.push_back(tile(page, kind));
    EXPECT_EQ(tiles, c.tiles);
    // The exact set of requests: one for the person, one each for class and school, and one each
    // for county (type 3) and city (type 2). The province 440000 is in the data but must not be
    // asked for.
    std::vector<std::string> expected = {"summary.ashx?user_id=" + std::string(c.own ? "2001" : "2077"),
                                         "summary.ashx?zone_id=601&act=2", "summary.ashx?zone_id=501&act=1",
                                         "areasummary?area_id=440106&area_type=3",
                                         "areasummary?area_id=440100&area_type=2"};
    // The order of sending is not part of the rule, so both lists are sorted first. Sorting keeps
    // duplicates, so a counter asked twice still fails the comparison.
    std::vector<std::string> asked = summaryQueries();
    std::sort(expected.begin(), expected.end());
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, expected) << "each counter once, the province of an ordinary area not at all";
}

// On the own page the deleted blogs join the public ones, 4 + 2 = 6, while another writer's page
// stays at 4. A count that is negative, null, missing or text, even "12", is unknown: "-" in a row
// and "---" on a tile. The view count 1e15 shows as 21.47, which fits a cap at 2147483647 counted
// in hundred millions.
INSTANTIATE_TEST_SUITE_P(
    Replies, BlogSelfCounters,
    ::testing::Values(
        CountersCase{"the own page adds the deleted blogs and reads the private and favourite counts",
                     true,
                     R"({"cnt_rh":1,"cnt_rec":2,"cnt_view":3,"cnt_pub":4,"cnt_follow":5,"cnt_fan":6,"cnt_del":2,)"
                     R"("cnt_prv":9,"cnt_fav":10})",
                     {"public blogs=6", "private blogs=9", "Favourites=10", "Class 1=7",
                      "My school=8", "Tianhe=1.23", "Guangzhou=1.23"},
                     {"1", "2", "3", "5", "6"}},
        CountersCase{"another writer's page has no private or favourite row and no deleted blogs",
                     false,
                     R"({"cnt_rh":1,"cnt_rec":2,"cnt_view":3,"cnt_pub":4,"cnt_follow":5,"cnt_fan":6,"cnt_del":2,)"
                     R"("cnt_prv":9,"cnt_fav":10})",
                     {"public blogs=4", "Class 1=7", "My school=8", "Tianhe=1.23", "Guangzhou=1.23"},
                     {"1", "2", "3", "5", "6"}},
        CountersCase{"negative, text and missing counts stay unknown, huge ones are capped",
                     true, R"({"cnt_rh":-1,"cnt_rec":"12","cnt_view":1e15,"cnt_pub":null})",
                     {"public blogs=-", "private blogs=-", "Favourites=-", "Class 1=7",
                      "My school=8", "Tianhe=1.23", "Guangzhou=1.23"},
                     {"---", "---", "21.47", "---", "---"}}),
    [](const ::testing::TestParamInfo<CountersCase>& info) { return "Case" + std::to_string(info.index); });

// A pupil's page with every counter answered, the pupil (2001) in front.
class BlogSelfTaps : public BlogSelfPage {
protected:
    // The class lies in a county right under its province, with city 0, so the page has seven
    // rows: public, private, favourites, class, school, county and province.
    CBlogSelfView* openAnswered() {
        start(SessionUser::pupil(2001));
        classZone(601, 501, 110000, 0, 110105);
        server.on("GET", CBlogSelfView::kSummaryPath,
                  vqtest::jsonReply(R"({"result":0,"data":{"cnt_pub":1,"cnt_prv":1,"cnt_fav":1}})"));
        server.on("GET", CBlogSelfView::kAreaSummaryPath, vqtest::jsonReply(R"({"result":0,"data":{"cnt_pub":2}})"));
        CBlogSelfView* page = open();
        // Answered means that all seven rows are there and none ends in "-", the sign of an
        // unknown count. Every text holds at least the "=", so back() has a character to read.
        const auto answered = [&] {
            const std::vector<std::string> shown = rows(page);
            return shown.size() == 7 && std::none_of(shown.begin(), shown.end(), [](const std::string& text) {
                       return text.back() == '-';
                   });
        };
        // The null test comes first because the lambda reads the page. A failure here is not fatal
        // and the page is returned as it is, so callers assert it.
        EXPECT_TRUE(page && harness.stepUntil(answered))
            << (page ? testing::PrintToString(rows(page)) : "");
        return page;
    }
    // Finds a row by its kind, which the page keeps in layoutSubOrder; the group test keeps cells
    // of other groups with the same number out. Null says that the page has no such row, which the
    // municipality test relies on.
    CLCBase* row(CBlogSelfView* page, int kind) {
        for (int i = 0; i < page->GetCellCount(); ++i) {
            auto* node = dynamic_cast<CLCBase*>(page->GetNodeAt(i));
            if (node && node->layoutOrder >= CBlogCoverFlowUserInfo::kFirstRowGroup && node->layoutSubOrder == kind)
                return node;
        }
        return nullptr;
    }
    CBlogShowUserList* shownUserList() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<CBlogShowUserList*>(scene->getUserObject()) : nullptr;
    }
    // popScene() only marks the scene that comes next; the director changes over in a later frame,
    // so the steps are needed before the running scene is looked at again.
    void back() {
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
};

TEST_F(BlogSelfTaps, TheTilesStandAtTheEvenPlacesOfTheRowWithBandsBetween) {
    CBlogSelfView* page = openAnswered();
    ASSERT_NE(page, nullptr);
    // The carousel and its row of tiles are the first cell of the page, above the rows of counts.
    auto* flow = dynamic_cast<CLCCoverFlow*>(page->GetNodeAt(0));
    ASSERT_NE(flow, nullptr);
    // Five tiles and the four bands between them. Kind k stands at place 2 * (k - 1), so the
    // follows tile, kind 4, is at 6; the tap tests below use these places.
    ASSERT_EQ(flow->rowNodes->count(), 9u);
    for (int kind = 1; kind <= 5; ++kind) {
        cocos2d::CCLabelTTF* label = page->GetCounterLabels().labels[kind - 1].get();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(flow->rowNodes->indexOfObject(label->getParent()), static_cast<unsigned int>(2 * (kind - 1)));
    }
}

// A parent's page: the child in front, his counts without private ones, and his class's row opens the class.
TEST_F(BlogSelfTaps, AParentsPageShowsTheChildsCountsAndOpensHisClass) {
    start(SessionUser::parent(3001));
    child(2101, 601, 501);
    // The child's reply carries cnt_prv 6, yet no private row is expected: a parent sees the
    // public count of his child and neither the private nor the favourite one. Any other summary
    // question, for the class or the school, gets 2.
    server.on("GET", CBlogSelfView::kSummaryPath, [](const vqtest::RecordedRequest& request) {
        return vqtest::jsonReply(request.queryValue("user_id") == "2101"
                                     ? R"({"result":0,"data":{"cnt_pub":4,"cnt_fan":1,"cnt_prv":6}})"
                                     : R"({"result":0,"data":{"cnt_pub":2}})");
    });
    server.on("GET", CBlogSelfView::kAreaSummaryPath, vqtest::jsonReply(R"({"result":0,"data":{"cnt_pub":3}})"));
    names.NameArrived(601, true, "Class 1");
    CBlogSelfView* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetCurrentEntry(), nullptr);
    EXPECT_EQ(page->GetCurrentEntry()->user_id, 2101);
    ASSERT_TRUE(harness.stepUntil([&] {
        return rows(page) == std::vector<std::string>{"public blogs=4", "Class 1=2", "My school=2", "Tianhe=3",
                                                      "Guangzhou=3"};
    })) << testing::PrintToString(rows(page));
    EXPECT_EQ(tile(page, CBlogCoverFlowUserInfo::kFans), "1");
    // The event is handed straight to the page's handler with the row as its sender, in place of a
    // touch.
    page->OnRowEvent(CListView::kRowTapped, row(page, CBlogCoverFlowUserInfo::kRowClass), nullptr, nullptr);
    harness.steps(2);
    ASSERT_NE(shownQuery(), nullptr);
    EXPECT_EQ(shownQuery()->class_id, std::vector<int>{601});
    // The class list must show the whole class, so the child in front is not carried over into the
    // filter.
    EXPECT_EQ(shownQuery()->user_id, 0);
}

// A writer's own page opened over the user's keeps its own tiles: neither page writes into the other's.
TEST_F(BlogSelfTaps, EachPageFillsTheTilesItMade) {
    start(SessionUser::pupil(2001));
    // The two fan counts differ, 11 and 22, so that a value written into the wrong page's tile is
    // seen at once.
    server.on("GET", CBlogSelfView::kSummaryPath, [](const vqtest::RecordedRequest& request) {
        return vqtest::jsonReply(request.queryValue("user_id") == "2001"
                                     ? R"({"result":0,"data":{"cnt_pub":1,"cnt_fan":11}})"
                                     : R"({"result":0,"data":{"cnt_pub":1,"cnt_fan":22}})");
    });
    // The first page is filled before the second is opened, so a later change of its tile can come
    // only from the second page or from asking again.
    CBlogSelfView* own = open();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return tile(own, CBlogCoverFlowUserInfo::kFans) == "11"; }));
    CBlogParam writer;
    writer.user_id = 2077;
    CBlogSelfView* other = open(&writer);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return tile(other, CBlogCoverFlowUserInfo::kFans) == "22"; }));
    EXPECT_EQ(tile(own, CBlogCoverFlowUserInfo::kFans), "11");
    // With the other page gone, the counters are made unknown and the first page is left and
    // entered by hand, which makes it ask again. Its fan tile must take the new reply although
    // another page made tiles after it.
    other->removeFromParent();
    CBlogSelfView::ResetAllSummaries();
    own->onExit();
    own->onEnter();
    ASSERT_TRUE(harness.stepUntil([&] { return own->GetCurrentEntry()->cnt_fan == 11; }));
    EXPECT_EQ(tile(own, CBlogCoverFlowUserInfo::kFans), "11");
}

// The counterpart of the Guangzhou page, which shows city and county but no province: where the
// area has no city, the province takes that place.
TEST_F(BlogSelfTaps, AMunicipalityKeepsItsProvinceRowAndHasNoCityRow) {
    CBlogSelfView* page = openAnswered();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(row(page, CBlogCoverFlowUserInfo::kRowProvince), nullptr);
    EXPECT_EQ(row(page, CBlogCoverFlowUserInfo::kRowCity), nullptr);
    EXPECT_NE(row(page, CBlogCoverFlowUserInfo::kRowCounty), nullptr);
}

// Tiles and the rows of the person filter by user 2001. The rows of class, school and areas leave
// the user at 0 and set exactly one place, so a filter left over from another tap would fail here.
TEST_F(BlogSelfTaps, EachTileAndRowOpensItsFilteredList) {
    struct Case {
        const char* name;
        // Counts the bands too, so the first three tiles are 0, 2 and 4.
        int tile;  // the position in the tile row, or -1
        int row;   // the row kind, when no tile
        int user;
        int tag;
        bool award;
        std::vector<int> classes;
        int school;
        int county;
        int province;
    } const cases[] = {
        {"red flowers", 0, 0, 2001, 0, true, {}, 0, 0, 0},
        {"recommended", 2, 0, 2001, CBlogParam::kRecommended, false, {}, 0, 0, 0},
        {"visits of the own blogs, private ones too", 4, 0, 2001, 3, false, {}, 0, 0, 0},
        {"public", -1, CBlogCoverFlowUserInfo::kRowPublic, 2001, CBlogParam::kPublic, false, {}, 0, 0, 0},
        {"private", -1, CBlogCoverFlowUserInfo::kRowPrivate, 2001, CBlogParam::kPrivate, false, {}, 0, 0, 0},
        {"favourites", -1, CBlogCoverFlowUserInfo::kRowFavourites, 2001, CBlogParam::kFavourites, false, {}, 0,
         0, 0},
        {"class", -1, CBlogCoverFlowUserInfo::kRowClass, 0, CBlogParam::kPublic, false, {601}, 0, 0, 0},
        {"school", -1, CBlogCoverFlowUserInfo::kRowSchool, 0, CBlogParam::kPublic, false, {}, 501, 0, 0},
        {"county", -1, CBlogCoverFlowUserInfo::kRowCounty, 0, CBlogParam::kPublic, false, {}, 0, 110105, 0},
        {"province", -1, CBlogCoverFlowUserInfo::kRowProvince, 0, CBlogParam::kPublic, false, {}, 0, 0, 110000},
    };
    CBlogSelfView* page = openAnswered();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tile >= 0) {
            // The place travels in the pointer argument of the event, cast through intptr_t to
            // reach pointer width; it is a number and is not to be dereferenced.
            page->OnCoverFlowEvent(3004, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(c.tile)), nullptr);
        } else {
            CLCBase* tapped = row(page, c.row);
            ASSERT_NE(tapped, nullptr);
            page->OnRowEvent(CListView::kRowTapped, tapped, nullptr, nullptr);
        }
        harness.steps(2);
        // Read and checked in full before back() pops the list screen that it comes from.
        const CBlogParam* query = shownQuery();
        ASSERT_NE(query, nullptr);
        EXPECT_EQ(query->user_id, c.user);
        EXPECT_EQ(query->tag, c.tag);
        EXPECT_EQ(query->award, c.award);
        EXPECT_EQ(query->class_id, c.classes);
        EXPECT_EQ(query->school_id, c.school);
        EXPECT_EQ(query->county, c.county);
        EXPECT_EQ(query->province, c.province);
        back();
    }
}

TEST_F(BlogSelfTaps, TheFollowsAndFansTilesOpenTheUserListsOfThePersonInFront) {
    // Empty but successful replies are enough, since the test looks at who is asked about and not
    // at the users listed.
    server.on("POST", CBlogShowUserList::kFollowsPath, vqtest::jsonReply(R"({"result":0,"total":0,"data":[]})"));
    server.on("POST", CBlogShowUserList::kFansPath, vqtest::jsonReply(R"({"result":0,"total":0,"data":[]})"));
    CBlogSelfView* page = openAnswered();
    ASSERT_NE(page, nullptr);
    // The places of the follows tile (kind 4, 2 * 3 = 6) and the fans tile (kind 5, 2 * 4 = 8).
    for (int position : {6, 8}) {
        SCOPED_TRACE(position);
        page->OnCoverFlowEvent(3004, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(position)), nullptr);
        harness.steps(2);
        CBlogShowUserList* list = shownUserList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetListedUserId(), 2001);
        const char* path = position == 6 ? CBlogShowUserList::kFollowsPath : CBlogShowUserList::kFansPath;
        // The screen is up before its request has reached the server, so the request is awaited.
        // Each path is looked at by itself, so the second pass cannot be satisfied by the request
        // of the first.
        ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(path).empty(); }));
        EXPECT_EQ(server.requestsTo(path).back().formValue("user_id"), "2001");
        back();
    }
    // An odd place is a band. The page's own scene is still running then, so no user list is
    // found.
    page->OnCoverFlowEvent(3004, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(1)), nullptr);
    harness.steps(2);
    EXPECT_EQ(shownUserList(), nullptr) << "a band between tiles opens nothing";
}

TEST_F(BlogSelfTaps, AChangedBlogMakesTheCountersUnknownAndTheNextEntryAsksAgain) {
    CBlogSelfView* page = openAnswered();
    ASSERT_NE(page, nullptr);
    // The requests of the first opening are the measure: a complete second round brings the total
    // to twice this number.
    const size_t asked = summaryQueries().size();
    // The reset makes the counts unknown at once but sends nothing itself; the requests go out
    // when the page is entered again.
    CBlogSelfView::ResetAllSummaries();
    EXPECT_EQ(page->GetCurrentEntry()->cnt_pub, CBlogCoverFlowUserInfo::kUnknown);
    server.on("GET", CBlogSelfView::kSummaryPath, vqtest::jsonReply(R"({"result":0,"data":{"cnt_pub":9}})"));
    page->onExit();
    page->onEnter();
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetCurrentEntry()->cnt_pub == 9; }));
    // Waits for "at least" so that surplus requests do not stall it; the three steps after it give
    // a surplus request time to appear before the exact comparison.
    ASSERT_TRUE(harness.stepUntil([&] { return summaryQueries().size() >= 2 * asked; }));
    harness.steps(3);
    EXPECT_EQ(summaryQueries().size(), 2 * asked) << "every counter once more";
    // The last reply held cnt_pub alone, so counts such as cnt_fan are still missing. That must
    // not make the next entry ask again: the summary was answered.
    page->onExit();
    page->onEnter();
    harness.steps(3);
    EXPECT_EQ(summaryQueries().size(), 2 * asked) << "known counters are not asked at an entry";
}

TEST_F(BlogSelfTaps, AFailedSummaryLeavesTheCountersUnknown) {
    start(SessionUser::pupil(2001));
    server.on("GET", CBlogSelfView::kSummaryPath, vqtest::jsonReply(R"({"result":5,"msg":"busy"})"));
    CBlogSelfView* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(CBlogSelfView::kSummaryPath).empty(); }));
    // The server records a request before the page has handled the reply. Without these frames the
    // checks below would pass merely because nothing had arrived yet.
    harness.steps(5);
    EXPECT_EQ(page->GetCurrentEntry()->cnt_pub, CBlogCoverFlowUserInfo::kUnknown);
    EXPECT_EQ(tile(page, CBlogCoverFlowUserInfo::kFans), "---");
}

// The opacity runs in a straight line from 150 at p = 0 to 255 at p = 1 and is cut to a whole
// number: at 0.5 it is 150 + 52.5 = 202.5, so 202. It applies to the tags 100 to 102.
TEST(BlogCoverOpacity, OnlyTheNameAndAvatarTagsFadeWithTheDistanceFromTheMiddle) {
    cocos2d::CCNode* root = cocos2d::CCNode::create();
    cocos2d::CCLayerColor* tagged[3];
    for (int i = 0; i < 3; ++i) {
        tagged[i] = cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 0, 255), 10, 10);
        tagged[i]->setTag(100 + i);
        root->addChild(tagged[i]);
    }
    cocos2d::CCLayerColor* other = cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 0, 255), 10, 10);
    other->setTag(103);
    // Placed under a node that does fade, to show that the new opacity of a parent is not handed
    // down to a child with another tag.
    tagged[0]->addChild(other);
    for (const auto& [p, opacity] : {std::pair<float, int>{0, 150}, {0.5f, 202}, {1, 255}}) {
        CBlogSelfView::SetCoverOpacity(root, p);
        for (cocos2d::CCLayerColor* node : tagged)
            EXPECT_EQ(node->getOpacity(), opacity) << p;
        EXPECT_EQ(other->getOpacity(), 255) << "another tag keeps its opacity";
    }
}

}  // namespace
