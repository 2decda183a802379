/*
 * Checks the requests a vqLiveData hub sends, how it reads the answers, and the drafts it keeps on
 * disk. A request goes out with the shared catcher as its target; lastCall then waits for the
 * reply and returns the recorded method and JSON arguments for comparison. Where an answer has to
 * be parsed, the test sets its canned answer and the catcher's onReply before sending, because
 * parsing happens inside the callback. Draft tests write the file first and then make a hub, or
 * read the file after a save. Supervise mode is shared between hubs, so the release of the last
 * one matters.
 */
#include "features/live/vqLiveData.h"

#include "app/public/vqAppFolders.h"
#include "base/vqJson.h"
#include "features/live/vqLiveVisitFlags.h"
#include "tests/features/live/LiveFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using live_test::Json;
using live_test::LessonCall;
using live_test::ReplyCatcher;
using live_test::Text;
using vqLiveVideoV2::vqLiveData;
using vqLiveVideoV2::vqLiveFilters;
using vqLiveVideoV2::vqLiveItemInfo;
using vqLiveVideoV2::vqLiveVisitFlags;

namespace {

// Owns the reply catcher and the hubs of a test and counts the requests sent, so that nothing is
// released while a reply is still on its way.
class LiveHub : public live_test::LiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        catcher = new ReplyCatcher();
        // The autorelease balances the new and the retain is the fixture's own reference, given
        // back in TearDown.
        catcher->autorelease();
        catcher->retain();
    }
    void TearDown() override {
        // Replies call into the catcher, and some handlers use a hub, so both may be released only
        // after the expected replies have arrived.
        ASSERT_TRUE(waitForReplies(catcher->replies, sent));
        for (vqLiveData* hub : hubs)
            hub->release();
        catcher->release();
    }
    // The reference from new belongs to the hubs list and is released in TearDown. A test that
    // releases a hub itself must take it off the list first.
    vqLiveData* newHub() {
        hubs.push_back(new vqLiveData());
        return hubs.back();
    }
    SEL_HttpResponse reply() { return httpresponse_selector(ReplyCatcher::OnReply); }
    // The last call after its reply came back.
    LessonCall lastCall() {
        // Counts one request per call, so it must be called exactly once after each request that
        // was sent. A second call would wait for a reply that never comes.
        ++sent;
        EXPECT_TRUE(waitForReplies(catcher->replies, sent));
        std::vector<LessonCall> all = recordedCalls();
        // With nothing recorded, an empty call is returned, so the comparisons fail with a
        // readable message where back() on an empty vector would be undefined.
        return all.empty() ? LessonCall{} : all.back();
    }
    std::string draftPath() { return vqApp::GetUserShareDir() + "/livedraft.dat"; }
    std::string draftFile() {
        // A missing file reads as an empty string.
        std::ifstream in(draftPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeDraftFile(const std::string& text) {
        // An ofstream does not create folders, and the user's share folder may not exist before
        // the hub has saved anything.
        std::filesystem::create_directories(std::filesystem::path(draftPath()).parent_path());
        std::ofstream(draftPath()) << text;
    }

    ReplyCatcher* catcher = nullptr;
    std::vector<vqLiveData*> hubs;
    // Requests whose replies are expected, raised by lastCall and checked once more in TearDown.
    int sent = 0;
};

// Empty filter lists and {-1} both mean no limit and leave their field out. States are widened: 2
// is sent as [4,2] and 3 as [5,3], so {2,3} becomes [4,2,5,3]. The replay option 259 sends the
// states of 3 plus a flag of its own, v8 for lessons and v6 for meetings.
TEST_F(LiveHub, ListRequestsCarryTheFiltersStatesAndPatrolScope) {
    struct Case {
        const char* name;
        // Lessons or meetings, and the user's own or not, choose the method name; supervising with
        // patrol permission switches the meeting list to its patrol method.
        bool lessons, mine, extra;
        vqLiveFilters filters;
        bool supervising, patrol, super;
        int patrolKind, patrolZone;
        const char* method;
        const char* v;
    };
    const Case cases[] = {
        {"all lessons without limits",
         true,
         false,
         false,
         {{-1}, {-1}, {-1}},
         false,
         false,
         false,
         0,
         0,
         "livelist",
         R"({"v1":2,"v2":4,"v3":0})"},
        {"lessons of two states",
         true,
         false,
         false,
         {{3, 4}, {}, {2, 3}},
         false,
         false,
         false,
         0,
         0,
         "livelist",
         R"({"v1":2,"v2":4,"v3":0,"v4":[3,4],"v6":[4,2,5,3]})"},
        {"lesson replays only",
         true,
         true,
         true,
         {{}, {7}, {259}},
         false,
         false,
         false,
         0,
         0,
         "mylivelist",
         R"({"v1":2,"v2":4,"v3":1,"v5":[7],"v6":[5,3],"v8":1})"},
        {"meeting replays only",
         false,
         false,
         false,
         {{}, {}, {259}},
         false,
         false,
         false,
         0,
         0,
         "meetinglist",
         R"({"v1":2,"v2":4,"v3":0,"v4":[5,3],"v6":1})"},
        {"a supervisor's super lessons",
         true,
         false,
         false,
         {},
         true,
         false,
         true,
         0,
         0,
         "livelist",
         R"({"v1":2,"v2":4,"v3":0,"v7":1})"},
        {"the user's meetings",
         false,
         true,
         true,
         {{}, {}, {1}},
         false,
         false,
         false,
         0,
         0,
         "usermeetinglist",
         R"({"v1":2,"v2":4,"v3":1,"v4":[1]})"},
        {"patrolled meetings of a scope",
         false,
         false,
         true,
         {{}, {}, {2}},
         true,
         true,
         false,
         4,
         88,
         "meetinglist_patrol",
         R"({"v1":2,"v2":4,"v3":[4,2],"v5":4,"v6":88})"},
        {"patrolled meetings of the user's organisation",
         false,
         false,
         false,
         {},
         true,
         true,
         false,
         0,
         0,
         "meetinglist_patrol",
         R"({"v1":2,"v2":4,"v5":4,"v6":7})"},
    };
    // School 7 is what the last case falls back on: with no patrol kind or zone chosen, the
    // request carries 4 and 7 as its scope.
    session.powers[vqLiveData::kAppId].schools = {7};
    vqLiveData* hub = newHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One hub serves all the cases, so each sets the full state again; otherwise a supervising
        // case would leak into the ones after it.
        hub->setSupervising(c.supervising);
        hub->setPatrolPermission(c.patrol);
        hub->super = c.super;
        hub->patrolKind = c.patrolKind;
        hub->patrolZoneId = c.patrolZone;
        // Fatal on false, because lastCall would then wait for a reply to a request that was never
        // sent.
        ASSERT_TRUE(hub->requestLiveList(2, c.lessons, c.mine, c.extra, c.filters, catcher, reply()));
        const LessonCall call = lastCall();
        EXPECT_EQ(c.method, call.method);
        EXPECT_EQ(c.v, call.v);
    }
}

// Supervise mode adds a flag of 1 to deletions and to both member requests, and without it the
// field is left out. Buying always carries v2: 1 with no lists given, 3 with both.
TEST_F(LiveHub, SuperviseModeMarksDeletionsAndMeetingMembers) {
    vqLiveData* hub = newHub();
    vqLiveItemInfo record;
    vqLiveItemInfo* meeting = &record;
    meeting->id = "M1";
    meeting->liveType = vqLiveItemInfo::kMeeting;
    struct Case {
        bool supervising;
        // A callable, so the request is built inside the loop, after the case has set supervise
        // mode on the hub.
        std::function<bool()> send;
        const char* method;
        const char* v;
    };
    const Case cases[] = {
        {false, [&] { return hub->requestDeleteLive(meeting, catcher, reply()); }, "del_live",
         R"({"v1":2,"v2":"M1"})"},
        {true, [&] { return hub->requestDeleteLive(meeting, catcher, reply()); }, "del_live",
         R"({"v1":2,"v2":"M1","v3":1})"},
        {true, [&] { return hub->requestMeetingMembers(meeting, catcher, reply()); }, "get_meetingmember",
         R"({"v1":"M1","v2":1})"},
        {true, [&] { return hub->requestAddMeetingUser(meeting, catcher, reply()); }, "addmeetinguser",
         R"({"v1":"M1","v2":1})"},
        {false, [&] { return hub->requestAddMeetingUser(meeting, catcher, reply()); }, "addmeetinguser",
         R"({"v1":"M1"})"},
        {false, [&] { return hub->requestLiveInfo(meeting, catcher, reply(), nullptr); }, "getmeeting",
         R"({"v1":"M1","v2":0})"},
        {false, [&] { return hub->requestBuy(meeting, {}, {}, catcher, reply()); }, "to_buy",
         R"({"v1":"M1","v2":1})"},
        {false, [&] { return hub->requestBuy(meeting, {2}, {3}, catcher, reply()); }, "to_buy",
         R"({"v1":"M1","v4":[3],"v3":[2],"v2":3})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        hub->setSupervising(c.supervising);
        ASSERT_TRUE(c.send());
        const LessonCall call = lastCall();
        EXPECT_EQ(c.method, call.method);
        EXPECT_EQ(c.v, call.v);
    }
    // The same purchase with empty lists sends 2 where it sent 1 before, so the value also depends
    // on the state of the live.
    meeting->liveState = 3;
    ASSERT_TRUE(hub->requestBuy(meeting, {}, {}, catcher, reply()));
    EXPECT_EQ(R"({"v1":"M1","v2":2})", lastCall().v);
    // A null record is refused and nothing is sent, so no lastCall may follow.
    EXPECT_FALSE(hub->requestLiveInfo(nullptr, catcher, reply(), nullptr));
}

// Options are stored by filter type, then by key. The answer holds key 1 of type 1 twice and the
// later text wins; the stray 7 in the list is not an object and is skipped.
TEST_F(LiveHub, FilterKeysFillTheOptionsAndTheRights) {
    session.powers[vqLiveData::kAppId].zones = {320};
    vqLiveData* hub = newHub();
    answer("getfilterkey", R"({"c":200,"v":{"v1":[
        {"filter_type":1,"filter_key":1,"filter_value":"Grade 1"},{"filter_type":1,"filter_key":1,"filter_value":"First"},
        {"filter_type":2,"filter_key":5,"filter_value":"Maths"},{"filter_type":3,"filter_key":2,"filter_value":"Live"},7],
        "v2":{"super":1,"newlive":1,"newmeeting":0,"isblack":0}}})");
    // Set before the request, since the reply is parsed when it arrives, while lastCall is
    // waiting.
    catcher->onReply = [hub](int status, vqHttpResponse* response) {
        EXPECT_TRUE(hub->parseFilterKeys(status, response));
    };
    ASSERT_TRUE(hub->requestFilterKeys(catcher, reply(), nullptr));
    EXPECT_EQ(R"({"t":1})", lastCall().v);
    EXPECT_EQ("First", hub->filterTexts[1][1]);
    EXPECT_EQ("Maths", hub->filterTexts[2][5]);
    // This text is not in the answer: the hub adds the option itself next to the states it
    // received.
    EXPECT_EQ("Replays", hub->filterTexts[3][vqLiveData::kPlaybackState]);
    EXPECT_TRUE(hub->super && hub->canCreateLive && !hub->canCreateMeeting && !hub->isBlack);
    EXPECT_TRUE(hub->hasPatrolPermission());

    // Without a state group there is no replay option; a failed reply shows its message.
    answer("getfilterkey",
           R"({"c":200,"v":{"v1":[{"filter_type":1,"filter_key":2,"filter_value":"Grade 2"}]}})");
    ASSERT_TRUE(hub->requestFilterKeys(catcher, reply(), nullptr));
    lastCall();
    // The first answer had filled this group, so its being empty shows that each answer replaces
    // the options and does not merge into them.
    EXPECT_TRUE(hub->filterTexts[3].empty());
    EXPECT_EQ("Grade 2", hub->filterTexts[1][2]);
    // The HTTP exchange succeeds but the code inside is 500, so parsing returns false and the
    // message becomes the title of a dialog.
    answer("getfilterkey", R"({"c":500,"msg":"No filters today"})");
    catcher->onReply = [hub](int status, vqHttpResponse* response) {
        EXPECT_FALSE(hub->parseFilterKeys(status, response));
    };
    ASSERT_TRUE(hub->requestFilterKeys(catcher, reply(), nullptr));
    lastCall();
    // Exactly one box, so the two good answers before raised none.
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("No filters today", dialogs.boxes.back().title);
    EXPECT_FALSE(dialogs.waitingShown);
}

// A record whose type is not set to meeting is fetched with getLiveinfo. The attribute with
// att_type 2 fills detail.
TEST_F(LiveHub, LessonDetailsFillTheRecord) {
    vqLiveData* hub = newHub();
    vqLiveItemInfo record;
    vqLiveItemInfo* lesson = &record;
    lesson->id = "L1";
    answer("getLiveinfo", R"({"c":200,"v":{"v1":{"live_type":1,"basic_tag":{"id":"L1","name":"Physics"},
        "att_tag":[{"att_type":2,"att_value":"About"}]}}})");
    catcher->onReply = [&](int status, vqHttpResponse* response) {
        EXPECT_TRUE(hub->parseLiveInfo(lesson, status, response));
    };
    ASSERT_TRUE(hub->requestLiveInfo(lesson, catcher, reply(), nullptr));
    EXPECT_EQ("getLiveinfo", lastCall().method);
    EXPECT_EQ("Physics", lesson->name);
    EXPECT_EQ("About", lesson->detail);

    // An answer without v1 makes parsing fail, and the record must keep what the earlier answer
    // gave it.
    answer("getLiveinfo", R"({"c":200,"v":{}})");
    catcher->onReply = [&](int status, vqHttpResponse* response) {
        EXPECT_FALSE(hub->parseLiveInfo(lesson, status, response));
    };
    ASSERT_TRUE(hub->requestLiveInfo(lesson, catcher, reply(), nullptr));
    lastCall();
    EXPECT_EQ("Physics", lesson->name);
}

// New numbers continue from the highest one in the file, not from the last entry: the list ends
// with 3, yet the first save gets 8 because 7 is also there.
TEST_F(LiveHub, DraftsKeepTheirNumbersAndTheNewestSaveFirst) {
    writeDraftFile(
        R"({"ver":1,"list":[{"id":"7","type":1,"name":"Old"},{"id":"3","type":2,"name":"Older"}]})");
    vqLiveData* hub = newHub();
    ASSERT_EQ(2u, hub->drafts().size());
    vqLiveItemInfo firstRecord;
    vqLiveItemInfo* first = &firstRecord;
    first->name = "First";
    // Saving writes the new number and the draft mark back into the caller's record.
    ASSERT_TRUE(hub->saveDraft(first));
    EXPECT_EQ("8", first->id);
    EXPECT_TRUE(first->isDraft);
    first->name = "First again";
    // The record now has a number, so this save replaces the draft and does not add one. Two old
    // drafts and two new records therefore give four, not five.
    ASSERT_TRUE(hub->saveDraft(first));
    EXPECT_EQ("8", first->id);
    vqLiveItemInfo secondRecord;
    vqLiveItemInfo* second = &secondRecord;
    ASSERT_TRUE(hub->saveDraft(second));
    EXPECT_EQ("9", second->id);
    ASSERT_EQ(4u, hub->drafts().size());

    std::unique_ptr<vqJson> file = Json(draftFile());
    EXPECT_EQ(1, file->getInt("ver", 0));
    std::vector<std::string> names;
    // Collects the ids in file order, so the order of the saves can be compared.
    for (vqJsonNode* entry : *file->getArray("list"))
        names.emplace_back(entry->getObject()->getString("id", ""));
    ASSERT_EQ(4u, names.size());
    // Both new saves come before the drafts read from the file.
    EXPECT_EQ((std::vector<std::string>{"9", "8"}),
              std::vector<std::string>(names.begin(), names.begin() + 2));
    EXPECT_NE(std::string::npos, draftFile().find("First again"));
    // Masking with perms::all leaves only the permission bits; the drafts must be readable and
    // writable by their owner alone.
    EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
              std::filesystem::status(draftPath()).permissions() & std::filesystem::perms::all);

    // A second hub reads them back.
    vqLiveData* again = newHub();
    EXPECT_EQ(4u, again->drafts().size());
    // Holds the highest number in use, not the one after it.
    EXPECT_EQ(9, again->nextDraftId);
    // Removing a draft rewrites the file at once, which is why the text can be looked for right
    // after it.
    ASSERT_TRUE(again->removeDraft("8"));
    EXPECT_EQ(std::string::npos, draftFile().find("First again"));
}

// The draft carries fields that are not touched here, such as app_id, sub_tag and the hosts of a
// nested live. Renaming and saving must write them back unchanged, or editing a draft would lose
// data.
TEST_F(LiveHub, DraftsKeepWhatTheOtherDesignWrote) {
    writeDraftFile(R"({"ver":1,"list":[{"id":"4","type":4,"name":"Series","app_id":1068,"sub_tag":{"x":1},
        "sub_live":[{"name":"One","end_t":9,"price":150,"hosts":["h1"]}]}]})");
    vqLiveData* hub = newHub();
    ASSERT_EQ(1u, hub->drafts().size());
    // The hub owns this record; it is changed in place and saved again under its number 4.
    vqLiveItemInfo* draft = hub->drafts()[0];
    draft->name = "Series renamed";
    ASSERT_TRUE(hub->saveDraft(draft));
    std::unique_ptr<vqJson> file = Json(draftFile());
    vqJson* entry = (*file->getArray("list"))[0]->getObject();
    EXPECT_EQ("Series renamed", std::string(entry->getString("name", "")));
    EXPECT_EQ(1068, entry->getInt("app_id", 0));
    EXPECT_EQ(1, entry->getChildInt("sub_tag", "x", 0));
    vqJson* sub = (*entry->getArray("sub_live"))[0]->getObject();
    EXPECT_EQ(150, sub->getInt("price", 0));
    EXPECT_EQ(R"(["h1"])", sub->findNode("hosts", false)->toString());
}

// A file with another version number is ignored as a whole and the next save writes version 1. A
// file that cannot be parsed also gives no drafts, but its content is kept under the same name
// with ".bad" added.
TEST_F(LiveHub, FilesOfAnotherVersionOrUnreadableLoadNothing) {
    writeDraftFile(R"({"ver":2,"list":[{"id":"5","name":"Future"}]})");
    vqLiveData* hub = newHub();
    EXPECT_FALSE(hub->loadDrafts());
    EXPECT_TRUE(hub->drafts().empty());
    vqLiveItemInfo draft;
    ASSERT_TRUE(hub->saveDraft(&draft));
    EXPECT_EQ(1, Json(draftFile())->getInt("ver", 0));

    writeDraftFile(R"({"ver":1,"list":[)");
    // A new hub is needed to read the new content, as the first one has already dealt with the
    // earlier file.
    vqLiveData* broken = newHub();
    EXPECT_TRUE(broken->drafts().empty());
    EXPECT_TRUE(std::filesystem::exists(draftPath() + ".bad"));
}

TEST_F(LiveHub, AFailedDraftWriteIsReported) {
    vqLiveData* hub = newHub();
    // A folder where the file should be cannot be replaced by it.
    std::filesystem::create_directories(draftPath() + "/blocked");
    vqLiveItemInfo draft;
    // The write fails and saveDraft says so, but the draft stays in the hub's list, so it is not
    // lost while the hub lives.
    EXPECT_FALSE(hub->saveDraft(&draft));
    EXPECT_EQ(1u, hub->drafts().size());
}

// Supervise mode and patrol permission are shared: what one hub sets the other sees. They last as
// long as any hub is alive and are cleared when the last one is released.
TEST_F(LiveHub, SuperviseModeEndsWithTheVisit) {
    vqLiveData* hub = newHub();
    hub->setSupervising(true);
    hub->setPatrolPermission(true);
    vqLiveData* second = newHub();
    EXPECT_TRUE(second->isSupervising());
    // The test releases these two hubs itself, so they leave the list first, or TearDown would
    // release them again.
    hubs.clear();
    hub->release();
    EXPECT_TRUE(second->isSupervising());
    // The last living hub goes here, which ends the visit; the hub made next starts with both
    // settings off.
    second->release();
    vqLiveData* next = newHub();
    EXPECT_FALSE(next->isSupervising());
    EXPECT_FALSE(next->hasPatrolPermission());

    // Another user signing in does not inherit it either.
    next->setSupervising(true);
    // Here the hub stays alive and only the user changes, so the mode has to be tied to the user
    // as well as to the hubs.
    signIn(app, vqtest::SessionUser::teacher(6002, "Teacher Wu"));
    EXPECT_FALSE(next->isSupervising());
}

}  // namespace

namespace {

// The session reads the comment configuration again whenever it likes (a sign-in, a refresh): a visit keeps
// the settings it began with.
TEST_F(LiveHub, TheHubKeepsTheCommentSettingsOfTheLiveLessonsThroughAReload) {
    // One part for each thing the hub takes over: appconf, config and method.
    session.commentConfig =
        Json(R"({"appconf":{"max_barrage_count":30},"config":{"sort":1},"method":[{"m":"a"}]})");
    vqLiveData* hub = newHub();
    // The new configuration has another count and neither config nor method, so a hub that looked
    // at the session now would find 5 and two nulls in place of 30 and its own settings.
    session.commentConfig = Json(R"({"appconf":{"max_barrage_count":5}})");
    ASSERT_NE(nullptr, hub->appConf);
    EXPECT_EQ(30, hub->appConf->getInt("max_barrage_count", 0));
    ASSERT_NE(nullptr, hub->config);
    EXPECT_EQ(1, hub->config->getInt("sort", 0));
    ASSERT_NE(nullptr, hub->methods);
    // methods is the array node itself, not an object holding it, so its entries are reached
    // through getArray().
    EXPECT_EQ(1u, hub->methods->getArray()->size());
}

}  // namespace
