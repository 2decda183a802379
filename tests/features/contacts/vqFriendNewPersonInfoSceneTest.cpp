/*
 * Checks the page that shows one contact: first the plain rule for hiding private values, then the
 * page itself, driven against a fake HTTP server. Opening the page starts a chain of requests in
 * which one step follows another, and the page reports itself built once the chain has run
 * through. A test therefore registers its answers first, opens the page, steps the harness until
 * it is built, and then reads the page data, the list rows or the recorded requests. The signed-in
 * user is the teacher with id 7, so opening id 7 is a visit to oneself.
 */
#include "features/contacts/person/vqFriendNewPersonInfoScene.h"

#include "app/public/CFriendUserInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "features/contacts/person/vqPersonVisibility.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/ListRows.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/ui/UiTestClock.h"
#include "ui/scene/vqRscServices.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row sets six inputs in this order: friend, private, role, may contact, managed by the
// visitor, oneself. With role 3 and contact allowed a stranger's values show, while the same
// inputs with role 2 hide them. The privacy flag hides a friend's values but not those of the
// stranger in the last row, and being the manager or oneself overrides it.
TEST(PersonVisibility, HidesPrivateValuesExactlyWhereTheRuleSays) {
    struct Case {
        const char* what;
        vqPersonVisibility rule;
        bool visible;
    } cases[] = {
        {"a stranger to a pupil", {false, false, 1, true, false, false}, false},
        {"a friend", {true, false, 1, false, false, false}, true},
        {"a friend who keeps values private", {true, true, 3, true, false, false}, false},
        {"a teacher who may contact the user", {false, false, 3, true, false, false}, true},
        {"a parent who may contact the user", {false, false, 2, true, false, false}, false},
        {"a private friend managed by the visitor", {true, true, 1, false, true, false}, true},
        {"oneself, private", {true, true, 1, false, false, true}, true},
        {"a stranger whose privacy bit is set", {false, true, 3, true, false, false}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rule.Allows(), c.visible) << c.what;
}

// The tests look rows up by these captions, so changing "Account", "Private" or "Remark" here
// means changing the lookups and expected values below as well.
constexpr const char* kTexts =
    R"({"RscStrings":{"personinfo_phonenum":"Account","personinfo_secrecy":"Private",
"personinfo_remark":"Remark","personinfo_bone_no":"None"},"MsgStrings":{}})";

// What the fake platform answers each step of the chain for the page's user.
struct Chain {
    // Has no default because it carries the id and role of the user under test, so a test sets it
    // before calling answer. The other members start as successful replies, and a test replaces
    // just the steps it is about.
    std::string ext;
    std::string children = R"({"result":0,"uis":[]})";
    std::string zones = R"({"result":0,"zone":[]})";
    std::string profile = R"({"result":0,"data":{}})";
    // The value is a number wrapped in a string; "1" is what the tests below use to make an
    // account private.
    std::string shield = R"({"result":0,"value":"0"})";
    std::string gifts = R"({"c":200,"v":{"v1":4}})";
};

class PersonPage : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside a helper ends only that helper, so the wrapper is needed to stop
        // here too instead of going on without a signed-in session.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom"), kTexts));
    }
    // Only the child and zone routes contain the user id. The others are shared by all users, so a
    // test that opens several pages calls this again before each one and relies on the newer
    // answers taking over.
    void answer(const Chain& chain, int userId) {
        auto json = [](const std::string& body) {
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            reply.body = body;
            return reply;
        };
        server.on("GET", "/platform/userinfo/getuserextinfo", json(chain.ext));
        server.on("GET", "/rest/user/" + std::to_string(userId) + "/closefriend/child", json(chain.children));
        server.on("GET", "/rest/user/" + std::to_string(userId) + "/zone/school_class", json(chain.zones));
        server.on("GET", "/platform/ExtendInfoManager/GetUserInfo", json(chain.profile));
        server.on("GET", "/ssp/kv/pget.ashx", json(chain.shield));
        // The total is fixed at 9, which the test of a pupil's counters waits for.
        server.on("GET", "/rest/zonesign/getStuSignTaskRewardInfo.ashx",
                  json(R"({"result":0,"data":{"total_reward":9}})"));
        server.on("POST", "/gift/gift.ashx", json(chain.gifts));
    }
    // The extra text lands inside user_info_ext directly after the rank, so it has to begin with a
    // comma and hold complete members; the three closing braces follow it.
    static std::string record(int id, int role, const char* extra = "") {
        return R"({"result":0,"data":{"user_info_ext":{"id":)" + std::to_string(id) + R"(,"user_role":)" +
               std::to_string(role) + R"(,"name":"Kim","login_name":"kim.acc","rank":250)" + extra + "}}}";
    }
    // Uses EXPECT and a plain return because the ASSERT macros need a function that returns void.
    // The page is not the scene itself but its user object, and the cast gives null if that is of
    // another type, so callers check the result.
    vqFriendNewPersonInfoScene* open(int holderId) {
        cocos2d::CCScene* scene = vqFriendNewPersonInfoScene::SceneFor(holderId);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        runScene(scene);
        return dynamic_cast<vqFriendNewPersonInfoScene*>(scene->getUserObject());
    }
    // The replies arrive while the harness steps, so the page is never expected to be built right
    // after opening.
    bool waitBuilt(vqFriendNewPersonInfoScene* page) {
        return harness.stepUntil([&] { return page->IsBuilt(); });
    }
    // The page of the user with the chain answered, once built; null when it is not.
    vqFriendNewPersonInfoScene* openBuilt(const Chain& chain, int userId) {
        // The answers have to be in place before the page opens, since opening it sets the
        // requests off.
        answer(chain, userId);
        vqFriendNewPersonInfoScene* page = open(userId);
        return page && waitBuilt(page) ? page : nullptr;
    }
    // The chain's own requests in the order sent: the background and the gift count go beside it.
    std::vector<std::string> chainPaths() {
        std::vector<std::string> out;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            // The background lookup shares its path with the privacy step, so the path alone
            // cannot tell them apart and the key decides. Calling rfind with position 0 tests for
            // a prefix only: "LobbyLogo_55_1" is left out, "my-shield-value" stays in.
            const bool beside = request.path == "/gift/gift.ashx" ||
                                request.path == "/rest/userinfo/simple/1" ||
                                request.queryValue("key").rfind("LobbyLogo_", 0) == 0;
            if (!beside)
                out.push_back(request.path +
                              (request.queryValue("key").empty() ? "" : "?" + request.queryValue("key")));
        }
        return out;
    }
    // In a row Label_89 holds the caption and Label_89_0 the value, so this finds a row by the
    // first and reads the second.
    static std::string rowValue(vqFriendNewPersonInfoScene* page, const std::string& caption) {
        return vqtest::ListRowValue(page->GetList(), caption, "Label_89", "Label_89_0");
    }
    // Gives null when no row holds the control, which the tests use to prove that a button is
    // absent.
    static CLCBase* findInRows(vqFriendNewPersonInfoScene* page, const char* name) {
        return vqtest::FindInListRows(page->GetList(), name);
    }

    vqtest::FakeHttpServer server;
    vqtest::RecordingNames names;
    // Declared after the object it registers: members are destroyed in reverse order, so the
    // registration ends while that object still exists.
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::TestAppBase app;
};

// Opens the page with -55 and expects 55 in the paths, the query and the background key, so the
// sign must be dropped before the first request.
TEST_F(PersonPage, RunsTheChainInOrderForTheAbsoluteUserId) {
    Chain chain;
    chain.ext = record(55, 2);
    chain.children = R"({"result":0,"uis":[{"uid":61,"uname":"Ann"},{"uid":62,"uname":"Bo"}]})";
    answer(chain, 55);
    vqFriendNewPersonInfoScene* page = open(-55);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitBuilt(page));
    // Being built does not mean that the requests beside the chain have reached the server. Seven
    // are the five chain steps plus the background lookup and the gift count, which the checks
    // below index directly.
    ASSERT_TRUE(server.waitForRequests(7));
    const std::vector<std::string> expected = {
        "/platform/userinfo/getuserextinfo", "/rest/user/55/closefriend/child",
        "/rest/user/55/zone/school_class", "/platform/ExtendInfoManager/GetUserInfo",
        "/ssp/kv/pget.ashx?my-shield-value"};
    EXPECT_EQ(chainPaths(), expected);
    EXPECT_EQ(server.requestsTo("/platform/userinfo/getuserextinfo")[0].queryValue("user_id"), "55");
    const auto shield = server.requestsTo("/ssp/kv/pget.ashx");
    // Both the background and the privacy value come from this path, so the size is checked before
    // entry 0 and entry 1 are read.
    ASSERT_EQ(shield.size(), 2u);
    EXPECT_EQ(shield[0].queryValue("key"), "LobbyLogo_55_1");
    EXPECT_EQ(shield[1].queryValue("key"), "my-shield-value");
    EXPECT_EQ(shield[1].queryValue("app_id"), "1011");
    // For this user with role 2 the gift count is asked with the id of the first child, 61.
    EXPECT_NE(server.requestsTo("/gift/gift.ashx")[0].formValue("args").find("61"), std::string::npos);
    EXPECT_EQ(page->GetPageData().childrenNames, "Ann,Bo");
    EXPECT_EQ(page->GetPageData().childrenIds, (std::vector<int>{61, 62}));
    // The record's rank is 250, and integer division makes that 2.
    EXPECT_EQ(page->GetUserInfo().m_nRank / 100, 2);
}

TEST_F(PersonPage, TakesInTheZonesAndTheProfileAsTheyCome) {
    // Puts the name of school 501 in place beforehand, so that the label of the second case can be
    // put together from parent_zone_id 501 and the class name C1.
    names.NameArrived(501, true, "North School");
    // In the first case the leading zone has mode_form 301, so city stays 0 although the next zone
    // says 7. In the second, the first class gives city 3 and the label, C2 is merely added to the
    // class names, and the list element that is a string is skipped. Of the three UserBackBone
    // entries just the first two are joined, giving "City,None".
    struct Case {
        const char* what;
        int role;
        std::string zones;
        std::string profile;
        int city;
        std::string classNames;
        std::string label;
        std::string backbone;
    } cases[] = {
        {"a first zone that is neither school nor class decides no area", 3,
         R"({"result":0,"zone":[{"mode_form":301,"city":9},{"mode_form":103,"school_id":501,"city":7}]})",
         R"({"result":0,"data":{"UserBackBone":["City","County"]}})", 0, "", "", "City,County"},
        {"a pupil's first class names school and class, later classes are only collected", 1,
         R"({"result":0,"zone":[{"mode_form":201,"zone_name":"C1","zone_id":601,"parent_zone_id":501,"city":3},)"
         R"({"mode_form":202,"zone_name":"C2","zone_id":602},"not an object"]})",
         R"({"result":0,"data":{"UserBackBone":["City","None","Later"]}})", 3, "C1,C2", "North School  C1",
         "City,None"},
    };
    int user = 80;
    for (const Case& c : cases) {
        // A fresh id for each case gives each page child and zone routes of its own.
        ++user;
        Chain chain;
        chain.ext = record(user, c.role);
        chain.zones = c.zones;
        chain.profile = c.profile;
        answer(chain, user);
        vqFriendNewPersonInfoScene* page = open(user);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitBuilt(page)) << c.what;
        EXPECT_EQ(page->GetPageData().city, c.city) << c.what;
        EXPECT_EQ(page->GetPageData().classNames, c.classNames) << c.what;
        EXPECT_EQ(page->GetPageData().zoneLabel, c.label) << c.what;
        EXPECT_EQ(page->GetUserInfo().m_strBackBone, c.backbone) << c.what;
    }
}

// Two kinds of bad reply are told apart here. A zone reply with result 5 ends the chain, so the
// page is never built and the profile is not asked for; a privacy reply that is not JSON lets the
// page finish with privacy 0.
TEST_F(PersonPage, AFailedStepKeepsOnlyTheHeaderAndABrokenPrivacyValueIsZero) {
    Chain failing;
    failing.ext = record(90, 3);
    failing.zones = R"({"result":5,"msg":"no"})";
    answer(failing, 90);
    vqFriendNewPersonInfoScene* page = open(90);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(
        harness.stepUntil([&] { return !server.requestsTo("/rest/user/90/zone/school_class").empty(); }));
    // The wait above ends when the zone request is seen, before its reply need have been handled.
    // The extra steps give a wrongly continued chain time to show itself, without which the two
    // checks below could pass too early.
    harness.steps(5);
    EXPECT_FALSE(page->IsBuilt());
    EXPECT_TRUE(server.requestsTo("/platform/ExtendInfoManager/GetUserInfo").empty());

    Chain broken;
    broken.ext = record(91, 3);
    broken.shield = "not json";
    answer(broken, 91);
    page = open(91);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitBuilt(page));
    EXPECT_EQ(page->GetPageData().privacy, 0);
}

// The reward total arrives after the page is built, so it is waited for on its own. The gift reply
// carries a count of 4 but has c at 500, so the count must stay at -1.
TEST_F(PersonPage, APupilsCountersWaitAndOnlyAGoodGiftReplyCounts) {
    Chain chain;
    chain.ext = record(95, 1);
    chain.gifts = R"({"c":500,"v":{"v1":4}})";
    vqFriendNewPersonInfoScene* page = openBuilt(chain, 95);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetPageData().rewardTotal == 9; }));
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/gift/gift.ashx").empty(); }));
    // Nothing visible changes when a reply is ignored, so there is no condition to wait for and a
    // few steps are run instead.
    harness.steps(5);
    EXPECT_EQ(page->GetPageData().giftCount, -1);
}

TEST_F(PersonPage, AFriendsPrivateAccountShowsOnlyToWhoMayManageThem) {
    // Relation mode 0 is an ordinary friend who is not managed by the visitor. Together with the
    // "1" in the privacy reply this is the third row of the visibility table, so the account is
    // replaced by the word Private while the remark still shows.
    CFriendUserInfo* info = session.addFriend(96, 0);
    info->m_strUserName = "Kim";
    info->m_strRemark = "Desk mate";
    Chain chain;
    chain.ext = record(96, 3);
    chain.shield = R"({"result":0,"value":"1"})";
    chain.zones = R"({"result":0,"zone":[{"mode_form":103,"school_id":777}]})";
    vqFriendNewPersonInfoScene* page = openBuilt(chain, 96);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(rowValue(page, "Account"), "Private");
    EXPECT_EQ(rowValue(page, "Remark"), "Desk mate");
    EXPECT_NE(findInRows(page, "Button_20_0"), nullptr) << "an ordinary friend can be ended";
}

TEST_F(PersonPage, RelationModesDecideTheStarAndTheEndOfAFriendship) {
    // Star and ending are separate decisions: 201 and 103 are starred and cannot be ended, 0 is
    // the reverse, and 1001 has neither.
    struct Case {
        int relMode;
        bool starred;
        bool endable;
    } cases[] = {{0, false, true}, {201, true, false}, {103, true, false}, {1001, false, false}};
    int user = 100;
    for (const Case& c : cases) {
        ++user;
        session.addFriend(user, c.relMode)->m_strUserName = "Friend";
        Chain chain;
        chain.ext = record(user, 3);
        answer(chain, user);
        vqFriendNewPersonInfoScene* page = open(user);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitBuilt(page)) << c.relMode;
        EXPECT_EQ(page->IsStarred(), c.starred) << c.relMode;
        // The check box must exist for unstarred friends too, so its absence is a failure and not
        // a way of showing "no star".
        auto* star = dynamic_cast<CLCCheckButton*>(findInRows(page, "CheckBox_149"));
        ASSERT_NE(star, nullptr);
        ASSERT_EQ(star->checked, c.starred);
        cocos2d::CCNode* picture = star->GetShownPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getScaleX(), picture->getScaleY()) << "the square box is drawn square";
        EXPECT_EQ(findInRows(page, "Button_20_0") != nullptr, c.endable) << c.relMode;
        EXPECT_NE(findInRows(page, "Button_20_0_0"), nullptr) << "a friend can be written to";
        EXPECT_EQ(findInRows(page, "Button_20"), nullptr) << "a friend is not asked again";
    }
}

// The copy menu of the account through the touch order: a long press on the account opens it over the
// rows, its button copies the account, and a tap beside it only closes it.
TEST_F(PersonPage, ALongPressedAccountOffersACopyMenuThatTakesItsTapsOverTheRows) {
    // Replaces real time, so the long press can be made by moving the clock forward instead of
    // waiting.
    UiTestClock clock;
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    Chain chain;
    // Visiting id 7 is visiting oneself, which keeps the account text readable and gives "kim.acc"
    // to copy.
    chain.ext = record(7, 3);
    vqFriendNewPersonInfoScene* page = openBuilt(chain, 7);
    ASSERT_NE(page, nullptr);
    CLCText* account = nullptr;
    // The press needs the text control itself to find its place on screen, so the rows are
    // searched here instead of using rowValue.
    for (CLCBase* row : vqtest::ListRowControls(page->GetList())) {
        auto* caption = FindChildAs<CLCText>(row, "Label_89");
        if (caption && caption->text == "Account")
            account = FindChildAs<CLCText>(row, "Label_89_0");
    }
    ASSERT_NE(account, nullptr);
    // The menu is looked for among the direct children of the running scene, not in the list, and
    // null means it is closed.
    auto menuShown = [] {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        CNodeSelect* found = nullptr;
        for (int i = 0; scene && scene->getChildren() && i < static_cast<int>(scene->getChildrenCount()); ++i)
            if (auto* menu = dynamic_cast<CNodeSelect*>(
                    static_cast<cocos2d::CCNode*>(scene->getChildren()->objectAtIndex(i))))
                found = menu;
        return found;
    };
    // The touch is given in world coordinates, hence the conversion of the text's centre. The step
    // after the clock moves lets the hold be noticed while the finger is still down; lifting it
    // first would make this a plain tap.
    auto longPress = [&] {
        const cocos2d::CCSize& size = account->getContentSize();
        const cocos2d::CCPoint point =
            account->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
        harness.touchBegin(point);
        harness.step();
        clock.advance(2000);
        harness.step();
        harness.touchEnd(point);
        harness.step();
    };
    // The order matters: the clipboard record is not emptied in between, so the second case
    // expects the single entry left by the first, which proves that the tap beside the menu copied
    // nothing more.
    struct Case {
        const char* what;
        bool onButton;
        std::vector<std::string> copied;
    } cases[] = {{"the copy button", true, {"kim.acc"}}, {"beside the menu", false, {"kim.acc"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        longPress();
        CNodeSelect* menu = menuShown();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->GetNodeCount(), 1);
        if (c.onButton)
            tap(menu->GetNode(0));
        else
            harness.tap(cocos2d::CCPoint(5, 5));
        harness.steps(2);
        EXPECT_EQ(menuShown(), nullptr);
        EXPECT_EQ(platform.clipboard, c.copied);
        EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject(), page)
            << "the page stays";
    }
}

// The library as the person page opens it: which user it was limited to.
class RecordingLibrary : public vqRscServices {
public:
    cocos2d::CCLayer* CreateNewRscScene() override {
        // The limit is read at the moment of opening because the page clears it afterwards. The
        // parameter is a pointer whose value is the user id itself, so it is converted through
        // intptr_t and must not be dereferenced.
        shownUsers.push_back(static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("special_user_id"))));
        return cocos2d::CCLayer::create();
    }
    std::vector<int> shownUsers;
};

// A teacher's teaching resources open the library limited to that teacher, and the limit does not
// outlive the opening.
TEST_F(PersonPage, TheTeachingResourcesEntryOpensTheLibraryOfTheUser) {
    RecordingLibrary library;
    vqtest::ScopedService<vqRscServices> libraryRegistered{library};
    Chain chain;
    chain.ext = record(9, 3);
    vqFriendNewPersonInfoScene* page = openBuilt(chain, 9);
    ASSERT_NE(page, nullptr);
    // Remembered before the tap, to compare with the scene that runs after it.
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    CLCBase* entry = findInRows(page, "Panel_68_0");
    ASSERT_NE(entry, nullptr);
    tap(entry);
    // Comparing the whole list also proves that the library was opened exactly once.
    EXPECT_EQ(std::vector<int>{9}, library.shownUsers);
    EXPECT_EQ(GetGlobalParam("special_user_id"), nullptr);
    // The director swaps in a pushed scene on its next pass, so without this step the old scene
    // would still be the running one.
    harness.step();
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), running) << "the library is pushed";
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

// The account is marked private, yet the visitor is its owner and sees the real value. The buttons
// for writing, asking and ending a friendship must all be missing.
TEST_F(PersonPage, VisitingOneselfShowsEverythingAndNoFriendButtons) {
    Chain chain;
    chain.ext = record(7, 3);
    chain.shield = R"({"result":0,"value":"1"})";
    vqFriendNewPersonInfoScene* page = openBuilt(chain, 7);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(rowValue(page, "Account"), "kim.acc");
    for (const char* button : {"Button_20_0_0", "Button_20", "Button_20_0"})
        EXPECT_EQ(findInRows(page, button), nullptr) << button;
}

TEST_F(PersonPage, TheAddButtonAcceptsOnlyAnOpenRequestFromTheUser) {
    struct Case {
        const char* what;
        vqFriendRequest request;
        bool acceptsAtOnce;
    } cases[] = {
        {"an open request from the user", {5, 200, 0, 2, 0, 2}, true},
        {"an accepted request", {6, 200, 0, 2, 1, 1}, false},
        {"the signed-in user's own request", {7, 7, 0, 1, 0, 0}, false},
        {"a deleted request", {8, 200, 0, 2, 0, 4}, false},
    };
    int user = 200;
    // Taken by copy because the request is completed with the id of the case's user.
    for (Case c : cases) {
        ++user;
        c.request.oppUserId = user;
        // Replaces the whole list, so no request of an earlier case is left to be found.
        session.friendRequests = {c.request};
        Chain chain;
        chain.ext = record(user, 3);
        answer(chain, user);
        vqtest::CannedReply ok;
        ok.contentType = "application/json";
        ok.body = R"({"result":0})";
        server.on("GET", "/rest/relation/act.ashx", ok);
        vqFriendNewPersonInfoScene* page = open(user);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitBuilt(page)) << c.what;
        click(findInRows(page, "Button_20"));
        // When there is no open request from the user, the click opens the popup instead of
        // accepting.
        EXPECT_EQ(page->GetPopup()->isVisible(), !c.acceptsAtOnce) << c.what;
        if (c.acceptsAtOnce) {
            ASSERT_TRUE(harness.stepUntil([&] { return !session.accepted.empty(); })) << c.what;
            const auto act = server.requestsTo("/rest/relation/act.ashx").back();
            EXPECT_EQ(act.queryValue("uid"), std::to_string(user));
            // The open request's last number is 2, binary 10; clearing bit 1 and setting bit 0
            // leaves 01, which is the 1 sent.
            EXPECT_EQ(act.queryValue("tag"), "1") << "bit 1 cleared, bit 0 set";
            EXPECT_EQ(session.accepted.back(), c.request.askId);
        }
    }
    // Counted over all four cases, so the three that must not accept are also shown to have sent
    // nothing.
    EXPECT_EQ(server.requestsTo("/rest/relation/act.ashx").size(), 1u);
}

}  // namespace
