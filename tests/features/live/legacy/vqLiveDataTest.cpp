/*
 * Checks the hub's requests, its reading of the replies and its draft file. A request goes out
 * through the hub, lastCall waits for its reply and gives back what was sent, and the tests
 * compare the method and the exact JSON. Where a reply matters, a handler on the catcher passes it
 * to the hub's parser, so results may be read only after lastCall. Drafts need no server: they
 * live in one file shared with the hub of the second design, and that test works on the file from
 * both sides.
 */
#include "features/live/legacy/vqLiveData.h"

#include "app/public/vqAppFolders.h"
#include "base/vqJson.h"
#include "features/live/vqLiveData.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"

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

namespace {

class LegacyLiveHub : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        catcher = new ReplyCatcher();
        hub = new vqLiveData();
    }
    void TearDown() override {
        // Replies still on their way would go to the catcher, so all that were asked for are
        // awaited before it and the hub are released.
        ASSERT_TRUE(waitForReplies(catcher->replies, sent));
        hub->release();
        catcher->release();
        LegacyLiveFixture::TearDown();
    }
    SEL_HttpResponse reply() { return httpresponse_selector(ReplyCatcher::OnReply); }
    // The last call after its reply came back.
    LessonCall lastCall() {
        ++sent;
        EXPECT_TRUE(waitForReplies(catcher->replies, sent));
        std::vector<LessonCall> all = recordedCalls();
        return all.empty() ? LessonCall{} : all.back();
    }
    std::string draftPath() { return vqApp::GetUserShareDir() + "/livedraft.dat"; }
    // A missing file reads as empty text.
    std::string draftFile() {
        std::ifstream in(draftPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeDraftFile(const std::string& text) {
        // Opening a file for writing does not create its folder. The stream below is a temporary,
        // closed at the end of its statement, so the text is on disk before a hub reads it.
        std::filesystem::create_directories(std::filesystem::path(draftPath()).parent_path());
        std::ofstream(draftPath()) << text;
    }
    // The drafts in the file, as {id: the draft's text}.
    std::vector<std::string> fileIds() {
        std::vector<std::string> ids;
        std::unique_ptr<vqJson> file = Json(draftFile());
        std::vector<vqJsonNode*>* list = file->getArray("list");
        for (size_t i = 0; list && i < list->size(); ++i)
            ids.push_back((*list)[i]->getObject()->getString("id", ""));
        return ids;
    }

    ReplyCatcher* catcher = nullptr;
    vqLiveData* hub = nullptr;
    int sent = 0;
};

TEST_F(LegacyLiveHub, ListRequestsCarryTheChannelAndTheStatesAsTheyAre) {
    struct Case {
        const char* name;
        bool lessons, mine, extra, supervising;
        // For lessons these go out as v4, v5 and v6 in turn; for meetings the states go out as v4.
        // A list that is empty or holds only -1 leaves its member out.
        std::vector<int32_t> first, second, states;
        const char* method;
        const char* v;
    };
    const Case cases[] = {
        {"all lessons of the channel",
         true,
         false,
         false,
         false,
         {-1},
         {-1},
         {-1},
         "livelist",
         R"({"v1":2,"v2":4,"v3":0,"v8":1133,"v9":7})"},
        {"the user's own lessons, whatever the channel",
         true,
         true,
         true,
         false,
         {3},
         {},
         {2, 3},
         "mylivelist",
         R"({"v1":2,"v2":4,"v3":1,"v4":[3],"v6":[2,3],"v8":1133,"v9":255})"},
        {"supervised lessons",
         true,
         false,
         false,
         true,
         {},
         {5},
         {},
         "livelist",
         R"({"v1":2,"v2":4,"v3":0,"v5":[5],"v7":1,"v8":1133,"v9":7})"},
        {"meetings of a state",
         false,
         false,
         false,
         false,
         {},
         {},
         {1},
         "meetinglist",
         R"({"v1":2,"v2":4,"v3":0,"v4":[1]})"},
        {"the user's supervised meetings",
         false,
         true,
         true,
         true,
         {},
         {},
         {},
         "usermeetinglist",
         R"({"v1":2,"v2":4,"v3":1,"v5":1})"},
    };
    // Sent with lessons as v8 and v9 and not with meetings. The user's own lessons carry 255 in v9
    // instead of this tag.
    hub->appId = 1133;
    hub->subTag = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub->supervising = c.supervising;
        ASSERT_TRUE(hub->requestLiveList(2, vqLiveData::kPageSize, c.lessons, c.mine, c.extra, c.first,
                                         c.second, c.states, catcher, reply()));
        const LessonCall call = lastCall();
        EXPECT_EQ(c.method, call.method);
        // The whole text is compared, so a member that should be absent fails the case even if its
        // value is harmless.
        EXPECT_EQ(c.v, call.v);
    }
}

TEST_F(LegacyLiveHub, LessonCallsNameTheMeetingAndTheSuperviseMode) {
    vqLiveItemInfo record;
    record.id = "M1";
    struct Case {
        int type;
        bool supervising;
        std::function<bool()> send;
        const char* method;
        const char* v;
    };
    // Type 0 is asked for with "getLiveinfo", types 1 and 5 with "getmeeting". Deleting uses one
    // method for both kinds and tells them apart by v1: 1 for a lesson, 2 for a meeting.
    // Supervising adds one more member with the value 1.
    const Case cases[] = {
        {0, false, [&] { return hub->requestLiveInfo(&record, catcher, reply(), nullptr); }, "getLiveinfo",
         R"({"v1":"M1"})"},
        {1, true, [&] { return hub->requestLiveInfo(&record, catcher, reply(), nullptr); }, "getmeeting",
         R"({"v1":"M1","v2":1})"},
        {5, false, [&] { return hub->requestLiveInfo(&record, catcher, reply(), nullptr); }, "getmeeting",
         R"({"v1":"M1"})"},
        {0, true, [&] { return hub->requestDeleteLive(&record, catcher, reply()); }, "del_live",
         R"({"v1":1,"v2":"M1","v3":1})"},
        {1, false, [&] { return hub->requestDeleteLive(&record, catcher, reply()); }, "del_live",
         R"({"v1":2,"v2":"M1"})"},
        {0, false, [&] { return hub->requestBuy(&record, catcher, reply()); }, "to_buy", R"({"v1":"M1"})"},
        {0, true, [&] { return hub->requestBuy(&record, catcher, reply()); }, "to_buy",
         R"({"v1":"M1","v2":1})"},
        {1, true, [&] { return hub->requestMeetingMembers(&record, catcher, reply()); }, "get_meetingmember",
         R"({"v1":"M1","v2":1})"},
        {1, false, [&] { return hub->requestAddMeetingUser(&record, catcher, reply()); }, "addmeetinguser",
         R"({"v1":"M1"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " type " + std::to_string(c.type));
        // The lambdas hold the record by reference and reach the hub through the fixture, so the
        // type and the mode set here are what send uses.
        record.liveType = c.type;
        hub->supervising = c.supervising;
        ASSERT_TRUE(c.send());
        const LessonCall call = lastCall();
        EXPECT_EQ(c.method, call.method);
        EXPECT_EQ(c.v, call.v);
    }
}

TEST_F(LegacyLiveHub, TheAppPowerLetsAUserCreateMeetingsWhateverTheServerSaid) {
    const char* refusal = R"({"c":200,"v":{"v1":[{"filter_type":3,"filter_key":2,"filter_value":"On air"}],
      "v2":{"super":1,"newlive":1,"newmeeting":0}}})";
    answer("getfilterkey", refusal);
    // Stays in place for the loop below, so the later replies are parsed in the same way.
    catcher->onReply = [&](int status, vqHttpResponse* response) {
        EXPECT_TRUE(hub->parseFilterKeys(status, response));
    };
    ASSERT_TRUE(hub->requestFilterKeys(catcher, reply(), nullptr));
    // Also waits for the reply; the hub's rights below are not filled in before that.
    EXPECT_EQ(R"({"t":1})", lastCall().v);
    EXPECT_FALSE(hub->canCreateMeeting);
    EXPECT_TRUE(hub->super && hub->canCreateLive);
    // The text is found by filter_type and then filter_key, here 3 and 2.
    EXPECT_EQ("On air", hub->filterTexts[3][2]);
    EXPECT_EQ(1u, hub->filterTexts[3].size()) << "no replay option in this design";

    for (int app : {1068, 11}) {
        SCOPED_TRACE(app);
        session.powers.clear();
        // Naming the key is enough to add an entry for the app; its value is left at the default.
        session.powers[app];
        // One app is tried against a reply that refuses meetings, the other against a reply that
        // says nothing about rights.
        answer("getfilterkey", app == 11 ? R"({"c":200,"v":{}})" : refusal);
        ASSERT_TRUE(hub->requestFilterKeys(catcher, reply(), nullptr));
        lastCall();
        EXPECT_TRUE(hub->canCreateMeeting);
    }
}

TEST_F(LegacyLiveHub, ADetailReplyFillsTheRecordAndABadOneChangesNothing) {
    // An attachment entry of type 2 becomes the detail text. The value of type 4 is JSON inside a
    // string, so it has to be parsed once more to give the attachment list.
    answer("getLiveinfo", R"({"c":200,"v":{"v1":{"basic_tag":{"id":"L1","name":"Tides"},"limit_num":40,
      "att_tag":[{"att_type":2,"att_value":"intro"},{"att_type":4,"att_value":"{\"attach\":[{\"unique\":\"u\",\"name\":\"n.pdf\"}]}"}]}}})");
    vqLiveItemInfo record;
    record.id = "L1";
    // Written by each reply. It is true after the first, so the false at the end must come from
    // the second.
    bool accepted = false;
    catcher->onReply = [&](int status, vqHttpResponse* response) {
        accepted = hub->parseLiveInfo(&record, status, response);
    };
    ASSERT_TRUE(hub->requestLiveInfo(&record, catcher, reply(), nullptr));
    lastCall();
    EXPECT_TRUE(accepted);
    EXPECT_EQ("Tides", record.name);
    EXPECT_EQ(40, record.limitNum);
    EXPECT_EQ("intro", record.detail);
    ASSERT_EQ(1u, record.attach.size());

    // Here v1 is a string where the lesson's object belongs; the reply is refused and the record
    // keeps its name.
    answer("getLiveinfo", R"({"c":200,"v":{"v1":"L1"}})");
    ASSERT_TRUE(hub->requestLiveInfo(&record, catcher, reply(), nullptr));
    lastCall();
    EXPECT_FALSE(accepted);
    EXPECT_EQ("Tides", record.name);
}

// Two hubs on the file (one of each design here) never drop or renumber each other's drafts, and a draft of
// the second design keeps the members this design does not know.
TEST_F(LegacyLiveHub, DraftChangesApplyOnlyThemselvesToTheSharedFile) {
    // Two entries as the second design writes them: a series with a member this design does not
    // know, and a course of one hour, from 1000 to 4600.
    writeDraftFile(
        R"({"ver":1,"list":[{"id":"5","type":4,"name":"Series","end_t":9,"sub_live":[{"name":"a"}]},
      {"id":"4","type":1,"name":"Second course","begin_t":1000,"end_t":4600,"review_price":300}]})");
    hub->loadDrafts();
    ASSERT_EQ(1u, hub->drafts().size()) << "no series in this design";
    EXPECT_EQ(vqLiveItemInfo::kCourse, hub->drafts()[0]->liveType);

    auto* second = new vqLiveVideoV2::vqLiveData();
    vqLiveVideoV2::vqLiveItemInfo theirs;
    theirs.liveType = vqLiveVideoV2::vqLiveItemInfo::kMeeting;
    theirs.name = "Their meeting";
    ASSERT_TRUE(second->saveDraft(&theirs));
    // The highest number in the file was 5, the series, so the next is 6.
    EXPECT_EQ("6", theirs.id);

    // This hub read the file before that save: its new draft still takes a number above all of them.
    vqLiveItemInfo mine;
    mine.liveType = vqLiveItemInfo::kMeeting;
    mine.name = "My meeting";
    // The file must be read again before a number is chosen: this hub's own list knows nothing of
    // 6 and would give it out twice.
    ASSERT_TRUE(hub->saveDraft(&mine));
    EXPECT_EQ("7", mine.id);
    EXPECT_EQ((std::vector<std::string>{"7", "6", "5", "4"}), fileIds());
    // The file has four drafts, but the series is not listed in this design.
    EXPECT_EQ(3u, hub->drafts().size());

    // Moving the second design's course an hour later moves its end with it and keeps its replay price.
    vqLiveItemInfo course = *hub->drafts().back();
    // The length of 3600 is kept, so the end goes from 4600 to 8200.
    course.beginT += 3600;
    ASSERT_TRUE(hub->saveDraft(&course));
    std::unique_ptr<vqJson> file = Json(draftFile());
    // A saved draft goes to the front of the file, so the course that was last is now first.
    vqJson* moved = (*file->getArray("list"))[0]->getObject();
    EXPECT_EQ("4", std::string(moved->getString("id", "")));
    EXPECT_EQ(8200, moved->getInt64("end_t", 0));
    EXPECT_EQ(300, moved->getInt("review_price", 0));
    vqLiveVideoV2::vqLiveItemInfo readBySecond;
    // Read back with the second design's own record, to show that the type written here still
    // means a course there.
    readBySecond.readFromJson(moved);
    EXPECT_EQ(vqLiveVideoV2::vqLiveItemInfo::kCourse, readBySecond.liveType);

    ASSERT_TRUE(hub->removeDraft("7"));
    // The second hub loads again because its own list dates from before the last changes to the
    // file.
    ASSERT_TRUE(second->loadDrafts());
    EXPECT_EQ(3u, second->drafts().size()) << "the series, their meeting and the course stay";
    // The series' member is still there after two saves and a removal by the hub that does not
    // know it.
    EXPECT_NE(std::string::npos, draftFile().find("sub_live"));
    second->release();
}

}  // namespace
