/*
 * Drives the pupil picker against a fake HTTP server and a harness that is stepped by hand. A test
 * adds classes to the session and registers canned replies for members and registrations. It then
 * opens the picker, sets checks, sends, and reads the outcome from the class lists, the recorded
 * dialogs and the recorded update requests. Replies have to be in place before the picker opens,
 * because opening it starts the reads. The fixture gives each test a signed-in teacher, a limit of
 * 50 percent and an update reply that succeeds.
 */
#include "features/homework_v1/textsms/CHWTextSmsUserSelect.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kRecipients = "/rest/zone/getNonSmartMobStuByCls.ashx";
constexpr const char* kUpdate = "/rest/zone/updStuParentMobStatus.ashx";
constexpr int kTeacher = 7;

// The doubled percent sign is a format escape: with a limit of 50 the refusal reads "At most 50% a
// class". Texts not defined here show up in the dialogs as their key with a leading @, which is
// what the tests compare.
constexpr const char* kTexts = R"({"MsgStrings":{"hw_textsms_userexceed":"At most %d%% a class"}})";

// The role is a set of bits, so one member can combine several. It is written to the reply in
// decimal: 0x20 | 1 is sent as 33.
struct Member {
    int id;
    std::string name;
    int eduRole;
};

// Ids run on from the first one and the names follow them: Pupils(31, 3) gives 31 "P31", 32 "P32"
// and 33 "P33", each with role 1. Keep the ranges of two classes apart, so that an id in an update
// tells which class it came from.
std::vector<Member> Pupils(int first, int count) {
    std::vector<Member> members;
    for (int i = 0; i < count; ++i)
        members.push_back({first + i, "P" + std::to_string(first + i), 1});
    return members;
}

// Names go into the JSON unescaped, so they must hold no quotes or backslashes. Without members
// the "zm" array is empty but still present.
std::string MembersReply(const std::vector<Member>& members) {
    std::string body = R"({"result":0,"zm":[)";
    for (size_t i = 0; i < members.size(); ++i)
        body += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(members[i].id) + R"(,"uname":")" +
                members[i].name + R"(","edu_role":)" + std::to_string(members[i].eduRole) + "}";
    return body + "]}";
}

class TextSmsPicker : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(kTeacher, "Tom"), kTexts));
        // The process id keeps test processes that run side by side out of each other's folder.
        // The folder is cleared before use because an aborted run with the same id may have left
        // files in it.
        folder = ::testing::TempDir() + "textsms-groups-" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(folder);
        session.readMembersFromApi(kTeacher, folder);
        setLimit(50);
        // This is the default for every test. A test that needs a refusal registers the same path
        // again, and the later handler answers.
        server.on("POST", kUpdate, vqtest::jsonReply(R"({"result":0})"));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // No value and 0 are different cases: no value leaves the key out of the settings. The old key
    // is removed first, or the limit of an earlier call would still be there when none is given.
    void setLimit(std::optional<int> percent) {
        vqJson* setting = vqApp::GetShareSettings()->getObject("setting", true);
        setting->remove("TextSms", true);
        if (percent)
            setting->setInt("TextSms", *percent);
    }
    // Zones of form 201 are shown by the picker, which is why it is the default. The member reply
    // is registered along with the zone; a test can replace it by registering the same path again
    // before opening.
    CGroupInfo* addClass(int zoneId, const std::vector<Member>& members, int form = 201) {
        CGroupInfo* zone = session.addZone(zoneId, form);
        zone->m_strZoneName = "Class " + std::to_string(zoneId);
        server.on("GET", "/rest/zone/" + std::to_string(zoneId) + "/all", vqtest::jsonReply(MembersReply(members)));
        return zone;
    }
    // Takes the comma-separated objects without the surrounding brackets, which are added here.
    void registered(const std::string& rows) {
        server.on("POST", kRecipients, vqtest::jsonReply(R"({"result":0,"data":[)" + rows + "]}"));
    }
    // The scene carries the picker as its user object, which is how the test gets at it. A missing
    // scene is recorded as a failure and gives null, so callers assert the pointer before using
    // it.
    CHWTextSmsUserSelect* open() {
        cocos2d::CCScene* scene = CHWTextSmsUserSelect::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<CHWTextSmsUserSelect*>(scene->getUserObject());
    }
    // Opened and loaded: the class lists are there.
    CHWTextSmsUserSelect* openLoaded() {
        CHWTextSmsUserSelect* picker = open();
        // The null check comes first, so a failed open does not reach the lambda that dereferences
        // the picker. If the lists do not arrive in time the picker is still returned, with the
        // failure already recorded.
        EXPECT_TRUE(picker && harness.stepUntil([&] { return picker->classLists->count() > 0; }));
        return picker;
    }
    // The picker may be gone once left: only its scene's address is compared.
    bool leftTheScreen(CHWTextSmsUserSelect* picker) {
        // Read before the first step, while the picker is still there to ask for its parent.
        const cocos2d::CCNode* scene = picker->getParent();
        return harness.stepUntil([&] { return harness.director().getRunningScene() != scene; });
    }
    // Each list is tagged with its class's zone id, so a lookup does not depend on the order of
    // the lists. It gives null for a zone that is not shown.
    static CLCSwitchs* listOf(CHWTextSmsUserSelect* picker, int zoneId) {
        for (unsigned i = 0; i < picker->classLists->count(); ++i) {
            auto* list = static_cast<CLCSwitchs*>(picker->classLists->objectAtIndex(i));
            if (list->getTag() == zoneId)
                return list;
        }
        return nullptr;
    }
    // An item's value is the pupil's user id. A null list gives an empty result, so a missing
    // class fails the comparison instead of crashing the test.
    static std::vector<int> checked(CLCSwitchs* list) {
        std::vector<int> ids;
        for (int i = 0; list && i < list->GetItemCount(); ++i)
            if (list->GetItem(i)->selected)
                ids.push_back(list->GetItemValue(i));
        return ids;
    }
    // Sets every item, so earlier checks do not add up: check(list, 2) on pupils 41 to 44 leaves
    // 41 and 42 checked, whatever was checked before. A count of 0 clears the list. The list must
    // not be null.
    static void check(CLCSwitchs* list, int count) {
        for (int i = 0; i < list->GetItemCount(); ++i)
            list->SetItemSelected(i, i < count);
    }
    static void send(CHWTextSmsUserSelect* picker) {
        picker->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    }
    // The "stuArray" of each update sent, by its zone.
    // Classes are sent side by side: in the order of their zones.
    std::vector<std::pair<std::string, std::string>> updates() const {
        std::vector<std::pair<std::string, std::string>> sent;
        for (const vqtest::RecordedRequest& request : server.requestsTo(kUpdate))
            sent.push_back({request.queryValue("zone_id"), request.formValue("stuArray")});
        // Pairs are sorted by zone and then by the array's text. For one zone "[41,42]" comes
        // before "[41]", since a comma sorts before a closing bracket, so the result does not show
        // which was sent first.
        std::sort(sent.begin(), sent.end());
        return sent;
    }
    // Steps until a box is up and the waiting sign is gone. Boxes of earlier sends stay in the
    // list and meet the first condition at once, so the wait then rests on the waiting sign. Ok is
    // pressed when the newest box is the success text; the comma expression makes that step count
    // as true, and the chain goes on to wait for the screen to close.
    bool saved(CHWTextSmsUserSelect* picker) {
        return harness.stepUntil([&] { return !dialogs.boxes.empty() && !dialogs.waitingShown; }) &&
               dialogs.boxes.back().text == "@hw_textsms_updateok" && (dialogs.press(vqtest::DialogAnswer::Ok), true) &&
               leftTheScreen(picker);
    }

    std::string folder;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(TextSmsPicker, ListsEveryClassesPupilsCheckedAsRegisteredWithoutTeachers) {
    // Of these roles 1 and 1 | 2 are listed, while 0x10, 2 and 0x20 | 1 are not. Bit 1 is
    // therefore needed but not enough.
    addClass(601, {{kTeacher, "Tom", 0x10}, {31, "Ann", 1}, {32, "Bo", 1}, {33, "Cy", 0x20 | 1}, {61, "Mum", 2},
                    {34, "Di", 1}, {35, "Eve", 1 | 2}});
    addClass(602, {{41, "Ed", 1}, {42, "Flo", 1}});
    // Form 301 keeps this zone out of both the recipients request and the lists. Its members could
    // be read, so a missing reply is not what hides it.
    addClass(900, {{51, "Gus", 1}}, 301);
    // A zone the user does not have and an id of another type are left out.
    registered(R"({"zone_id":601,"user_id":32},{"zone_id":602,"user_id":"42"},{"zone_id":999,"user_id":42},)"
               R"({"zone_id":602,"user_id":41},{"zone_id":601,"user_id":34})");
    CHWTextSmsUserSelect* picker = openLoaded();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(server.requestsTo(kRecipients).at(0).formValue("zoneArray"), "[601,602]");
    ASSERT_EQ(picker->classLists->count(), 2u);
    CLCSwitchs* first = listOf(picker, 601);
    ASSERT_NE(first, nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < first->GetItemCount(); ++i)
        names.push_back(first->GetItem(i)->text);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bo", "Di", "Eve"}));
    EXPECT_EQ(checked(first), (std::vector<int>{32, 34}));
    // Pupil 42 stays unchecked: one of its rows gives the id as a string and the other names zone
    // 999.
    EXPECT_EQ(checked(listOf(picker, 602)), (std::vector<int>{41}));
    EXPECT_FALSE(dialogs.waitingShown);
    // What was left out is not taken for a registration to undo.
    send(picker);
    harness.steps(2);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@hw_textsms_noupdate"});
    EXPECT_TRUE(updates().empty());
}

TEST_F(TextSmsPicker, AnyLoadFailureSaysTheClassCouldNotBeReadAndLeaves) {
    // A refusal may come as an HTTP status, a nonzero "result", a nonzero "code" or a body that is
    // not JSON. The "code" case also carries a data array, so the presence of data does not make a
    // reply good.
    struct Case {
        const char* what;
        bool hasClass;
        int membersStatus;
        vqtest::CannedReply recipients;
    } cases[] = {
        {"no class", false, 200, vqtest::jsonReply(R"({"result":0,"data":[]})")},
        {"members refused", true, 500, vqtest::jsonReply(R"({"result":0,"data":[]})")},
        {"recipients refused", true, 200, vqtest::jsonReply(R"({"result":3,"msg":"no"})")},
        {"recipients by code", true, 200, vqtest::jsonReply(R"({"code":2,"data":[]})")},
        {"recipients not JSON", true, 200, vqtest::jsonReply("<html>")},
    };
    for (Case& c : cases) {
        // The session's list holds plain pointers, and clearing it would not give back the
        // references, so each zone is released first.
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
        dialogs.boxes.clear();
        if (c.hasClass) {
            addClass(601, Pupils(31, 3));
            // Replaces the 200 reply that addClass registered with the same body under the case's
            // status, so the status alone makes the difference.
            server.on("GET", "/rest/zone/601/all", vqtest::jsonReply(MembersReply(Pupils(31, 3)), c.membersStatus));
        }
        server.on("POST", kRecipients, c.recipients);
        CHWTextSmsUserSelect* picker = open();
        ASSERT_NE(picker, nullptr) << c.what;
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); })) << c.what;
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@readclassfail"}) << c.what;
        EXPECT_FALSE(dialogs.waitingShown) << c.what;
        // In the recipients cases the members did arrive, and still no list is built.
        EXPECT_EQ(picker->classLists->count(), 0u) << c.what;
        dialogs.press(vqtest::DialogAnswer::Ok);
        EXPECT_TRUE(leftTheScreen(picker)) << c.what;
    }
}

TEST_F(TextSmsPicker, AClassWhoseMembersAreBeingReadAlreadyJoinsThatRead) {
    CGroupInfo* zone = addClass(601, Pupils(31, 4));
    vqtest::CannedReply held = vqtest::jsonReply(MembersReply(Pupils(31, 4)));
    held.holdUntilReleased = true;
    // Takes the place of the reply from addClass. It stays unanswered until the server is
    // released, which keeps the first read open while the picker loads.
    server.on("GET", "/rest/zone/601/all", held);
    registered(R"({"zone_id":601,"user_id":33})");
    // Another screen (the homework list) asked first.
    ASSERT_TRUE(zone->ReadMembers(nullptr, nullptr, 0, 0, false, true));
    // The picker may open only once the first request has reached the server; otherwise the two
    // reads might not overlap and the test would show nothing.
    ASSERT_TRUE(server.waitForRequests(1));
    CHWTextSmsUserSelect* picker = open();
    ASSERT_NE(picker, nullptr);
    // With the reply held, a picker that did not wait would show a list or a failure box during
    // these steps.
    harness.steps(3);
    EXPECT_EQ(picker->classLists->count(), 0u);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return picker->classLists->count() == 1; }));
    EXPECT_EQ(checked(listOf(picker, 601)), std::vector<int>{33});
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(TextSmsPicker, AClassMayHaveAtMostTheConfiguredShareChecked) {
    // The limit acts as a percentage held between 0 and 100: -20 refuses one pupil and reports 0%,
    // and 150 lets 4 of 4 through. Reaching the limit is allowed, so at 50 percent 5 of 10 pass
    // and 6 are refused. No rounding up is needed for 1 of 3, which is about 33 percent.
    struct Case {
        std::optional<int> setting;
        int listed;
        int checked;
        const char* refusal;  // null: saved
    } cases[] = {
        {std::nullopt, 10, 1, "At most 0% a class"}, {0, 10, 1, "At most 0% a class"},
        {50, 10, 5, nullptr},                        {50, 10, 6, "At most 50% a class"},
        {50, 3, 1, nullptr},                         {-20, 4, 1, "At most 0% a class"},
        {150, 4, 4, nullptr},                        {100, 4, 4, nullptr},
    };
    for (const Case& c : cases) {
        const std::string what = "limit " + (c.setting ? std::to_string(*c.setting) : "absent") + ", " +
                                 std::to_string(c.checked) + " of " + std::to_string(c.listed);
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
        dialogs.boxes.clear();
        setLimit(c.setting);
        addClass(601, Pupils(31, c.listed));
        registered("");
        // The server's record of requests runs on through all cases, so a refusal is shown by a
        // count that has not grown.
        const size_t updatesBefore = updates().size();
        CHWTextSmsUserSelect* picker = openLoaded();
        ASSERT_NE(picker, nullptr) << what;
        check(listOf(picker, 601), c.checked);
        send(picker);
        if (!c.refusal) {
            EXPECT_TRUE(saved(picker)) << what;
            continue;
        }
        // No step is taken after the send: the refusal must appear within the button handler
        // itself.
        ASSERT_FALSE(dialogs.boxes.empty()) << what;
        EXPECT_EQ(dialogs.boxes.back().text, c.refusal) << what;
        EXPECT_EQ(updates().size(), updatesBefore) << what;
        EXPECT_FALSE(dialogs.waitingShown) << what;
        // A saved picker closes by itself, but a refused one stays open and has to be popped
        // before the next case.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(TextSmsPicker, AClassOverTheLimitStopsTheSaveOfEveryClass) {
    addClass(601, Pupils(31, 4));
    addClass(602, Pupils(41, 4));
    registered("");
    CHWTextSmsUserSelect* picker = openLoaded();
    ASSERT_NE(picker, nullptr);
    check(listOf(picker, 601), 1);
    // 3 of 4 is 75 percent and over the limit, while 601 with 1 of 4 is within it. 601 must not be
    // sent either, so the check has to cover every class before the first request goes out. Below,
    // 2 of 4 is exactly 50 percent and passes.
    check(listOf(picker, 602), 3);
    send(picker);
    harness.steps(3);
    EXPECT_TRUE(updates().empty());
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"At most 50% a class"});

    check(listOf(picker, 602), 2);
    send(picker);
    EXPECT_TRUE(saved(picker));
    EXPECT_EQ(updates(), (std::vector<std::pair<std::string, std::string>>{{"601", "[31]"}, {"602", "[41,42]"}}));
}

TEST_F(TextSmsPicker, OnlyChangedClassesAreSentAndNothingChangedIsSaid) {
    addClass(601, Pupils(31, 4));
    addClass(602, Pupils(41, 4));
    addClass(603, Pupils(51, 4));
    // The server lists 602's pupils in another order than the list shows them.
    registered(R"({"zone_id":601,"user_id":32},{"zone_id":602,"user_id":42},{"zone_id":602,"user_id":41})");
    CHWTextSmsUserSelect* picker = openLoaded();
    ASSERT_NE(picker, nullptr);
    send(picker);
    harness.steps(2);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@hw_textsms_noupdate"});
    EXPECT_TRUE(updates().empty());

    // Unchecking every registered pupil of a class empties it on the server.
    check(listOf(picker, 601), 0);
    send(picker);
    EXPECT_TRUE(saved(picker));
    // 602 still has its two registered pupils checked and 603 has none before or after, so neither
    // is sent.
    EXPECT_EQ(updates(), (std::vector<std::pair<std::string, std::string>>{{"601", "[]"}}));
}

TEST_F(TextSmsPicker, AFailedUpdateIsToldAndASecondSaveSendsOnlyTheClassesLeft) {
    addClass(601, Pupils(31, 4));
    addClass(602, Pupils(41, 4));
    registered("");
    // The answer depends on the posted pupils: 602 is refused with [41] and accepted with [41,42].
    // The second save can thus succeed without a new handler.
    server.on("POST", kUpdate, [](const vqtest::RecordedRequest& request) {
        return vqtest::jsonReply(request.queryValue("zone_id") == "602" && request.formValue("stuArray") == "[41]"
                                     ? R"({"result":7,"msg":"The class is locked."})"
                                     : R"({"result":0})");
    });
    CHWTextSmsUserSelect* picker = openLoaded();
    ASSERT_NE(picker, nullptr);
    check(listOf(picker, 601), 1);
    check(listOf(picker, 602), 1);
    send(picker);
    // The box for 602 may appear while 601 is still under way. Waiting for the pending count to
    // reach 0 as well makes sure both answers are in before the checks.
    ASSERT_TRUE(harness.stepUntil([&] { return picker->pendingLoads == 0 && !dialogs.boxes.empty(); }));
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_EQ(dialogs.boxes.back().title, "The class is locked.");
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(harness.director().getRunningScene(), picker->getParent());

    check(listOf(picker, 602), 2);
    // 601 was accepted the first time, so its [31] now counts as the stored state and is not
    // posted again.
    send(picker);
    EXPECT_TRUE(saved(picker));
    EXPECT_EQ(updates(), (std::vector<std::pair<std::string, std::string>>{
                             {"601", "[31]"}, {"602", "[41,42]"}, {"602", "[41]"}}));
}

}  // namespace
