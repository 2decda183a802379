/*
 * Runs the class moments feed against a scripted server and checks its requests, rows, header,
 * class menus and publish buttons. A test starts a session for one role, prepares the replies,
 * opens the scene and waits until it has settled. It then acts through a tap or a scene method and
 * compares the recorded calls with the rows on screen. Replies have to be in place before the
 * action that asks for them, and a call seen by the server is not yet a reply applied by the
 * screen, which is why waits come in pairs. Fakes for the counters and the cell factory are
 * registered for the length of a test.
 */
#include "tests/features/classmoments/ClassMomentsFixture.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/CAppInfo.h"
#include "app/public/CAreaInfo.h"
#include "app/public/vqClassMomentCounters.h"
#include "app/public/vqShellServices.h"
#include "features/classmoments/header/CClassMomentsReminderNode.h"
#include "engine/core/CCLabelTTF.h"
#include "features/classmoments/header/vqClassMomentsClassList.h"
#include "features/classmoments/header/vqClassMomentsClassMenu.h"
#include "features/classmoments/publish/vqClassMomentsPublishEntry.h"
#include "features/classmoments/signin/vqClassMomentsSignIns.h"
#include "ui/widgets/popups/vqBottomButtonMenu.h"
#include "features/classmoments/vqClassMomentsTalentInfo.h"
#include "ui/widgets/CListView.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingDynaTexts.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>
#include <vector>

namespace {

// The texts of the labels under a node, in tree order.
std::string TextsUnder(cocos2d::CCNode* node) {
    std::string text;
    if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
        text += label->getString();
    // A node without children may have no array at all, so the pointer is tested before the loop.
    if (cocos2d::CCArray* children = node ? node->getChildren() : nullptr) {
        for (unsigned i = 0; i < children->count(); ++i)
            text += TextsUnder(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
    }
    return text;
}

using classmoments_test::ClassMomentsFixture;
using classmoments_test::SpaceCall;

// An empty result alone does not prove that an empty array was sent, so a caller expecting one
// also checks that the field exists.
std::vector<int> IntsOf(vqJson* v, const char* key) {
    std::vector<int> values;
    v->getIntVector(key, &values);
    return values;
}

// Adds nothing to the fixture; it gives these tests their suite name and the publish button tests
// a base.
class ClassMomentsScreen : public ClassMomentsFixture {};

// New posts by class, cleared kind by kind, and the app tile they raise.
class FakeCounters : public vqClassMomentCounters, public vqShellServices {
public:
    // create() hands out an autoreleased object, so without the retain the tile would vanish at
    // the end of a frame. The destructor gives the reference back.
    FakeCounters() : tile(CAppInfo::create()) { tile->retain(); }
    ~FakeCounters() override { tile->release(); }
    int GetClassCount(int classId) const override { return GetPhotoCount(classId) + GetGrowthCount(classId); }
    int GetPhotoCount(int classId) const override { return classId == 601 ? photos : 0; }
    int GetGrowthCount(int classId) const override { return classId == 601 ? growth : 0; }
    // The clears log kind and class in the order of the calls. Photos and growth also drop to 0,
    // so the class total falls and the tile can follow.
    void ClearPhotos(int classId) override {
        cleared.push_back("photos " + std::to_string(classId)), photos = 0;
    }
    void ClearVideos(int classId) override { cleared.push_back("videos " + std::to_string(classId)); }
    void ClearHonours(int classId) override { cleared.push_back("honours " + std::to_string(classId)); }
    void ClearGrowth(int classId) override {
        cleared.push_back("growth " + std::to_string(classId)), growth = 0;
    }
    // The tile belongs to this scene's app id alone; another id gets null.
    CAppInfo* FindAppInfo(int appId) override {
        return appId == vqClassMomentsScene::kAppId ? tile : nullptr;
    }
    vqClassMomentCounters* GetClassMomentCounters() override { return this; }

    int photos = 0;
    int growth = 0;
    std::vector<std::string> cleared;
    CAppInfo* tile;
};

TEST_F(ClassMomentsScreen, EnteringAKindClearsItsCounterForMembersAndTheTileFollows) {
    FakeCounters counters;
    // The object has two service bases, and the cast picks the one to register. It has to be in
    // place before the screen looks for its counters.
    vqtest::ScopedService<vqShellServices> shellRegistered{static_cast<vqShellServices&>(counters)};
    counters.photos = 3;
    counters.growth = 1;
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    // The tile says whether there is something new, not how much: 3 photos and 1 growth post give
    // 1. It stays 1 after the photos are cleared, because of the growth post, and falls to 0 when
    // that is cleared too.
    EXPECT_EQ(1, counters.tile->GetCount());
    screen->selectKind(1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(std::vector<std::string>{"photos 601"}, counters.cleared);
    EXPECT_EQ(1, counters.tile->GetCount());
    screen->selectKind(100);
    ASSERT_TRUE(settle());
    EXPECT_EQ((std::vector<std::string>{"photos 601", "growth 601"}), counters.cleared);
    EXPECT_EQ(0, counters.tile->GetCount());

    // New photos and an empty log, so a clear made during the visit would stand out.
    counters.photos = 2;
    counters.cleared.clear();
    vqClassMomentsScene* visitor = open(false, 602);
    ASSERT_TRUE(settle());
    ASSERT_FALSE(visitor->IsMember());
    visitor->selectKind(1);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(counters.cleared.empty());
}

TEST_F(ClassMomentsScreen, TheClassRequestMethodFollowsTheRoleAndTheRankingSwitch) {
    struct Case {
        int role;
        bool rankList;
        const char* method;
    };
    // Roles 1 and 2 use the "2" method while the ranking is off. With the ranking on, role 1
    // changes to the plain method, which role 3 uses even without it.
    const Case cases[] = {
        {1, false, "get_class_room_info2"},
        {2, false, "get_class_room_info2"},
        {1, true, "get_class_room_info"},
        {3, false, "get_class_room_info"},
    };
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    // The number of requests seen so far. A case has begun its own work once the server has more
    // than that.
    size_t sent = 0;
    for (const Case& c : cases) {
        // The session is started once, so role and switch are changed in place before each screen
        // opens.
        vqApp::GetLoginUserInfo()->m_nUserRole = c.role;
        session.rankListEnabled = c.rankList;
        open(true);
        ASSERT_TRUE(harness.stepUntil(
            [&] { return server.requestsTo(vqClassMomentsScene::kSpacePath).size() > sent; }));
        std::vector<SpaceCall> all = calls();
        sent = server.requestsTo(vqClassMomentsScene::kSpacePath).size();
        const SpaceCall* classCall = nullptr;
        // The list still holds the calls of earlier cases, so the loop keeps the last match. The
        // search at position 0 tests the beginning of the name and so finds both methods.
        for (const SpaceCall& call : all) {
            if (call.method.rfind("get_class_room_info", 0) == 0)
                classCall = &call;
        }
        ASSERT_NE(nullptr, classCall);
        EXPECT_EQ(c.method, classCall->method) << c.role << " " << c.rankList;
        EXPECT_EQ(601, classCall->v->getInt("v1", 0));
        ASSERT_TRUE(settle());
        // Read again after settling, as the feed's own requests have come in since; otherwise one
        // of them would pass for the next case's first.
        sent = server.requestsTo(vqClassMomentsScene::kSpacePath).size();
    }
}

TEST_F(ClassMomentsScreen, TheClassReplyFillsTheRecordAndTheFlagsAndAFailureKeepsTheScreen) {
    // The flags arrive as JSON text inside a string. Here that text is an object without entries,
    // so the screen has to fill in its own defaults.
    classReply = R"({"c":200,"v":{"class_id":601,"school_id":9,"all_value":88,"private_flag":"{}",
                     "current_level":{"exp_level":4,"level_name":"Oak"}}})";
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    vqClassMomentsScene* screen = open(false);
    ASSERT_TRUE(waitForCalls("get_class_room_info", 1));
    ASSERT_TRUE(settle());
    ASSERT_NE(nullptr, screen->GetClassRecord());
    EXPECT_EQ(88, screen->GetClassRecord()->totalValue);
    EXPECT_EQ("Oak", screen->GetClassRecord()->currentLevel.name);
    // The defaults differ from flag to flag: with no entry given, the art show is hidden while the
    // check-ins are shown.
    EXPECT_FALSE(screen->GetVisibility()->IsShowArt);
    EXPECT_TRUE(screen->GetVisibility()->IsShowDaka);

    // A refusal shows its message as the title of a box and leaves the earlier record, with its
    // value of 88, as it was.
    setClassReply(R"({"c":500,"msg":"The class is closed."})");
    screen->loadClassInfo();
    ASSERT_TRUE(waitForCalls("get_class_room_info", 2));
    ASSERT_TRUE(settle());
    EXPECT_EQ(88, screen->GetClassRecord()->totalValue);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("The class is closed.", dialogs.boxes.back().title);

    // Success without a "v" part carries no record, so it must not wipe the one already there.
    setClassReply(R"({"c":200})");
    screen->loadClassInfo();
    ASSERT_TRUE(waitForCalls("get_class_room_info", 3));
    ASSERT_TRUE(settle());
    EXPECT_EQ(88, screen->GetClassRecord()->totalValue);
}

TEST_F(ClassMomentsScreen, WithoutAClassTheNoClassPanelShowsAndNothingIsAsked) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    // Id 0 asks for the user's own class, and this pupil has none to fall back on.
    open(false, 0);
    harness.step(5);
    // The space is part of the control's name; without it the look-up would not match.
    EXPECT_TRUE(named("Panel_ no")->isVisible());
    EXPECT_TRUE(server.requestsTo(vqClassMomentsScene::kSpacePath).empty());
    // The parameter is the number 1 stored as a pointer, not an address, so it can be compared but
    // not followed.
    EXPECT_EQ(reinterpret_cast<void*>(1), GetGlobalParam("Manual_Reset_AppReminder"));
}

TEST_F(ClassMomentsScreen, VisitorsSeeWhatTheClassAllowsMembersAndManagersEverything) {
    struct Case {
        const char* flags;
        bool member;
        bool admin;
        int kind;
        bool visible;
    };
    // An object without entries hides kind 4 from a visitor, while the same flags leave it open to
    // a member and to a manager. For the other kinds the matching flag decides, for example
    // IsShowVideo for kind 8. The quotes carry backslashes because the text is pasted into a JSON
    // string.
    const Case cases[] = {
        {"", false, false, 4, true},
        {"{}", false, false, 4, false},
        {"{}", true, false, 4, true},
        {"{}", false, true, 4, true},
        {R"({\"IsShowVideo\":false,\"IsShowDaka\":true})", false, false, 8, false},
        {R"({\"IsShowVideo\":true})", false, false, 8, true},
        {R"({\"IsShowPhoto\":true})", false, false, 1, true},
    };
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    for (const Case& c : cases) {
        setClassReply(std::string(R"({"c":200,"v":{"class_id":601,"private_flag":")") + c.flags + "\"}}");
        // The session outlives the loop, so a right given for one case has to be taken away again
        // for the next.
        if (c.admin)
            session.areaPowers.insert(vqClassMomentsScene::kAppId);
        else
            session.areaPowers.clear();
        vqClassMomentsScene* screen = open(c.member);
        ASSERT_TRUE(harness.stepUntil([&] { return screen->GetVisibility() != nullptr; })) << c.flags;
        screen->selectKind(c.kind);
        ASSERT_TRUE(settle());
        EXPECT_EQ(c.visible, screen->IsKindVisible(c.kind)) << c.flags << " " << c.member << c.admin;
        CLCBase* empty = emptyPanel(screen);
        // The picture of the empty panel must appear exactly when the kind is hidden. A visible
        // kind may have no panel at all, so the null test comes first.
        EXPECT_EQ(!c.visible, empty != nullptr && shown(empty, "Image_9")) << c.flags << " " << c.kind;
    }
}

TEST_F(ClassMomentsScreen, TabsMarkTheSelectedOneAndThePhotoTabTogglesItsFilterTitle) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    // Looks the label up at each call, so the test reads the tab as it is now.
    auto red = [&](int kind) { return dynamic_cast<CLCText*>(screen->GetTab(kind)->FindByName("Label_r")); };
    ASSERT_NE(nullptr, screen->GetTab(0));
    EXPECT_TRUE(red(0)->isVisible());
    EXPECT_FALSE(red(1)->isVisible());
    click(screen->GetTab(1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(1, screen->GetKind());
    EXPECT_TRUE(red(1)->isVisible());
    EXPECT_FALSE(red(0)->isVisible());
    EXPECT_EQ(254, red(1)->textColor.r);
    // A tap on the photo tab while it is selected turns the filter bar on or off and does not
    // choose the kind again. The title follows: "up" with the bar shown, "down" without.
    click(screen->GetTab(1));
    EXPECT_TRUE(screen->IsFilterBarShown());
    EXPECT_EQ("Photos up", red(1)->text);
    click(screen->GetTab(1));
    EXPECT_FALSE(screen->IsFilterBarShown());
    EXPECT_EQ("Photos down", red(1)->text);
}

// While the photo tab's filter bar shows, the feed ends under it, so the first post is not behind the bar;
// hidden again, or on another tab, the feed takes its whole height back.
TEST_F(ClassMomentsScreen, TheShownFilterBarStandsAboveTheFeedNotOverIt) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    CLCListView* feed = dynamic_cast<CLCListView*>(screen->FindControl("ListView_5"));
    CLCBase* bar = CLCBase::AsControl(screen->FindControl("Panel_filter"));
    ASSERT_TRUE(feed && bar);
    // Measured before the bar has been shown, as the height the feed must get back.
    const float full = feed->GetViewSize().height;
    // World y grows upwards, so the point at the view's full height is its top edge.
    auto feedTop = [&] { return feed->convertToWorldSpace(cocos2d::CCPoint(0, feed->GetViewSize().height)).y; };
    click(screen->GetTab(1));
    ASSERT_TRUE(settle());
    // The second tap shows the bar; the first one only chose the tab.
    click(screen->GetTab(1));
    ASSERT_TRUE(screen->IsFilterBarShown());
    // The zero point of the bar is its lower left corner, so the feed's top may reach the bar's
    // bottom but not pass it. Half a unit allows for rounding.
    EXPECT_LE(feedTop(), bar->convertToWorldSpace(cocos2d::CCPointZero).y + 0.5f);
    EXPECT_LT(feed->GetViewSize().height, full);
    // Checks the content as well as the frame: a list could shrink and still leave its first row
    // scrolled behind the bar.
    if (cocos2d::CCNode* first = feed->listView->GetNodeAt(0)) {
        const float firstTop = first->convertToWorldSpace(cocos2d::CCPoint(0, first->getContentSize().height)).y;
        EXPECT_LE(firstTop, feedTop() + 0.5f) << "the first row starts in view, below the bar";
    }
    click(screen->GetTab(1));
    ASSERT_FALSE(screen->IsFilterBarShown());
    EXPECT_FLOAT_EQ(feed->GetViewSize().height, full);
    // The bar is brought back first, so that leaving the tab is what has to hide it and restore
    // the height.
    click(screen->GetTab(1));
    ASSERT_TRUE(screen->IsFilterBarShown());
    click(screen->GetTab(0));
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(feed->GetViewSize().height, full) << "no bar on the other tabs";
}

TEST_F(ClassMomentsScreen, FeedRequestsCarryTheirFields) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    // The three form-posted kinds get successful replies without records, since this test looks at
    // what is asked and not at the rows.
    server.on("POST", vqClassMomentsScene::kCheckInPath,
              vqtest::CannedReply{200, "application/json", R"({"result":0,"data":[]})"});
    server.on("POST", vqClassMomentsScene::kTalentPath,
              vqtest::CannedReply{200, "application/json", R"({"result":0,"data":{"list":[]}})"});
    server.on("POST", vqClassMomentsScene::kActivityPath,
              vqtest::CannedReply{200, "application/json", R"({"result":0,"data":[]})"});
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());

    screen->SetDateRange(1798646400, 1798711200);
    screen->SetMineOnly(true);
    // An option list without entries is a valid choice: v2 must then be sent as an empty array and
    // not be left out.
    const std::vector<int> none;
    screen->SetPhotoOptions(&none);
    screen->selectKind(1);
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 1));
    const std::vector<classmoments_test::SpaceCall> photosCalls = calls("get_content_list_by_categorys");
    vqJson* photos = photosCalls.back().v.get();
    EXPECT_EQ(601, photos->getInt("v1", 0));
    EXPECT_EQ(std::string(vqClassFeed::FormatRequestDate(1798646400)), photos->getString("v5", ""));
    EXPECT_EQ(std::string(vqClassFeed::FormatRequestDate(1798711200)), photos->getString("v6", ""));
    // "Mine only" is sent as the user's own id; 1001 is the teacher of this session.
    EXPECT_EQ(1001, photos->getInt("v7", 0));
    ASSERT_NE(nullptr, photos->getArray("v2"));
    EXPECT_TRUE(IntsOf(photos, "v2").empty());
    // The first page starts from 0 and asks for 5 posts. The fallback of -1 tells a 0 that was
    // sent from an absent field.
    EXPECT_EQ(0, photos->getInt("v3", -1));
    EXPECT_EQ(5, photos->getInt("v4", 0));
    ASSERT_TRUE(settle());

    // Set before the tab is entered, and entering resets it: the request below carries 100 and no
    // trace of label 7.
    screen->SetGrowthLabel(7);
    screen->selectKind(100);
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 2));
    const std::vector<classmoments_test::SpaceCall> growthCalls = calls("get_content_list_by_categorys");
    vqJson* growth = growthCalls.back().v.get();
    // The growth tab starts from all labels.
    EXPECT_EQ(std::vector<int>{100}, IntsOf(growth, "v2"));
    // The dates chosen for the photos are not carried over to the growth tab.
    EXPECT_EQ(nullptr, growth->findNode("v5", false));
    ASSERT_TRUE(settle());

    screen->selectKind(8);
    ASSERT_TRUE(
        harness.stepUntil([&] { return !server.requestsTo(vqClassMomentsScene::kCheckInPath).empty(); }));
    vqtest::RecordedRequest checkIns = server.requestsTo(vqClassMomentsScene::kCheckInPath).back();
    EXPECT_EQ("getdakalist", checkIns.formValue("method"));
    vqJson data;
    // Check-ins pack their fields as JSON into the single form field "data", so it is parsed
    // before they are read.
    ASSERT_TRUE(data.parse(checkIns.formValue("data").c_str()));
    EXPECT_EQ(601, data.getInt("cls_id", 0));
    EXPECT_EQ(0, data.getInt("offset", -1));
    ASSERT_TRUE(settle());

    // The form-posted kinds: their path and the fields they must carry.
    struct FormKind {
        int kind;
        const char* path;
        std::vector<std::pair<const char*, const char*>> fields;
    };
    // These two kinds count pages from 1, whereas the check-ins above start at offset 0. They also
    // name the page field differently.
    const FormKind formKinds[] = {
        {4, vqClassMomentsScene::kTalentPath, {{"class_id", "601"}, {"page_size", "5"}, {"page_index", "1"}}},
        {5, vqClassMomentsScene::kActivityPath, {{"class_id", "601"}, {"page", "1"}, {"page_size", "5"}}},
    };
    for (const FormKind& k : formKinds) {
        screen->selectKind(k.kind);
        ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(k.path).empty(); })) << k.kind;
        const vqtest::RecordedRequest sent = server.requestsTo(k.path).back();
        for (const auto& [field, value] : k.fields)
            EXPECT_EQ(value, sent.formValue(field)) << k.kind << " " << field;
        ASSERT_TRUE(settle());
    }
    // Compared with no fixed value, because the version depends on the build; it just has to be
    // sent.
    EXPECT_FALSE(
        server.requestsTo(vqClassMomentsScene::kActivityPath).back().formValue("client_version").empty());
}

TEST_F(ClassMomentsScreen, PagesOfFiveKeepPagingOnAndAShortPageEndsIt) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    screen->selectKind(1);
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(5u, cells(screen).size());
    // The spinner at the bottom means that more may follow. A full page of 5 keeps it there.
    EXPECT_NE(nullptr, listOf(screen)->GetBottomSpinner());

    ASSERT_TRUE(screen->showNextPage());
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 2));
    // The next page is asked for by the id of the last row shown: the first page holds 100 to 96,
    // so v3 is 96.
    EXPECT_EQ(96, calls("get_content_list_by_categorys").back().v->getInt("v3", 0));
    ASSERT_TRUE(harness.stepUntil([&] { return cells(screen).size() == 10; }));

    ASSERT_TRUE(screen->showNextPage());
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 3));
    // 2 posts: the end of the feed.
    ASSERT_TRUE(harness.stepUntil([&] { return cells(screen).size() == 12; }));
    EXPECT_FALSE(screen->IsRequestPending());
    EXPECT_EQ(nullptr, listOf(screen)->GetBottomSpinner());
    // After the end a request for more is refused, and nothing is sent.
    EXPECT_FALSE(screen->showNextPage());
    std::vector<int> rows;
    for (vqClassMomentsCell* cell : cells(screen))
        rows.push_back(cell->GetRowId());
    // Pages of 5, 5 and 2 make 12 rows, from 100 down to 89, with none repeated or left out at the
    // joins.
    EXPECT_EQ(100, rows.front());
    EXPECT_EQ(89, rows.back());
}

TEST_F(ClassMomentsScreen, AnEmptyFirstPageShowsTheEmptyPanelALaterOneOnlyEndsPaging) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    // Posts come back only for v3 of 0, the first page, so the later page is the empty one.
    methods["get_content_list_by_categorys"] = [this](vqJson& v) {
        return v.getInt("v3", 0) == 0 ? pageOf(v) : std::string();
    };
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    screen->selectKind(1);
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 1));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screen->showNextPage());
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 2));
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsRequestPending(); }));
    // Two more frames, in which a wrong empty panel or waiting box would turn up.
    harness.steps(2);
    EXPECT_EQ(5u, cells(screen).size());
    EXPECT_EQ(nullptr, emptyPanel(screen));
    EXPECT_EQ(nullptr, listOf(screen)->GetBottomSpinner());
    EXPECT_FALSE(dialogs.waitingShown);

    // From now on the first page is empty too. A reload then has to clear the five rows and put up
    // the panel.
    setMethod("get_content_list_by_categorys", [](vqJson&) { return std::string(); });
    screen->reloadFeed();
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 3));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(cells(screen).empty());
    ASSERT_NE(nullptr, emptyPanel(screen));
    // The panel holds several texts; for a kind that is allowed but has no posts, this one shows
    // and "Label_shezi" stays hidden.
    EXPECT_TRUE(shown(emptyPanel(screen), "Label_qita"));
    EXPECT_FALSE(shown(emptyPanel(screen), "Label_shezi"));
}

TEST_F(ClassMomentsScreen, AReloadSupersedesAPageInFlightAndAFailedReloadKeepsTheItems) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    screen->selectKind(1);
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 1));
    ASSERT_TRUE(settle());
    // Holds back the reply to the next request until server.release(), which leaves the second
    // page on its way.
    holdNext = true;
    ASSERT_TRUE(screen->showNextPage());
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 2));
    // A second next page while one is on its way is refused without a word.
    EXPECT_FALSE(screen->showNextPage());
    EXPECT_TRUE(dialogs.boxTexts().empty());
    // Three posts counting down from 50, so rows of the reload can't be mistaken for those of the
    // first feed, which begin at 100.
    setFeed(Posts(3, 50));
    screen->onFeedListEvent(CListView::kShowPrev);
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 3));
    ASSERT_TRUE(harness.stepUntil([&] { return cells(screen).size() == 3; }));
    // The old page is let through after the reload has filled the list. The ten steps give it the
    // chance to add rows, and the ids below show that it did not.
    server.release();
    harness.step(10);
    std::vector<int> rows;
    for (vqClassMomentsCell* cell : cells(screen))
        rows.push_back(cell->GetRowId());
    EXPECT_EQ((std::vector<int>{50, 49, 48}), rows);

    // A reply that can't be parsed ends the request but leaves the three rows, so a failed reload
    // costs the user nothing.
    setMethod("get_content_list_by_categorys", [](vqJson&) { return std::string("not json"); });
    screen->onFeedListEvent(CListView::kShowPrev);
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 4));
    ASSERT_TRUE(settle());
    EXPECT_EQ(3u, cells(screen).size());
    EXPECT_FALSE(screen->IsRequestPending());
}

TEST_F(ClassMomentsScreen, ACheckInPageThatRepeatsRecordsMovesTheOffsetOnly) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    // The second page repeats 6 and 5, as happens when new records push older ones down. Of its
    // five records three are new, so 5 + 3 gives 8 cached, and the last page makes 9.
    std::vector<std::string> pages = {
        R"({"result":0,"data":[{"id":9},{"id":8},{"id":7},{"id":6},{"id":5}]})",
        R"({"result":0,"data":[{"id":6},{"id":5},{"id":4},{"id":3},{"id":2}]})",
        R"({"result":0,"data":[{"id":1}]})",
    };
    // The handler may run on a thread of the server, so the page counter is guarded.
    std::mutex pageMutex;
    size_t next = 0;
    server.on("POST", vqClassMomentsScene::kCheckInPath, [&](const vqtest::RecordedRequest&) {
        std::lock_guard<std::mutex> lock(pageMutex);
        vqtest::CannedReply reply;
        // Moves on by one page per request and stays on the last one, so an extra request doesn't
        // read past the end.
        reply.body = pages[std::min(next++, pages.size() - 1)];
        return reply;
    });
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    screen->selectKind(8);
    ASSERT_TRUE(
        harness.stepUntil([&] { return server.requestsTo(vqClassMomentsScene::kCheckInPath).size() == 1; }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screen->showNextPage());
    ASSERT_TRUE(
        harness.stepUntil([&] { return server.requestsTo(vqClassMomentsScene::kCheckInPath).size() == 2; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(8, screen->GetCachedCount());
    ASSERT_TRUE(screen->showNextPage());
    ASSERT_TRUE(
        harness.stepUntil([&] { return server.requestsTo(vqClassMomentsScene::kCheckInPath).size() == 3; }));
    vqJson data;
    ASSERT_TRUE(
        data.parse(server.requestsTo(vqClassMomentsScene::kCheckInPath).back().formValue("data").c_str()));
    // The offset follows the pages read and not the records kept: after two pages it is 2,
    // although 8 records are cached.
    EXPECT_EQ(2, data.getInt("offset", 0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(9, screen->GetCachedCount());
}

TEST_F(ClassMomentsScreen, APublishRefreshAsksForTheClassAndRebuildsTheCurrentKind) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    screen->selectKind(1);
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 1));
    ASSERT_TRUE(settle());
    // Taken as a starting point, so the test doesn't depend on how often the class was asked for
    // while opening.
    const size_t classCalls = calls("get_class_room_info").size();
    // A teacher picks a photo type and pictures: the photo publisher opens with the refresh flag.
    click(screen->GetPublishButton());
    screen->GetPublishEntry()->OnPhotoTypeChosen(201);
    screen->GetPublishEntry()->OnPanelChoice(vqClassMomentsPublishEntry::kPicturesOfType);
    // The parameter is the address of a byte that the feed reads later. Setting it to 1 is what
    // the publisher does after a post.
    auto* flag = static_cast<char*>(GetGlobalParam("ForceUpdate"));
    ASSERT_NE(nullptr, flag);
    *flag = 1;
    // Lets the publisher become the running scene, so popScene takes that one away and brings the
    // feed back.
    harness.step(2);
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(waitForCalls("get_class_room_info", classCalls + 1));
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 2));
    // The feed starts over from 0 instead of going on behind its last row, so a new post can
    // appear on top.
    EXPECT_EQ(0, calls("get_content_list_by_categorys").back().v->getInt("v3", -1));
}

TEST_F(ClassMomentsScreen, OpenedWithoutAClassItShowsTheUsersOwnClass) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    // Opened with id 0 and without the member flag; the screen has to find class 601 and the
    // membership in the session by itself.
    vqClassMomentsScene* screen = open(false, 0);
    ASSERT_TRUE(waitForCalls("get_class_room_info2", 1));
    EXPECT_EQ(601, screen->GetClassId());
    EXPECT_TRUE(screen->IsMember());
    EXPECT_EQ(601, calls("get_class_room_info2").back().v->getInt("v1", 0));
}

TEST_F(ClassMomentsScreen, AManagerWithoutClassesGetsTheRankingAtTheRangeOfHisPower) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    // Each area points to the one above it. The range is worked out by following that chain
    // upwards from the area of the right.
    CAreaInfo* province = session.addArea(440000, 1, "Province");
    CAreaInfo* city = session.addArea(440100, 2, "City", province);
    session.addArea(440106, 3, "County", city);
    struct Case {
        int area;
        int province, city, county, level;
    };
    // The area itself and those above it are filled in, the levels below stay 0. The right for
    // 440100 gives province 440000, city 440100, county 0 and level 3; a province has level 4 and
    // a county 2.
    const Case cases[] = {
        {440000, 440000, 0, 0, 4},
        {440100, 440000, 440100, 0, 3},
        {440106, 440000, 440100, 440106, 2},
    };
    for (const Case& c : cases) {
        session.powers[vqClassMomentsScene::kAppId] = {{c.area}, {}};
        std::unique_ptr<vqClassRankingRange> range = vqClassMomentsScene::RankingRangeFor();
        ASSERT_NE(nullptr, range) << c.area;
        EXPECT_EQ(c.province, range->province) << c.area;
        EXPECT_EQ(c.city, range->city) << c.area;
        EXPECT_EQ(c.county, range->county) << c.area;
        EXPECT_EQ(c.level, range->level) << c.area;
    }
    // With a class zone of his own the feed opens.
    session.addZone(601, 201);
    // Null means that no ranking is to be opened, and the right of the last case is still in place
    // here. So the user's own class outweighs it.
    EXPECT_EQ(nullptr, vqClassMomentsScene::RankingRangeFor());
}

TEST_F(ClassMomentsScreen, AParentOfAPupilInTheClassIsAMemberOthersAreNot) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3001)));
    // Asked before the child is known, so the later yes can only come from the child's class.
    EXPECT_FALSE(vqClassMomentsScene::IsMemberOf(601));
    CFriendUserInfo* child = session.addFriend(2001, 201);
    // A parent has no class of their own here; membership comes from a related user whose class id
    // matches.
    child->m_nClassId = 601;
    EXPECT_TRUE(vqClassMomentsScene::IsMemberOf(601));
    EXPECT_FALSE(vqClassMomentsScene::IsMemberOf(602));
}

TEST_F(ClassMomentsScreen, ATeacherOpensOnTheClassHeLeadsAndSwitchesThroughTheTitleMenu) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    // The bit 0x20 marks the class the user leads. It was added second, so its coming first is due
    // to the role and not to the order.
    session.addZone(602, 201)->m_nEduRole = 0x20;
    vqClassMomentsScene* screen = open(true, 0);
    ASSERT_TRUE(waitForCalls("get_class_room_info", 1));
    EXPECT_EQ(602, screen->GetClassId()) << "the class he is head teacher of comes first";
    EXPECT_EQ(602, screen->GetHeader().title()->groupId);
    // The settings button belongs to the head teacher's class; after the switch below it is gone.
    EXPECT_TRUE(named("Button_shezhi")->isVisible());
    ASSERT_TRUE(settle());

    tap("Button_top_z");
    vqClassMomentsClassMenu* menu = screen->GetClassMenu();
    ASSERT_TRUE(menu->isOpen());
    ASSERT_EQ(1, menu->list()->GetCellCount()) << "only the other class";
    // The menu needs time to open before the row's place on screen is read, or the tap would miss
    // it.
    harness.advance(0.5f);
    cocos2d::CCNode* row = menu->list()->GetNodeAt(0);
    ASSERT_NE(nullptr, row);
    // The tap goes to a point of the window, so the middle of the row is converted to world
    // coordinates.
    harness.tap(row->convertToWorldSpace(
        cocos2d::CCPoint(row->getContentSize().width / 2, row->getContentSize().height / 2)));
    ASSERT_TRUE(waitForCalls("get_class_room_info", 2));
    EXPECT_EQ(601, calls("get_class_room_info").back().v->getInt("v1", 0));
    EXPECT_EQ(601, screen->GetClassId());
    // A switch goes back to the sign-ins, the kind the feed opens on, whatever was shown before.
    EXPECT_EQ(vqClassFeed::kSignIns, screen->GetKind());
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(named("Button_shezhi")->isVisible()) << "not his own class";
    // The cloud moves into the place of the hidden button, so no gap is left in the header.
    EXPECT_FLOAT_EQ(named("cloud")->getPositionX(), named("Button_shezhi")->getPositionX());
    ASSERT_TRUE(settle());
}

// A class of the menu whose name is not known yet is titled by the name look-up, and its row takes the name
// that arrives while the menu is open; a class with a name of its own shows it at once.
TEST_F(ClassMomentsScreen, TheClassMenusTitlesFollowANameThatArrivesWhileItIsOpen) {
    // Set up before the session, so the look-ups made while the screen is built are recorded as
    // well.
    vqtest::RecordingDynaTexts texts;
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    session.addZone(602, 201)->m_nEduRole = 0x20;
    session.addZone(603, 201)->m_strZoneName = "Class Three";
    vqClassMomentsScene* screen = open(true, 0);
    ASSERT_TRUE(waitForCalls("get_class_room_info", 1));
    ASSERT_TRUE(settle());
    tap("Button_top_z");
    vqClassMomentsClassMenu* menu = screen->GetClassMenu();
    ASSERT_TRUE(menu->isOpen());
    // Three classes less the one on screen. 601 comes first and has no name yet, 603 follows with
    // a name of its own.
    ASSERT_EQ(2, menu->list()->GetCellCount());
    EXPECT_EQ("Class Three", TextsUnder(menu->list()->GetNodeAt(1)));
    // Stands for the name service answering late; the key is the one under which the title of
    // class 601 was asked for.
    texts.Deliver("#(G601)", "Class One");
    EXPECT_EQ("Class One", TextsUnder(menu->list()->GetNodeAt(0)));
    // Closed, the menu's titles are let go of.
    menu->close();
    // A title still bound after the close would be written to when its name arrives, although its
    // row is gone.
    EXPECT_TRUE(texts.bound.empty());
    ASSERT_TRUE(settle());
}

// Four graduated classes sit behind the menu's last row: it opens a bottom pop-up of them by name, and a
// class chosen there is shown, even though only one class of his own is left in the menu.
TEST_F(ClassMomentsScreen, GraduatedClassesOpenInTheClassPickerAndAPickedOneIsShown) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    const char* names[] = {"Class of 2020", "Class of 2021", "Class of 2022", "Class of 2023"};
    // The form value is what makes a class a graduated one. The ids run from 701 to 704 in the
    // order of the names.
    for (int i = 0; i < 4; ++i)
        session.addZone(701 + i, vqClassMomentsClassList::kGraduatedForm)->m_strZoneName = names[i];
    vqClassMomentsScene* screen = open(true, 0);
    ASSERT_TRUE(waitForCalls("get_class_room_info", 1));
    ASSERT_EQ(601, screen->GetClassId());
    ASSERT_TRUE(settle());

    tap("Button_top_z");
    vqClassMomentsClassMenu* menu = screen->GetClassMenu();
    ASSERT_TRUE(menu->isOpen());
    // The class on screen is not listed and the four graduated ones share a row, so a single row
    // is left.
    ASSERT_EQ(1, menu->list()->GetCellCount()) << "the graduated classes' row only";
    harness.advance(0.5f);
    cocos2d::CCNode* row = menu->list()->GetNodeAt(0);
    harness.tap(row->convertToWorldSpace(
        cocos2d::CCPoint(row->getContentSize().width / 2, row->getContentSize().height / 2)));
    CBottomListView* picker = screen->GetClassPicker()->GetMenu();
    ASSERT_NE(nullptr, picker);
    EXPECT_FALSE(menu->isOpen());
    // The pop-up keeps its choices in one button with several nodes, each of which carries the
    // class id as its value.
    auto* classes = dynamic_cast<CLCMultiNodeButton*>(picker->items->objectAtIndex(0));
    ASSERT_NE(nullptr, classes);
    ASSERT_EQ(4, classes->GetItemCount());
    std::vector<std::string> shown;
    for (int i = 0; i < classes->GetItemCount(); ++i) {
        EXPECT_EQ(701 + i, classes->GetItemValue(i));
        shown.push_back(TextsUnder(classes->GetItem(i)));
    }
    EXPECT_EQ(std::vector<std::string>(std::begin(names), std::end(names)), shown);

    // Lets the pop-up come up before the position of its third entry is read.
    harness.advance(0.5f);
    cocos2d::CCNode* third = classes->GetItem(2);
    harness.tap(third->convertToWorldSpace(
        cocos2d::CCPoint(third->getContentSize().width / 2, third->getContentSize().height / 2)));
    ASSERT_TRUE(waitForCalls("get_class_room_info", 2));
    // Index 2 stands for 701 + 2, the class 703.
    EXPECT_EQ(703, calls("get_class_room_info").back().v->getInt("v1", 0));
    EXPECT_EQ(703, screen->GetClassId());
    EXPECT_EQ(vqClassMomentsClassEntry::kTaught, screen->GetRoleKind());
    EXPECT_EQ(nullptr, screen->GetClassPicker()->GetMenu());
    ASSERT_TRUE(settle());
}

// A switch drops the previous class's record and flags: until the new class's record is in, settings open
// nothing (they would save one class's flags under another's id), and a late reply of the previous class
// changes nothing.
TEST_F(ClassMomentsScreen, ASwitchDropsThePreviousClassesRecordAndItsLateReply) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    session.addZone(602, 201)->m_nEduRole = 0x20;
    // Class 602 allows photos and 601 does not say so. IsShowPhoto therefore tells whose flags the
    // screen is using.
    setMethod("get_class_room_info", [](vqJson& v) {
        return v.getInt("v1", 0) == 602
                   ? std::string(R"({"c":200,"v":{"class_id":602,"school_id":9,)"
                                 R"("private_flag":"{\"IsShowPhoto\":true}"}})")
                   : std::string(R"({"c":200,"v":{"class_id":601,"school_id":9,"private_flag":""}})");
    });
    vqClassMomentsScene* screen = open(true, 0);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetClassRecord() != nullptr; }));
    ASSERT_TRUE(settle());
    ASSERT_EQ(602, screen->GetClassId());
    ASSERT_TRUE(screen->GetVisibility()->IsShowPhoto);

    // Holds back replies for 602 alone, so the one for 601 can overtake the refresh that is still
    // on its way.
    holdClass = 602;
    screen->refreshClassInfo();
    ASSERT_TRUE(waitForCalls("get_class_room_info", 2));
    // Switches while the refresh of 602 is open. The record must be gone at once and not just when
    // the next one arrives.
    screen->switchClass({601, vqClassMomentsClassEntry::kTaught});
    EXPECT_EQ(nullptr, screen->GetClassRecord());
    EXPECT_FALSE(screen->GetVisibility()->IsShowPhoto) << "the defaults, not 602's flags";
    // The running scene serves as the reference: opening the settings would put another one in its
    // place.
    cocos2d::CCScene* feed = harness.director().getRunningScene();
    screen->onSettingsTapped();
    harness.step();
    EXPECT_EQ(feed, harness.director().getRunningScene()) << "no settings without the class's record";

    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetClassRecord() != nullptr; }));
    ASSERT_TRUE(settle());
    // The late reply arrives after the record of 601 is in, the moment at which it could overwrite
    // it.
    server.release();
    harness.step(10);
    EXPECT_EQ(601, screen->GetClassId());
    EXPECT_EQ(601, screen->GetClassRecord()->classId) << "602's late reply is dropped";
    EXPECT_FALSE(screen->GetVisibility()->IsShowPhoto);
    screen->onSettingsTapped();
    harness.step();
    EXPECT_NE(feed, harness.director().getRunningScene()) << "the settings of 601 once its record is in";
}

TEST_F(ClassMomentsScreen, TheClassReplyFillsTheHeaderAndAVisitorsSingleClassHasNoMenu) {
    // Level 2 begins at 100 and the next at 200. With a value of 150 the bar stands at (150 - 100)
    // / (200 - 100), which is 50 per cent.
    setClassReply(R"({"c":200,"v":{"class_id":601,"area_id":440106,"school_id":9,"private_flag":"","idx":7,)"
                  R"("all_value":150,"current_level":{"exp_level":2,"exp_value":100,"level_name":"Sprout"},)"
                  R"("next_level":{"exp_level":3,"exp_value":200}}})");
    // The teacher belongs to 602 and opens 601, so the screen shows a class he only visits.
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(602)));
    vqClassMomentsScene* screen = open(false, 601);
    ASSERT_TRUE(waitForCalls("get_class_room_info", 1));
    ASSERT_TRUE(settle());
    const vqClassMomentsHeader& header = screen->GetHeader();
    EXPECT_EQ("7", header.rankText()->text);
    EXPECT_NE(std::string::npos, header.levelText()->text.find("Sprout")) << header.levelText()->text;
    EXPECT_EQ(50, header.bar()->GetPercent());
    tap("Button_top_z");
    EXPECT_FALSE(screen->GetClassMenu()->isOpen()) << "a visitor's one class has no menu";
}

TEST_F(ClassMomentsScreen, MembersSeeUnreadDotsOnThePhotoAndGrowthTabsThatFollowTheCountsAndTheClass) {
    FakeCounters counters;
    vqtest::ScopedService<vqShellServices> shellRegistered{static_cast<vqShellServices&>(counters)};
    counters.photos = 2;
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    // A second class of his own, so the switch below keeps him a member and the dots stay.
    session.addZone(602, 201);
    vqClassMomentsScene* screen = open(true, 0);
    ASSERT_TRUE(settle());
    const auto& dots = screen->GetUnreadDots();
    // The order is fixed: the first dot belongs to the photo tab, the second to the growth tab.
    ASSERT_EQ(2u, dots.size());
    EXPECT_EQ(2, dots[0]->GetCount()) << "photos of 601";
    EXPECT_EQ(0, dots[1]->GetCount()) << "no growth posts";
    counters.growth = 4;
    // One frame is enough and nobody tells the screen about the change, so the dots must read the
    // counters themselves.
    harness.step();
    EXPECT_EQ(4, dots[1]->GetCount());
    screen->switchClass({602, vqClassMomentsClassEntry::kTaught});
    ASSERT_TRUE(settle());
    EXPECT_EQ(0, dots[0]->GetCount()) << "602 has none";

    // A visitor gets no dots at all, not dots that stand at 0.
    vqClassMomentsScene* visitor = open(false, 700);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(visitor->GetUnreadDots().empty());
}

TEST_F(ClassMomentsScreen, AVisitorsClassIsToldByItsAreaAndSchool) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(602),
                                  R"({"RscStrings":{"classspace_class_allname":"In "}})"));
    CAreaInfo* province = session.addArea(440000, 1, "Province");
    CAreaInfo* city = session.addArea(440100, 2, "City", province);
    session.addArea(440106, 3, "County", city);
    struct Case {
        int province, city, area;
        const char* areaName;
    };
    // The narrowest area known gives the name: the county before the city, the city before the
    // province. A 0 means that this level is not known.
    const Case cases[] = {
        {440000, 440100, 440106, "County"}, {440000, 440100, 0, "City"}, {440000, 0, 0, "Province"}};
    for (const Case& c : cases) {
        vqClassRoomInfo record;
        record.province = c.province;
        record.city = c.city;
        record.area = c.area;
        const std::string text = vqClassMomentsScene::ClassFullName(record, "Hill School");
        EXPECT_EQ(0u, text.find("In ")) << text;
        EXPECT_NE(std::string::npos, text.find(c.areaName)) << text;
        // The school has to be the last part: "Hill School" has 11 characters, so it must begin 11
        // before the end.
        EXPECT_EQ(text.size() - std::string("Hill School").size(), text.rfind("Hill School")) << text;
    }
    // 400 characters of school name are cut to 255, which leaves room for the final zero in a
    // buffer of 256.
    EXPECT_EQ(255u, vqClassMomentsScene::ClassFullName({}, std::string(400, 'x')).size())
        << "cut to its buffer";
}

// The art-show, campaign and check-in cells of a later part, recorded.
class RecordedKindCells {
public:
    RecordedKindCells() {
        // The factory is shared by the whole program and the function captures this object. The
        // destructor therefore has to take it out again, or a later test would call into a dead
        // object.
        vqClassMomentsFactories::Get().kindCell = [this](const vqClassMomentsKindCellArgs& args) {
            made.push_back({args.cell.content->name, args.cellKind});
            // An empty node is enough to make a row, so the list can still be counted.
            return cocos2d::CCNode::create();
        };
    }
    ~RecordedKindCells() { vqClassMomentsFactories::Get().kindCell = nullptr; }
    std::vector<std::pair<std::string, int>> made;
};

TEST_F(ClassMomentsScreen, CheckInsGetTheirTemplateAndARecordWithoutContentStaysCachedWithoutACell) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    RecordedKindCells kindCells;
    server.on("POST", vqClassMomentsScene::kCheckInPath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply reply;
        // Four records and three cells: 9 has an image, 7 a type of its own, and 6 a sound, which
        // gets the other template. Record 8 has neither content nor type, so it makes no row.
        reply.body = R"({"result":0,"data":[
            {"id":9,"vquser_id":2002,"basicinfo":{"content":[{"type":"edit"},{"type":"image"}]}},
            {"id":8,"vquser_id":2003},
            {"id":7,"vquser_id":2004,"stype":10},
            {"id":6,"vquser_id":2005,"basicinfo":{"content":[{"type":"audio"}]}}]})";
        return reply;
    });
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    screen->selectKind(vqClassFeed::kCheckIns);
    ASSERT_TRUE(harness.stepUntil([&] { return kindCells.made.size() == 3; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{
                  {"Panel_huodong", 2}, {"Panel_huodong", 2}, {"Panel_sp", 3}}),
              kindCells.made);
    // All four stay in the cache and three have a row, so row numbers and cache positions differ
    // from record 8 on.
    EXPECT_EQ(4, screen->GetCachedCount());
    EXPECT_EQ(3, listOf(screen)->GetCellCount());
}

TEST_F(ClassMomentsScreen, TalentWorksBecomeArtShowItemsAndARepeatedWorkIsShownOnce) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    RecordedKindCells kindCells;
    // The real conversion is plugged in, so the test covers the way from the server's work to the
    // item in the feed.
    vqClassMomentsFactories::Get().appendTalentWork = vqClassMomentsTalentInfo::AppendToPage;
    // Takes the function out again at the end of the scope, also when an assertion leaves the test
    // early.
    struct Reset {
        ~Reset() { vqClassMomentsFactories::Get().appendTalentWork = nullptr; }
    } reset;
    server.on("POST", vqClassMomentsScene::kTalentPath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply reply;
        // The second work 41 repeats the first, and id 0 names no work; both are dropped. 41 with
        // type 21 becomes cell kind 2, and 42 with type 22 becomes kind 3.
        reply.body = R"({"result":0,"data":{"list":[
            {"talent_id":41,"user_id":2002,"talent_content":"{\"type\":21,\"imagelist\":[{\"rsc\":\"a.png\",\"w\":40,\"h\":40}]}"},
            {"talent_id":41,"user_id":2002,"talent_content":"{\"type\":21}"},
            {"talent_id":0,"user_id":2003,"talent_content":"{\"type\":22}"},
            {"talent_id":42,"user_id":2004,"talent_content":"{\"type\":22}"}]}})";
        return reply;
    });
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    screen->selectKind(vqClassFeed::kArtShow);
    ASSERT_TRUE(harness.stepUntil([&] { return kindCells.made.size() == 2; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(2, screen->GetCachedCount());
    std::vector<int> talents;
    for (size_t i = 0; i < screen->GetFeedCache()->Size(); ++i)
        talents.push_back(screen->GetFeedCache()->ItemAt(i)->getInt("talent_id", 0));
    EXPECT_EQ((std::vector<int>{41, 42}), talents);
    ASSERT_EQ(2u, kindCells.made.size());
    EXPECT_EQ(2, kindCells.made[0].second);
    EXPECT_EQ(3, kindCells.made[1].second);
}

TEST_F(ClassMomentsScreen, InTheGrowthTabTheTrailerStaysTheLastRowAfterEveryPage) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    // Reads the last row anew at each call and gives an empty name when that row is not a control.
    const auto lastRowName = [&] {
        CListView* list = listOf(screen);
        auto* last = CLCBase::AsControl(list->GetNodeAt(list->GetCellCount() - 1));
        return last ? last->name : std::string();
    };
    screen->selectKind(vqClassFeed::kGrowth);
    ASSERT_TRUE(harness.stepUntil([&] { return cells(screen).size() == 5; }));
    ASSERT_TRUE(settle());
    // Posts are added in front of this row. If the next page were simply appended, the trailer
    // would end up in the middle.
    EXPECT_EQ("Panel_53", lastRowName());
    ASSERT_TRUE(screen->showNextPage());
    ASSERT_TRUE(harness.stepUntil([&] { return cells(screen).size() == 10; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ("Panel_53", lastRowName());
    // Ten posts and a single trailer: the second page must not bring another one.
    EXPECT_EQ(11, listOf(screen)->GetCellCount());
}

// The publish button after a kind's first page, for a screen opened with or without the member flag.
class ClassMomentsPublishButton : public ClassMomentsScreen {
protected:
    struct Case {
        bool member;
        int kind;
        int tag;  // -1: hidden
    };
    // The replies are set before start(), so the first screen already finds them. One record is
    // less than a page of 5, so paging ends after the first page.
    void startAs(const vqtest::SessionUser& user) {
        setClassReply(R"({"c":200,"v":{"class_id":601,"private_flag":"{\"IsShowVideo\":true}"}})");
        for (const char* path : {vqClassMomentsScene::kCheckInPath, vqClassMomentsScene::kActivityPath}) {
            server.on("POST", path, [](const vqtest::RecordedRequest&) {
                vqtest::CannedReply reply;
                reply.body = R"({"result":0,"data":[{"id":9}]})";
                return reply;
            });
        }
        // Stops this helper only; callers wrap startAs in the same macro to stop themselves too.
        ASSERT_NO_FATAL_FAILURE(start(user));
    }
    void check(const Case& c) {
        // check() runs in loops, and a failure inside it would not say which case it belongs to
        // without this trace.
        SCOPED_TRACE(testing::Message() << "member " << c.member << " kind " << c.kind);
        vqClassMomentsScene* screen = open(c.member);
        ASSERT_TRUE(settle());
        screen->selectKind(c.kind);
        // The button is decided with the kind's first page, so it is looked at after that page has
        // been handled.
        ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsRequestPending(); }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(c.tag >= 0, screen->GetPublishButton()->isVisible());
        if (c.tag >= 0) {
            // The tag tells what a tap would publish. It is compared for a visible button only,
            // since a hidden one has no expected tag.
            EXPECT_EQ(c.tag, screen->GetPublishButton()->getTag());
        }
    }
};

TEST_F(ClassMomentsPublishButton, ATeacherPublishesPhotosAndCheckInsOnlyAsAMember) {
    ASSERT_NO_FATAL_FAILURE(startAs(vqtest::SessionUser::teacher(1001).inClass(601)));
    // The zone exists only after the session has started, so the role of head teacher is added
    // here.
    session.FindZone(601)->m_nEduRole = 0x20;
    // Check-ins appear twice, with tag 5 for a member and no button for a visitor; the same
    // teacher loses the button through the member flag alone. Campaigns offer none even to a
    // member.
    const Case cases[] = {
        {true, vqClassFeed::kPhotos, 6},
        {true, vqClassFeed::kCheckIns, 5},
        {false, vqClassFeed::kCheckIns, -1},
        {true, vqClassFeed::kCampaigns, -1},
    };
    for (const Case& c : cases)
        check(c);
}

// The header's publish button of one kind goes with it: its tap would act for the kind left.
TEST_F(ClassMomentsPublishButton, TheHeadersPublishButtonsFollowTheKindShown) {
    ASSERT_NO_FATAL_FAILURE(startAs(vqtest::SessionUser::teacher(1001).inClass(601)));
    session.FindZone(601)->m_nEduRole = 0x20;
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    // A button that does not exist counts as not shown, so the test passes no matter whether a
    // button is removed or hidden.
    const auto shown = [&](const char* name) {
        cocos2d::CCNode* button = screen->FindControl(name);
        return button && button->isVisible();
    };
    struct Shown {
        int kind;
        bool photos, growth;
    };
    // The order matters: growth comes after photos and check-ins after growth, so each step has a
    // button of the previous kind to clear away.
    const Shown kinds[] = {{vqClassFeed::kPhotos, true, false},
                           {vqClassFeed::kGrowth, false, true},
                           {vqClassFeed::kCheckIns, false, false}};
    for (const Shown& k : kinds) {
        screen->selectKind(k.kind);
        ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsRequestPending(); }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(k.photos, shown("Button_38")) << k.kind;
        EXPECT_EQ(k.growth, shown("Button_40")) << k.kind;
    }
}

// A kind whose first page fails shows no button of the kind shown before it.
TEST_F(ClassMomentsPublishButton, AFailedFirstPageLeavesNoButtonOfTheKindBefore) {
    ASSERT_NO_FATAL_FAILURE(startAs(vqtest::SessionUser::teacher(1001).inClass(601)));
    session.FindZone(601)->m_nEduRole = 0x20;
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    screen->selectKind(vqClassFeed::kPhotos);
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsRequestPending(); }));
    ASSERT_TRUE(settle());
    cocos2d::CCNode* photoButton = screen->FindControl("Button_38");
    ASSERT_TRUE(photoButton && photoButton->isVisible());
    // The replies turn bad after the photos are in, so the photo button is really there when the
    // next kind fails.
    setMethod("get_content_list_by_categorys", [](vqJson&) { return std::string("not a reply"); });
    screen->selectKind(vqClassFeed::kGrowth);
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->IsRequestPending(); }));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(photoButton->isVisible());
    EXPECT_FALSE(screen->GetPublishButton()->isVisible());
}

TEST_F(ClassMomentsPublishButton, APupilPublishesGrowthRecordsOnly) {
    ASSERT_NO_FATAL_FAILURE(startAs(vqtest::SessionUser::pupil(2001).inClass(601)));
    // Growth records get tag 2. Photos and check-ins stay without a button although the pupil is a
    // member of the class.
    const Case cases[] = {
        {true, vqClassFeed::kGrowth, 2},
        {true, vqClassFeed::kPhotos, -1},
        {true, vqClassFeed::kCheckIns, -1},
    };
    for (const Case& c : cases)
        check(c);
}

// The sign-ins the feed opens on, answered only after the user chose the photos, write nothing into the
// photos' list.
TEST_F(ClassMomentsScreen, ALateSignInReplyLeavesTheKindChosenSinceAlone) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    vqtest::CannedReply held = vqtest::jsonReply(
        R"({"result":0,"data":{"detailed_inf":[{"sign_type":1,"stu_user_id":2001,"user_id":2001,)"
        R"("sign_datetime":"/Date(1700000000000+0800)/"}]}})");
    // The reply waits for server.release(), so the test can choose another kind while the sign-ins
    // are still being asked for.
    held.holdUntilReleased = true;
    server.on("GET", vqClassMomentsSignIns::kPath, held);
    vqClassMomentsScene* screen = open(true);
    // The request has to be out before the kind changes, or there would be no late reply to test.
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(vqClassMomentsSignIns::kPath).empty(); }));
    screen->selectKind(vqClassFeed::kPhotos);
    ASSERT_TRUE(harness.stepUntil([&] { return cells(screen).size() == 5 && !screen->IsRequestPending(); }));
    EXPECT_FALSE(dialogs.waitingShown) << "the sign-ins let go of their list and their box";
    server.release();
    // The old answer comes in now; ten steps let it do its work before the rows are counted.
    harness.step(10);
    EXPECT_EQ(5u, cells(screen).size());
    // Counts the rows of the list itself besides the post cells, so a row of another sort would
    // show up as well.
    EXPECT_EQ(5, screen->GetMainList()->listView->GetCellCount()) << "no sign-in rows among the photos";
}

TEST_F(ClassMomentsScreen, ANewArtShowWorkReloadsTheCurrentKindOnReturn) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(settle());
    screen->selectKind(vqClassFeed::kPhotos);
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 1));
    ASSERT_TRUE(settle());
    // Loads a second page first, so a reload from the beginning can be told from paging on.
    ASSERT_TRUE(screen->showNextPage());
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 2));
    ASSERT_TRUE(settle());
    // The flag is read when the feed comes back to the front, so another scene has to cover it for
    // a while.
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step(2);
    SetGlobalParam("UpdateNewArtShow", GlobalParamInt(1));
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", 3));
    EXPECT_EQ(0, calls("get_content_list_by_categorys").back().v->getInt("v3", -1));
    // The feed takes the flag away after use; if it stayed, the next return would load the feed
    // again.
    EXPECT_EQ(nullptr, GetGlobalParam("UpdateNewArtShow"));
    ASSERT_TRUE(settle());
    // Ten rows before and five now: the list was rebuilt from its first page and not added to.
    EXPECT_EQ(5u, cells(screen).size());
}

}  // namespace
