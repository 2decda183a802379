/*
 * Drives the search screen for the apps 1033, 1054 and 1093 and checks the posted queries, the
 * paging, late replies, the cells made from rows and the keyword history. The fixture's server
 * repeats the keyword and the row number in each title, so a recorded cell tells which search and
 * which row it came from. RecordingCells stands in for the services that build cells. A test opens
 * a screen, calls search and steps the harness until the request count is reached; counts run over
 * the whole test. The last test uses the history without a screen.
 */
#include "features/search/public/vqSearchScreens.h"
#include "features/search/vqSearchScene.h"

#include "app/public/vqClassMomentsServices.h"
#include "app/public/vqTalentShowServices.h"
#include "app/start/CDirMng.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "features/search/vqSearchHistory.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqEventIds.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The features' cells: one plain node per item, recording what each was made from.
class RecordingCells : public vqTalentShowServices, public vqClassMomentsServices {
public:
    // This method adds its cell to the list itself, while the other two makers only return theirs
    // and leave the adding to the caller.
    cocos2d::CCObject* MakeArtShowCell(vqJson* row, CLCListView* list, CLCBase* cellTemplate) override {
        made.push_back(std::string("talent:") + row->getString("title", ""));
        // Overwritten by each cell, so it tells about the last one made.
        hadTemplate = cellTemplate != nullptr;
        cocos2d::CCNode* node = cell(list->getContentSize().width);
        list->AddItem(node, -1);
        return node;
    }
    cocos2d::CCNode* MakeBlogCell(vqJson* record, float width) override {
        made.push_back(std::string("blog:") + record->getString("title", ""));
        return cell(width);
    }
    // The count is at least 1 after the increment, so the answer is true each time.
    bool OpenBlogCell(cocos2d::CCNode*) override { return ++opened > 0; }
    cocos2d::CCNode* MakeClassMomentsCell(vqJson* post, float width) override {
        // The whole post is kept as text, so a test can compare its fields and their order at
        // once.
        std::string text;
        post->toString(&text);
        made.push_back("moment:" + text);
        return cell(width);
    }
    std::vector<std::string> made;
    bool hadTemplate = false;
    int opened = 0;

private:
    static cocos2d::CCNode* cell(float width) {
        // In cocos2d-x a layer from create is autoreleased, so it stays alive only if a parent or
        // another owner retains it.
        return cocos2d::CCLayerColor::create(cocos2d::ccc4(255, 255, 255, 255), width, 100);
    }
};

// Talent rows titled after the keyword: `count` of them from "Begin", one of every four not an object.
std::string TalentRows(const std::string& keyword, int begin, int count) {
    // From 0 with a count of 5 this gives rows 0, 1, 2, the bare number 7 in place of row 3, and
    // row 4. From 5 with a count of 2 it gives rows 5 and 6, both objects.
    std::string rows;
    for (int i = 0; i < count; ++i) {
        rows += i ? "," : "";
        rows += (begin + i) % 4 == 3 ? "7" : R"({"id":)" + std::to_string(begin + i) + R"(,"title":")" + keyword +
                                                  std::to_string(begin + i) + "\"}";
    }
    return R"({"result":0,"data":{"rows":[)" + rows + "]}}";
}

class SearchScreen : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        ASSERT_TRUE(CDirMng::Get()->SetUserId(4242));
        installTextTables(R"({"MsgStrings":{"search_keyword_empty":"Type a word","search_history_clean":"Clear?"}})");
        runScene();
        // Rows as many as the test asks, from "Begin" on.
        server.on("POST", "/search/search", [this](const vqtest::RecordedRequest& request) {
            vqJson query;
            query.parse(request.body.c_str());
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            const int begin = query.getInt("Begin", 0);
            // The queries ask for 5 rows, so by default the first page is full and a later one,
            // with 2, is short.
            const int count = begin == 0 ? firstPage : laterPages;
            vqJson* clause = query.getObject("Query", false);
            std::vector<vqJsonNode*>* must = clause ? clause->getArray("Must") : nullptr;
            std::vector<vqJsonNode*>* should = clause ? clause->getArray("Should") : nullptr;
            // The blog query has both lists, and its "Must" starts with a term that has no
            // keyword, so "Should" is looked at first. The other two queries have their match at
            // the head of "Must".
            vqJsonNode* match = should ? (*should)[0] : must ? (*must)[0] : nullptr;
            const std::string keyword = match ? match->value.object->getString("Text", "") : "";
            reply.body = TalentRows(keyword, begin, count);
            // The word "slow" keeps its reply back until the test calls release, which lets a
            // later search overtake it.
            reply.holdUntilReleased = keyword == "slow";
            return reply;
        });
    }
    // The screen arrives on a scene of its own, and the step lets that scene start running.
    // Screens opened one after another stack up unless the test pops them.
    vqSearchScene* open(int appId, int classId = 0) {
        vqSearchScene* screen = vqSearch::OpenSearch(appId, classId);
        EXPECT_NE(nullptr, screen);
        harness.step();
        return screen;
    }
    // Only starts the search and does not step the harness, so the caller has to wait for the
    // request.
    void search(vqSearchScene* screen, const char* keyword) {
        screen->GetInput()->SetText(keyword);
        screen->Search();
    }
    // Bodies come in the order the requests arrived; requests to other paths, such as the one for
    // the blogs, are left out.
    std::vector<std::string> searchBodies() {
        std::vector<std::string> bodies;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            if (request.path == "/search/search")
                bodies.push_back(request.body);
        }
        return bodies;
    }
    // The count covers all searches of the test so far, not those since the last call.
    bool waitForSearches(size_t count) {
        return harness.stepUntil([&] { return searchBodies().size() >= count && !dialogs.waitingShown; });
    }
    // These are the titles as shown, so a long word appears in its cut form.
    static std::vector<std::string> chipTitles(vqSearchScene* screen) {
        std::vector<std::string> titles;
        for (CLCButton* chip : screen->GetChips())
            titles.push_back(chip->title);
        return titles;
    }
    std::string historyFile() {
        // The name is appended straight to the folder, which therefore has to end in a separator.
        // A file that cannot be opened reads as empty text.
        std::ifstream in(GetAppFolderServices().GetUserShareDir() + vqSearchHistory::kFileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    int firstPage = 5;
    int laterPages = 2;
    vqtest::FakeHttpServer server;
    RecordingCells cells;
    // One object serves both interfaces, and the casts choose which one is registered. It is
    // declared before both registrations and so outlives them.
    vqtest::ScopedService<vqTalentShowServices> talentRegistered{static_cast<vqTalentShowServices&>(cells)};
    vqtest::ScopedService<vqClassMomentsServices> momentsRegistered{static_cast<vqClassMomentsServices&>(cells)};
    vqtest::TestAppBase app;
};

TEST_F(SearchScreen, EachAppPostsItsQueryWithTheKeywordWrittenAsJson) {
    const struct {
        int app;
        // Compared as exact text, so the order of the keys counts as well. The class id 77 is
        // passed to all three apps but appears only in the query of 1054.
        const char* body;
    } cases[] = {
        {1033, R"({"Query":{"Type":"Bool","Must":[{"Type":"Match","FieldName":"title","Text":"a \"moon\""},)"
               R"({"Type":"Term","FieldName":"del","Term":false}]},"Count":5,"Begin":0,"TableName":"talent"})"},
        {1054, R"({"Query":{"Type":"Bool","Must":[{"Type":"Match","FieldName":"content_text","Text":"a \"moon\""},)"
               R"({"Type":"Term","FieldName":"class_id","Term":77},{"Type":"Term","FieldName":"del","Term":false}]},)"
               R"("Count":5,"Begin":0,"TableName":"classroom_content"})"},
        {1093, R"({"Query":{"Type":"Bool","Should":[{"Type":"Match","FieldName":"title","Text":"a \"moon\""},)"
               R"({"Type":"Match","FieldName":"summary","Text":"a \"moon\""}],"Must":[{"Type":"Term",)"
               R"("FieldName":"is_private","Term":0},{"Type":"Term","FieldName":"del","Term":false}]},"Count":5,)"
               R"("Begin":0,"TableName":"blog","ReturnColumn":["id"]})"},
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        vqSearchScene* screen = open(c.app, 77);
        ASSERT_NE(nullptr, screen);
        // The spaces and the tab around the word are expected to be gone from the query, and the
        // inner quotes to be escaped.
        search(screen, "  a \"moon\"\t");
        // Raised before the wait, so the first case waits for one search, the second for two and
        // the third for three.
        ASSERT_TRUE(waitForSearches(++sent)) << c.app;
        EXPECT_EQ(c.body, searchBodies().back()) << c.app;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(SearchScreen, PagesGoOnAfterAFullPageFromTheRowsTheServerReturned) {
    vqSearchScene* screen = open(1033);
    ASSERT_NE(nullptr, screen);
    search(screen, "sun");
    ASSERT_TRUE(waitForSearches(1));
    EXPECT_FALSE(screen->IsHistoryShown());
    EXPECT_TRUE(cells.hadTemplate) << "talent cells are made from the shipped template";
    EXPECT_EQ((std::vector<std::string>{"talent:sun0", "talent:sun1", "talent:sun2", "talent:sun4"}), cells.made)
        << "a row that is no object is skipped";
    EXPECT_EQ(4, screen->GetLoadedCount());

    // Asks for the next page twice before any step runs, so the second call comes while the first
    // request is still pending.
    screen->GetResultList()->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    screen->GetResultList()->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(waitForSearches(2));
    // The extra steps give an unwanted third request time to show up before the count is checked.
    harness.steps(5);
    ASSERT_EQ(2u, searchBodies().size()) << "one page request at a time";
    vqJson second;
    ASSERT_TRUE(second.parse(searchBodies()[1].c_str()));
    EXPECT_EQ(5, second.getInt("Begin", -1)) << "Begin counts every row returned, listed or not";
    // Four rows from the first page and two from the second, since rows 5 and 6 are both objects.
    EXPECT_EQ(6, screen->GetLoadedCount());

    // The second page brought 2 rows where 5 were asked for, so this call has to send nothing.
    screen->GetResultList()->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    harness.steps(5);
    EXPECT_EQ(2u, searchBodies().size()) << "a short page ends the paging";

    search(screen, "rain");
    ASSERT_TRUE(waitForSearches(3));
    vqJson third;
    ASSERT_TRUE(third.parse(searchBodies()[2].c_str()));
    EXPECT_EQ(0, third.getInt("Begin", -1)) << "a new search starts again";
    // Back to 4, not 6 + 4: the rows of the earlier search are no longer counted.
    EXPECT_EQ(4, screen->GetLoadedCount());
}

TEST_F(SearchScreen, AReplyToAnEarlierSearchIsDropped) {
    vqSearchScene* screen = open(1033);
    ASSERT_NE(nullptr, screen);
    search(screen, "slow");
    // The first request has to reach the server before the second search starts; otherwise there
    // would be no late reply to drop.
    ASSERT_TRUE(server.waitForRequests(1));
    search(screen, "fast");
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return searchBodies().size() == 2 && screen->GetLoadedCount() == 4; }));
    // Gives the released reply to "slow" time to arrive, as its cells would add slow titles to the
    // list below.
    harness.steps(3);
    EXPECT_EQ((std::vector<std::string>{"talent:fast0", "talent:fast1", "talent:fast2", "talent:fast4"}),
              cells.made);
}

TEST_F(SearchScreen, ClassMomentsRowsBecomePostsAndBlogsAreFetchedByTheirIds) {
    // Takes the place of the fixture's handler for this path. Row 12 alone qualifies: 13 has
    // publisher 0, 14 has no picture or video, and the content of 15 is not JSON.
    server.on("POST", "/search/search", vqtest::CannedReply{200, "application/json",
        R"({"result":0,"data":{"rows":[)"
        R"({"id":"12","publisher_uid":7,"class_id":77,"create_time":"2024-02-09 08:05:03.123","thumb_num":2,)"
        R"("thumb_up_list":[3,4],"comment_num":1,"type":0,"content":"{\"content\":\"Hi\",\"img\":\"[1]\"}"},)"
        R"({"id":13,"publisher_uid":0,"content":"{\"img\":\"[1]\"}"},)"
        R"({"id":14,"publisher_uid":8,"content":"{\"content\":\"text only\"}"},)"
        R"({"id":15,"publisher_uid":8,"content":"not json"}]}})"});
    vqSearchScene* screen = open(1054, 77);
    ASSERT_NE(nullptr, screen);
    search(screen, "hi");
    ASSERT_TRUE(waitForSearches(1));
    // The request being counted does not prove that its rows were turned into cells, so the test
    // waits for the cells as well.
    ASSERT_TRUE(harness.stepUntil([&] { return !cells.made.empty(); }));
    // The text id "12" becomes a number and the time loses its milliseconds. The inner JSON of
    // "content" turns into two objects, one for the text and one for the pictures, which repeats
    // the text.
    EXPECT_EQ(std::vector<std::string>{
                  R"(moment:{"row_id":12,"user_id":7,"class_id":77,"publish_time":"2024-02-09 08:05:03",)"
                  R"("thumb_up_num":2,"thumb_up_list":[3,4],"cnt_comment":1,"category":0,"object":[)"
                  R"({"type":1,"text":"Hi"},{"type":2,"text":"Hi","images":"[1]"}]})"},
              cells.made)
        << "only posts with a publisher and pictures or a video are listed";

    // Both screens record into the same cells, so the post has to go before the blogs are counted.
    cells.made.clear();
    // Blog rows bring only ids, once as a number and once as text; the titles come from the second
    // request.
    server.on("POST", "/search/search", vqtest::CannedReply{200, "application/json",
        R"({"result":0,"data":{"rows":[{"id":41},{"id":"42"}]}})"});
    server.on("POST", "/rest/blog/gettalents.ashx", vqtest::CannedReply{200, "application/json",
        R"({"result":0,"data":[{"title":"First"},{"title":"Second"}]})"});
    vqSearchScene* blogs = open(1093);
    ASSERT_NE(nullptr, blogs);
    search(blogs, "x");
    ASSERT_TRUE(harness.stepUntil([&] { return cells.made.size() == 2; }));
    std::string follow;
    for (const vqtest::RecordedRequest& request : server.requests()) {
        if (request.path == "/rest/blog/gettalents.ashx")
            follow = request.body;
    }
    // Both ids go out as text and in the order of the rows, whichever way they were written in the
    // reply.
    EXPECT_EQ(R"({"id_list":["41","42"]})", follow);
    EXPECT_EQ((std::vector<std::string>{"blog:First", "blog:Second"}), cells.made);
    // A tap on a row is passed on to the service that made the blog cells.
    blogs->GetResultList()->OnListEvent(CListView::kRowTapped, nullptr, nullptr, nullptr);
    EXPECT_EQ(1, cells.opened);
}

TEST_F(SearchScreen, TheHistoryKeepsKnownWordsInPlaceAndHoldsTwentyForEveryApp) {
    vqSearchScene* screen = open(1033);
    ASSERT_NE(nullptr, screen);
    // One word more than the history holds, so adding w21 pushes out w1.
    for (int i = 1; i <= 21; ++i) {
        search(screen, ("w" + std::to_string(i)).c_str());
        ASSERT_TRUE(waitForSearches(i));
    }
    // A known word still sends its request, the 22nd, but does not move to the front.
    search(screen, "w15");
    ASSERT_TRUE(waitForSearches(22));
    std::vector<std::string> expected;
    // The newest word comes first, from w21 down to w2.
    for (int i = 21; i >= 2; --i)
        expected.push_back("w" + std::to_string(i));
    EXPECT_EQ(expected, chipTitles(screen)) << "the oldest went; a known word kept its place";
    EXPECT_NE(std::string::npos, historyFile().find(R"({"list":[{"keyword":"w21"},{"keyword":"w20"})"));

    // The first screen is still open below, so the words reach the second one through the shared
    // history.
    vqSearchScene* other = open(1093);
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(expected, chipTitles(other)) << "one history for the three apps";
    EXPECT_TRUE(other->IsHistoryShown());

    other->AskClearHistory();
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("Clear?", dialogs.boxes.back().text);
    EXPECT_EQ(20u, other->GetChips().size()) << "nothing goes before the answer";
    // Only this answer clears the history, both the chips on the screen and the words in the file.
    dialogs.press(vqAnswers::kOk);
    EXPECT_TRUE(other->GetChips().empty());
    EXPECT_EQ(std::string::npos, historyFile().find("w21"));
}

TEST_F(SearchScreen, ABlankWordIsRefusedAndALongOneIsCutOnItsChip) {
    vqSearchScene* screen = open(1033);
    ASSERT_NE(nullptr, screen);
    search(screen, " \t ");
    // Steps on so that a request sent in spite of the refusal would be seen by the check below.
    harness.steps(3);
    EXPECT_EQ(std::vector<std::string>{"Type a word"}, dialogs.boxTexts());
    EXPECT_TRUE(searchBodies().empty());

    const std::string longWord(200, 'k');
    search(screen, longWord.c_str());
    ASSERT_TRUE(waitForSearches(1));
    // A single chip also shows that the blank word was not added to the history.
    ASSERT_EQ(1u, screen->GetChips().size());
    CLCButton* chip = screen->GetChips()[0];
    // Guards the substr below, which would throw on a title shorter than two characters.
    ASSERT_GE(chip->title.size(), 3u);
    EXPECT_EQ("..", chip->title.substr(chip->title.size() - 2));
    EXPECT_LT(chip->title.size(), longWord.size());
    EXPECT_LT(chip->getContentSize().width, screen->GetRowWidth());
    EXPECT_NE(std::string::npos, historyFile().find(longWord)) << "the history keeps the whole word";
}

TEST_F(SearchScreen, BackShowsTheResultsAgainOrLeavesWhenThereAreNone) {
    // The scene under both screens, kept to tell later whether one screen was left or two.
    cocos2d::CCScene* below = harness.director().getRunningScene();
    vqSearchScene* screen = open(1033);
    ASSERT_NE(nullptr, screen);
    search(screen, "sun");
    ASSERT_TRUE(waitForSearches(1));
    // Focus on the input brings the words back over the results, without a new search.
    screen->OnInputEvent(CLCEdit::kEventFocus, nullptr, nullptr, nullptr);
    EXPECT_TRUE(screen->IsHistoryShown());
    // With results loaded, going back only hides the words and the screen stays open.
    screen->GoBack();
    harness.step();
    EXPECT_FALSE(screen->IsHistoryShown()) << "back from the words shows the results";

    // Opened on top of the first screen and never searched, so it has no results to return to.
    vqSearchScene* empty = open(1093);
    ASSERT_NE(nullptr, empty);
    empty->GoBack();
    harness.step();
    harness.step();
    // One step back only: the first screen's scene runs again, not the one below it.
    EXPECT_NE(below, harness.director().getRunningScene());
    EXPECT_EQ(screen->getParent(), harness.director().getRunningScene()) << "an empty history screen leaves";
}

}  // namespace

namespace {

TEST(SearchHistory, WithoutAUserFolderTheWordsStayInMemoryAndNoFileIsWritten) {
    // A file name joined to no folder would land in the working directory, and one joined to a
    // lone slash in the root, so both places are checked.
    const std::filesystem::path beside = std::filesystem::current_path() / vqSearchHistory::kFileName;
    const std::filesystem::path root = std::filesystem::path("/") / vqSearchHistory::kFileName;
    // A file that was there before the test says nothing about this history, so the last check is
    // then skipped.
    const bool existed = std::filesystem::exists(beside) || std::filesystem::exists(root);
    vqSearchHistory history("");
    EXPECT_TRUE(history.Add("moon"));
    // Add tells whether the word was new; a known one is refused and the list keeps a single
    // entry.
    EXPECT_FALSE(history.Add("moon"));
    EXPECT_EQ(std::vector<std::string>{"moon"}, history.Keywords());
    history.Clear();
    EXPECT_TRUE(history.Keywords().empty());
    if (!existed) {
        EXPECT_FALSE(std::filesystem::exists(beside) || std::filesystem::exists(root));
    }
}

}  // namespace
