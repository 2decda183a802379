/*
 * Covers the pages of a live room: which tabs each kind of lesson has, what rows a tab puts in the
 * list, how courseware is opened or fetched, and how a meeting's members are grouped. Helpers
 * assemble the lesson reply as JSON text, and the fixtures enter a room with it, select a tab and
 * read the rows back. The tabs share one list, ListView_5, so its rows have to be read again after
 * each change of tab. The members fixture adds the chat server, whose user lists tell the page who
 * is online.
 */
#include "features/live/vqLiveRoomPages.h"

#include "base/vqFileSystem.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqResourcePlaceServices.h"
#include "features/live/vqLiveChatView.h"
#include "tests/features/live/LiveRoomScreenFixture.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace live_room_test;
using vqLiveVideoV2::vqLiveRoomPages;

// The tests find the RscStrings by their text, with the %d replaced by a count, but they compare
// message boxes by their key.
constexpr const char* kPageTexts = R"({"RscStrings":{"livevideo_living_loading":"loading",
  "livevideo_living_viewercount":"%d","livevideo_detail_noattach_course":"no files",
  "livevideo_detail_noattach_meeting":"no materials","livevideo_detail_nodetail":"nothing written",
  "livevideo_living_membertoobig":"members unlisted","livevideo_living_onlinecount":"online %d",
  "livevideo_living_notonlinecount":"offline %d","living_attachment_openbtn":"open",
  "living_attachment_downloadbtn":"download"},
  "MsgStrings":{"doc_open_fail":"cannot open","download_file_error":"not downloaded"}})";

// A lesson on air of that kind with extra members of its detail.
std::string KindReply(int liveType, const std::string& extra, const std::string& chat = "") {
    // The pieces chat and extra are pasted in ahead of customer_add, so each must be either empty
    // or a run of members that ends with a comma.
    return R"({"c":200,"v":{"v1":{"basic_tag":{"id":"L1","name":"Fractions","owner":77,"live_state":2,)"
           R"("begin_t":)" +
           std::to_string(kNow - 60) + R"(,"end_t":)" + std::to_string(kNow + 3600) + R"(},"live_type":)" +
           std::to_string(liveType) + R"(,"timestamp":)" + std::to_string(kNow) + "," + chat + extra +
           R"("customer_add":"rtmp://live.example/app/L1","customer_sd":"_sd"}}})";
}

// The attachment list is JSON kept as a string inside the reply, so its inner quotes carry a
// backslash. Each name is used for both unique and name and is pasted in as it is, so it must not
// contain quotes or backslashes. The result ends with the comma KindReply needs.
std::string Courseware(const std::vector<std::string>& names) {
    std::string files;
    for (const std::string& name : names)
        files += std::string(files.empty() ? "" : ",") + R"({\"unique\":\")" + name + R"(\",\"name\":\")" +
                 name + R"(\"})";
    return R"("att_tag":[{"att_type":4,"att_value":"{\"attach\":[)" + files + R"(]}"}],)";
}

std::string SeriesPart(const char* id, int64_t begin, int state) {
    // A part lasts 1800 seconds. The sub_id is 1 for each part, so parts differ by the id in their
    // basic_tag.
    return R"({"sub_id":1,"basic_tag":{"id":")" + std::string(id) + R"(","name":"Part","begin_t":)" +
           std::to_string(begin) + R"(,"end_t":)" + std::to_string(begin + 1800) + R"(,"live_state":)" +
           std::to_string(state) + R"(},"customer_add":"rtmp://live.example/app/)" + id + R"("})";
}

// A series of two parts, the first on air.
std::string SeriesParts() {
    // S1 began a minute before kNow and is in state 2, S2 begins a day after kNow and is in state
    // 1.
    return R"("sub_live":[)" + SeriesPart("S1", kNow - 60, 2) + "," + SeriesPart("S2", kNow + 86400, 1) +
           "],";
}

// Ids come in the order of the bar, so comparing the list checks the order as well as the set.
std::vector<int> TabIds(vqLiveRoomPages* pages) {
    std::vector<int> ids;
    for (int i = 0; i < pages->tabBar()->GetItemCount(); ++i)
        ids.push_back(pages->tabBar()->GetItem(i)->GetId());
    return ids;
}

// Gives an empty string when the row is no control or lacks that label, so a caller may ask a row
// for labels it might not have.
std::string LabelText(cocos2d::CCNode* row, const char* name) {
    auto* control = CLCBase::AsControl(row);
    auto* label = control ? FindChildAs<CLCText>(control, name) : nullptr;
    return label ? label->text : std::string();
}

class LiveRoomPages : public LiveRoom {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveRoom::SetUp());
        // The texts are installed before a test enters a room, so the room's labels are built from
        // them.
        installTextTables(kPageTexts);
    }
    // A room counts as entered once its chat view hangs in the scene. Null means the room was not
    // made or the view did not appear, so callers assert on the result.
    vqLiveLivingScene* enterKind(int liveType, const std::string& extra) {
        vqLiveLivingScene* room = enter(KindReply(liveType, extra));
        if (room && !harness.stepUntil([&] { return room->chatView() && room->chatView()->getParent(); }))
            return nullptr;
        return room;
    }
    CLCListView* list(vqLiveLivingScene* room) {
        return dynamic_cast<CLCListView*>(room->FindControl("ListView_5"));
    }
    // The nodes still belong to the list and are not retained, so use them before another
    // selectTab replaces the rows.
    std::vector<cocos2d::CCNode*> rows(vqLiveLivingScene* room) {
        std::vector<cocos2d::CCNode*> out;
        for (int i = 0; i < list(room)->GetCellCount(); ++i)
            out.push_back(list(room)->GetItemAt(i));
        return out;
    }

    // Records the documents it is asked to open and can be told to refuse. It is declared before
    // its registration, so it outlives it.
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

// Apart from the chat, 0, a course and a meeting share no tab. A series has the tabs of a course
// with 7 put in right after the chat.
TEST_F(LiveRoomPages, TabsFollowTheKindWithTheChatFirst) {
    const struct {
        int liveType;
        std::string extra;
        std::vector<int> tabs;
    } cases[] = {
        {vqLiveItemInfo::kCourse, "", {0, 1, 2, 3}},
        {vqLiveItemInfo::kMeeting, "", {0, 4, 5, 6}},
        {vqLiveItemInfo::kSeries, SeriesParts(), {0, 7, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        vqLiveLivingScene* room = enterKind(c.liveType, c.extra);
        ASSERT_NE(nullptr, room) << c.liveType;
        EXPECT_EQ(c.tabs, TabIds(room->pages())) << c.liveType;
        EXPECT_EQ(vqLiveVideoV2::kRoomTabChat, room->pages()->currentTab()) << c.liveType;
        // Each case enters a room of its own, so the last one is left first.
        live_test::LeaveScreens(harness);
    }
}

TEST_F(LiveRoomPages, AnotherTabTakesTheChatAwayAndTheChatTabBringsItBack) {
    vqLiveLivingScene* room = enterKind(vqLiveItemInfo::kCourse, Courseware({"a.pdf", "b.doc", "c.zip"}));
    ASSERT_NE(nullptr, room);
    room->pages()->selectTab(vqLiveVideoV2::kRoomTabCourseware);
    // The chat view is taken out of the scene but not destroyed: the room still returns it, only
    // without a parent.
    EXPECT_EQ(nullptr, room->chatView()->getParent());
    const std::vector<cocos2d::CCNode*> shown = rows(room);
    ASSERT_EQ(3u, shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        auto* row = CLCBase::AsControl(shown[i]);
        // The last row is built with Panel_32 and the others with Panel_31, so three files give
        // two rows of one sort and one of the other.
        const bool last = i + 1 == shown.size();
        EXPECT_EQ(last, row->FindByName("Panel_32") != nullptr) << i;
        EXPECT_EQ(!last, row->FindByName("Panel_31") != nullptr) << i;
    }
    room->pages()->selectTab(vqLiveVideoV2::kRoomTabChat);
    // The chat view hangs directly under the room and not in the list, which is why the list is
    // empty on the chat tab.
    EXPECT_EQ(room, room->chatView()->getParent());
    EXPECT_TRUE(rows(room).empty());
}

TEST_F(LiveRoomPages, EmptyPagesShowTheirNote) {
    const struct {
        int liveType;
        int tab;
        std::string note;
    } cases[] = {
        {vqLiveItemInfo::kCourse, vqLiveVideoV2::kRoomTabCourseware, "no files"},
        {vqLiveItemInfo::kMeeting, vqLiveVideoV2::kRoomTabMeetingCourseware, "no materials"},
        {vqLiveItemInfo::kCourse, vqLiveVideoV2::kRoomTabTeacher, "nothing written"},
        {vqLiveItemInfo::kMeeting, vqLiveVideoV2::kRoomTabMeetingIntroduction, "nothing written"},
    };
    for (const auto& c : cases) {
        vqLiveLivingScene* room = enterKind(c.liveType, "");
        ASSERT_NE(nullptr, room) << c.tab;
        room->pages()->selectTab(c.tab);
        const std::vector<cocos2d::CCNode*> shown = rows(room);
        // The note is itself a row, so an empty page has one cell and not zero.
        ASSERT_EQ(1u, shown.size()) << c.tab;
        EXPECT_EQ(c.note, LabelText(shown[0], "Label_23")) << c.tab;
        live_test::LeaveScreens(harness);
    }
}

TEST_F(LiveRoomPages, ACopyOnThisComputerOpensAtOnceAndAMissingOneIsFetched) {
    // The copy lies where the application keeps downloads of that reference.
    vqDownloadPlace place;
    // LocateDownload fills in the path where this reference would be kept. Writing a file there
    // before the room is entered makes a.pdf count as already downloaded, while b.doc has no copy.
    ASSERT_TRUE(GetResourcePlaceServices().LocateDownload("a.pdf", "", 0, &place));
    const std::string kept = place.localPath;
    ASSERT_TRUE(vq_write_file(kept.c_str(), "%PDF-1.4", 8));
    vqLiveLivingScene* room = enterKind(vqLiveItemInfo::kCourse, Courseware({"a.pdf", "b.doc"}));
    ASSERT_NE(nullptr, room);
    // These rows can be had without selecting the courseware tab.
    const std::vector<CLCBase*>& courseware = room->pages()->coursewareRows();
    ASSERT_EQ(2u, courseware.size());
    auto* open = FindChildAs<CLCButton>(courseware[0], "Button_45");
    auto* fetch = FindChildAs<CLCButton>(courseware[1], "Button_45");
    EXPECT_EQ("open", open->title);
    EXPECT_EQ("download", fetch->title);

    // The row's index travels as an integer in the last pointer argument: 0 is a.pdf here and 1 is
    // b.doc.
    room->pages()->onCoursewareButton(vqEvents::kClicked, open, nullptr, reinterpret_cast<void*>(0));
    EXPECT_EQ(std::vector<std::string>{kept}, platform.opened);
    // From here the platform refuses to open documents, so the same click has to end in a message
    // box.
    platform.opensDocuments = false;
    room->pages()->onCoursewareButton(vqEvents::kClicked, open, nullptr, reinterpret_cast<void*>(0));
    EXPECT_EQ(std::vector<std::string>{"doc_open_fail"}, dialogs.boxTexts());

    // The platform has no such file, so the fetch fails and says so.
    room->pages()->onCoursewareButton(vqEvents::kClicked, fetch, nullptr, reinterpret_cast<void*>(1));
    // The list of box texts keeps growing, so the refusal above is the first and the failed fetch
    // the second.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().size() == 2; }));
    EXPECT_EQ("download_file_error", dialogs.boxTexts().back());
    EXPECT_FALSE(dialogs.waitingShown);
    // Both clicks on a.pdf reached the platform, the refused one included, and the failed fetch
    // added no third.
    EXPECT_EQ(2u, platform.opened.size());
}

TEST_F(LiveRoomPages, TheDirectoryTabShowsTheSeriesParts) {
    vqLiveLivingScene* room = enterKind(vqLiveItemInfo::kSeries, SeriesParts());
    ASSERT_NE(nullptr, room);
    room->pages()->selectTab(vqLiveVideoV2::kRoomTabDirectory);
    // The header and one row a part.
    EXPECT_EQ(3u, rows(room).size());
}

// The members page against the room's chat, which tells who is online.
class LiveRoomMembers : public LiveRoomChatting {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveRoomChatting::SetUp());
        installTextTables(kPageTexts);
    }
    vqLiveLivingScene* enterMeeting(const std::string& members) {
        // The answer is in place before the room is entered, so it is ready whenever the room asks
        // for it.
        answer("get_meetingmember", R"({"c":200,"v":{"v1":)" + members + "}}");
        vqLiveLivingScene* room = enter(KindReply(vqLiveItemInfo::kMeeting, "", chatFields()));
        // Who is online comes over the chat, so a test can send user lists only after the login is
        // done.
        if (!room || !until([&] { return room->chat() && room->chat()->IsLoggedIn() && room->chatView(); }))
            return nullptr;
        return room;
    }
    // The group titles and the ids listed under each, in page order.
    static std::vector<std::string> page(vqLiveLivingScene* room) {
        std::vector<std::string> out;
        auto* list = dynamic_cast<CLCListView*>(room->FindControl("ListView_5"));
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = CLCBase::AsControl(list->GetItemAt(i));
            // A row holds a group title in Label_51, a note in Label_23 or a list of ids, so
            // adding both labels gives whichever it has. A row with none of these gives an empty
            // string.
            std::string text = LabelText(row, "Label_51") + LabelText(row, "Label_23");
            cocos2d::CCArray* children = row->getChildren();
            // A cocos2d node without children may return a null array, hence the test before
            // count.
            for (unsigned int c = 0; children && c < children->count(); ++c)
                if (auto* names = dynamic_cast<CLCShowIDList*>(children->objectAtIndex(c)))
                    for (int id : names->GetIDs())
                        text += (text.empty() ? "" : " ") + std::to_string(id);
            out.push_back(text);
        }
        return out;
    }
    int userListAsks() const {
        int asks = 0;
        for (const std::vector<uint8_t>& packet : roomServer.received()) {
            const std::string body(packet.begin(), packet.end());
            // The comparison adds 1 or 0, so a packet counts once however often it holds the
            // request.
            asks += body.find("`user_list()") != std::string::npos;
        }
        return asks;
    }
};

TEST_F(LiveRoomMembers, MembersOfflineComeFirstAndEverybodyOnlineAfterThem) {
    vqLiveLivingScene* room = enterMeeting("[1,2,3]");
    ASSERT_NE(nullptr, room);
    // Members are 1, 2 and 3, and 3 and 9 are online. So 1 and 2 are offline, and 9 is listed as
    // online although it is not in the member list.
    sendServerLine("`user_list=[3,9]");
    // The list has to arrive before the tab is opened, so that the page's first build already
    // knows who is online.
    ASSERT_TRUE(until([&] { return room->onlineIds().size() == 2; }));
    room->pages()->selectTab(vqLiveVideoV2::kRoomTabMembers);
    // A blank row closes the page.
    const std::vector<std::string> expected = {"offline 2", "1 2", "online 2", "3 9", ""};
    ASSERT_TRUE(until([&] { return page(room) == expected; })) << ::testing::PrintToString(page(room));
    // Who is online is asked again while the page shows, and a new list rebuilds it.
    ASSERT_TRUE(until([&] {
        // Time is moved on in steps of a tenth of a second until the page's repeated request comes
        // due.
        pass(0.1f);
        return userListAsks() >= 1;
    }));
    sendServerLine("`user_list=[1,2,3]");
    // With nobody offline that group disappears, title included, instead of showing a count of 0.
    const std::vector<std::string> allOnline = {"online 3", "1 2 3", ""};
    EXPECT_TRUE(until([&] { return page(room) == allOnline; })) << ::testing::PrintToString(page(room));
}

TEST_F(LiveRoomMembers, AMeetingWithoutAMemberListSaysSo) {
    vqLiveLivingScene* room = enterMeeting("[]");
    ASSERT_NE(nullptr, room);
    room->pages()->selectTab(vqLiveVideoV2::kRoomTabMembers);
    // The note is the whole page: no group titles and no blank row at the end.
    const std::vector<std::string> expected = {"members unlisted"};
    EXPECT_TRUE(until([&] { return page(room) == expected; })) << ::testing::PrintToString(page(room));
    // Coming back to the page asks the server no second time.
    room->pages()->selectTab(vqLiveVideoV2::kRoomTabChat);
    room->pages()->selectTab(vqLiveVideoV2::kRoomTabMembers);
    int asks = 0;
    for (const live_test::LessonCall& call : recordedCalls())
        asks += call.method == "get_meetingmember";
    // One call covers both visits to the page, so an empty answer counts as an answer and is not
    // asked for again.
    EXPECT_EQ(1, asks);
}

}  // namespace
