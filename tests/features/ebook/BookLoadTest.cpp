#include "features/ebook/book/CBookKPInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/CPageFixRscBase.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "testing/RecordingTeachToolMenu.h"
#include "tests/features/ebook/EbookFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <string>
#include <vector>

namespace {

using ebooktest::Page;

// Records what a book's load reported.
class LoadResult : public cocos2d::CCObject {
public:
    void Done(int complete, int) { results.push_back(complete); }
    std::vector<int> results;
};

class BookLoad : public ebooktest::EbookScreen {
protected:
    void SetUp() override {
        EbookScreen::SetUp();
        server.on("GET", "/ebook/book_detail",
                  vqtest::jsonReply(
                      R"({"result":0,"data":{"content":"{\"pagelist\":[{\"no\":1,\"img\":\"p.png\"}]}"}})"));
        server.on(
            "GET", "/ebook/book_index",
            vqtest::jsonReply(
                R"({"result":0,"data":{"name":"Reader","sub":[{"index_id":5,"name":"U","page":"1"}]}})"));
    }
    // A book its screen holds, as the list holds the book it opens: a request whose target nobody else
    // holds is not answered.
    CBookInfo* held(CBookInfo* made) {
        made->retain();
        books.push_back(made);
        return made;
    }
    void TearDown() override {
        for (CBookInfo* made : books)
            made->release();
    }
    std::vector<CBookInfo*> books;
    std::vector<std::string> paths() {
        std::vector<std::string> asked;
        for (const vqtest::RecordedRequest& request : server.requests())
            asked.push_back(request.path + "?" + request.query);
        return asked;
    }
    LoadResult result;
};

TEST_F(BookLoad, TheDetailAsksOnlyForWhatTheEntryLacked) {
    const struct {
        const char* name;
        std::string pages;
        std::string chapters;
        std::vector<std::string> asked;
    } cases[] = {
        {"complete", "[" + Page(1, "") + "]", R"([{"index_id":1,"name":"U","page":"1"}])", {}},
        {"pages only", "[" + Page(1, "") + "]", "[]", {"/ebook/book_index?index_id=77"}},
        {"neither", "[]", "[]", {"/ebook/book_detail?index_id=77", "/ebook/book_index?index_id=77"}},
    };
    size_t before = 0;
    for (const auto& c : cases) {
        result.results.clear();
        CBookInfo* loaded = held(book(c.pages, c.chapters));
        ASSERT_TRUE(loaded->LoadDetail(&result, static_cast<SEL_vqCallBack>(&LoadResult::Done), 0)) << c.name;
        ASSERT_TRUE(harness.stepUntil([&] { return !result.results.empty(); })) << c.name;
        EXPECT_EQ(std::vector<int>{1}, result.results) << c.name;
        std::vector<std::string> asked = paths();
        asked.erase(asked.begin(), asked.begin() + static_cast<long>(before));
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(c.asked, asked) << c.name;
        before = server.requests().size();
        EXPECT_TRUE(loaded->IsDetailLoaded()) << c.name;
    }
}

TEST_F(BookLoad, AFailedReplyReportsTheLoadIncompleteAndASecondLoadWaitsForTheFirst) {
    vqtest::CannedReply failing = vqtest::jsonReply(R"({"result":5})");
    failing.holdUntilReleased = true;
    server.on("GET", "/ebook/book_detail", failing);
    CBookInfo* loaded = held(book("[]", "[]"));
    ASSERT_TRUE(loaded->LoadDetail(&result, static_cast<SEL_vqCallBack>(&LoadResult::Done), 0));
    EXPECT_FALSE(loaded->LoadDetail(&result, static_cast<SEL_vqCallBack>(&LoadResult::Done), 0));
    ASSERT_TRUE(server.waitForRequests(2));
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !result.results.empty(); }));
    EXPECT_EQ(std::vector<int>{0}, result.results);
    EXPECT_TRUE(loaded->GetPages().empty());
    EXPECT_EQ(1u, loaded->GetChapters().size()) << "the index that did arrive is kept";

    CBookInfo* unsaved = CBookInfo::create();
    EXPECT_FALSE(unsaved->LoadDetail(&result, static_cast<SEL_vqCallBack>(&LoadResult::Done), 0))
        << "a book without an id has nothing to load";
}

TEST_F(BookLoad, SavingPostsThePagesWithoutLabelsAndKeepsTheIdWhenTheReplyNamesNone) {
    server.on("POST", "/ebook/add_book", vqtest::jsonReply(R"({"result":0,"data":0})"));
    CBookInfo* saved =
        held(book("[" + Page(1, R"({"type":1,"rsc":"a.mp3","ptlist":[1000,1000,2000,1500]})") + "]", "[]"));
    saved->pagedesc = "";
    ASSERT_TRUE(saved->SaveBook());
    // The outcome pops up over the screen: then the reply was taken.
    ASSERT_TRUE(harness.stepUntil([] {
        cocos2d::CCArray* shown = cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned i = 0; shown && i < shown->count(); ++i)
            if (dynamic_cast<CMsgBox*>(shown->objectAtIndex(i)))
                return true;
        return false;
    })) << "the reply was taken";
    vqJson body;
    ASSERT_TRUE(body.parse(server.requestsTo("/ebook/add_book")[0].body.c_str()));
    EXPECT_EQ(77, body.getInt("index_id", 0));
    EXPECT_EQ(1, body.getInt("is_voice", 0));
    EXPECT_EQ(std::string(R"({"poster":"","pw":0,"ph":0})"), body.getString("title", ""))
        << "no page description without one";
    vqJson content;
    ASSERT_TRUE(content.parse(body.getString("content", "")));
    EXPECT_EQ(nullptr, content.getArray("chapterlist"));
    ASSERT_NE(nullptr, content.getArray("pagelist"));
    EXPECT_EQ(std::string(""), content.getArray("pagelist")->at(0)->getObject()->getString("p", ""));
    EXPECT_EQ(77u, saved->index_id);
}

// Saves reach the server one after another, the last with the book as it stood last: edits made while a
// save is unanswered are neither sent alongside it nor lost.
TEST_F(BookLoad, ASaveWaitsForTheOneUnansweredAndThenSendsTheBookAsItIsThen) {
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0,"data":0})");
    held.holdUntilReleased = true;
    server.on("POST", "/ebook/add_book", held);
    CBookInfo* edited = this->held(
        book("[" + Page(1, R"({"type":1,"rsc":"a.mp3","ptlist":[1000,1000,2000,1500]})") + "]", "[]"));
    ASSERT_TRUE(edited->SaveBook());
    ASSERT_TRUE(server.waitForRequests(1));
    edited->GetPages()[0]->RemoveFixRscOfKind(CPageFixRscBase::kChant);
    EXPECT_TRUE(edited->SaveBook());
    EXPECT_TRUE(edited->SaveBook());
    harness.step();
    EXPECT_EQ(1u, server.requestsTo("/ebook/add_book").size())
        << "nothing goes while the first is unanswered";
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/ebook/add_book").size() == 2; }));
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !edited->IsSaving(); }));
    harness.step();
    const auto sent = server.requestsTo("/ebook/add_book");
    ASSERT_EQ(2u, sent.size()) << "the two later saves went as one";
    vqJson first, last;
    ASSERT_TRUE(first.parse(sent[0].body.c_str()));
    ASSERT_TRUE(last.parse(sent[1].body.c_str()));
    EXPECT_EQ(1, first.getInt("is_voice", -1));
    EXPECT_EQ(0, last.getInt("is_voice", -1)) << "the chant taken off went with the later save";
}

TEST_F(BookLoad, ADrawingsFileThatDoesNotReadIsKeptAsideAndAFreshOneWritten) {
    vqtest::RecordingTeachToolMenu menu;
    CBookInfo* drawn = held(book("[]", "[]"));
    std::string path;
    drawn->GetDrawingsPath(path);
    EXPECT_NE(std::string::npos, path.find("darw77.json"));
    for (const char* bad : {"{not json", R"({"vw":0,"vh":600})"}) {
        vq_make_parent_dirs(path.c_str());
        ASSERT_TRUE(vq_write_file(path.c_str(), bad, static_cast<int64_t>(std::strlen(bad))));
        ASSERT_TRUE(drawn->LoadDrawings());
        ASSERT_NE(nullptr, drawn->GetDrawings());
        EXPECT_EQ(nullptr, drawn->GetDrawings()->findNode("vw", false)) << bad;
        EXPECT_TRUE(vq_file_exists((path + ".bad").c_str())) << bad;
        EXPECT_FALSE(vq_file_exists(path.c_str())) << bad;
    }
    drawn->GetDrawings()->setInt("vw", 800);
    ASSERT_TRUE(drawn->SaveDrawings());
    ASSERT_TRUE(drawn->LoadDrawings());
    EXPECT_EQ(800, drawn->GetDrawings()->getInt("vw", 0));
}

}  // namespace
