#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "base/vqEdition.h"
#include "features/ebook/list/CBookListScene.h"
#include "features/ebook/word/CShowWord.h"
#include "tests/features/ebook/EbookFixture.h"
#include "ui/layers/CTouchLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ebooktest::Page;

std::string Word(int left, const char* word) {
    return R"({"type":3,"ptlist":[)" + std::to_string(left) + ",1000," + std::to_string(left + 1000) +
           R"(,2000],"word":")" + word + "\"}";
}

std::string Character(const std::string& members) {
    return R"({"result":0,"data":[{"gif_path":"s.gif","structure":"single","radical":"水","stroke_number":4,)" +
           members + "}]}";
}

class WordCard : public ebooktest::EbookScreen {
protected:
    CBookPageInfo* page() {
        shown = book("[" + Page(1, Word(0, "水") + "," + Word(2000, "火") + "," + Word(4000, "水")) + "]");
        return shown->GetPages()[0];
    }
    CPageFixRscWord* area(size_t index) { return static_cast<CPageFixRscWord*>(page()->GetFixRsc()[index]); }
    size_t asked() { return server.requestsTo("/base/get_Chinese_characters").size(); }
    // A card its owner holds, as the class book scene does.
    CShowWord* made() {
        CShowWord* card = CShowWord::create();
        card->retain();
        cards.push_back(card);
        return card;
    }
    void TearDown() override {
        for (CShowWord* card : cards)
            card->release();
    }
    CBookInfo* shown = nullptr;
    std::vector<CShowWord*> cards;
};

TEST_F(WordCard, TheCardShowsTheReadingsPairByPairFourExamplesAndThePageWordsOnce) {
    server.on("GET", "/base/get_Chinese_characters",
              vqtest::jsonReply(
                  Character(R"("pinyin":"shuǐ,shuí","mp3_path":"a.mp3,b.mp3","words":"1;2;3;4;5;6")")));
    runScene();
    CShowWord* card = made();
    CBookPageInfo* on = page();
    ASSERT_TRUE(card->ShowWord(on, static_cast<CPageFixRscWord*>(on->GetFixRsc()[0])));
    ASSERT_TRUE(harness.stepUntil([&] { return card->IsShown(); }));
    EXPECT_EQ("/base/get_Chinese_characters", server.requests().back().path);
    EXPECT_EQ("水", server.requests().back().queryValue("characters"));
    ASSERT_EQ(2u, card->GetReadings().size());
    EXPECT_EQ("b.mp3", card->GetReadings()[1].audio);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4"}), card->GetExamples());
    EXPECT_EQ((std::vector<std::string>{"水", "火"}), card->GetPageWords());

    const size_t before = asked();
    tap(card->PageWordRow(0));
    harness.steps(3);
    EXPECT_EQ(before, asked()) << "the word shown is not asked for again";
    tap(card->PageWordRow(1));
    ASSERT_TRUE(harness.stepUntil([&] { return asked() == before + 1 && !dialogs.waitingShown; }));
    EXPECT_EQ("火", card->GetWord()->word);
    EXPECT_EQ(2u, card->GetPageWords().size()) << "a page word keeps the page's list";
}

TEST_F(WordCard, RepliesThatDoNotHoldOneCharacterCloseTheCard) {
    const char* replies[] = {R"({"result":0,"data":[]})", R"({"result":0,"data":[{},{}]})", R"({"result":3})",
                             "not json"};
    runScene();
    for (const char* reply : replies) {
        server.on("GET", "/base/get_Chinese_characters", vqtest::jsonReply(reply));
        CShowWord* card = made();
        int closed = 0;
        struct Listener : cocos2d::CCObject {
            int* count;
            bool On(int id, void*, void*, void*) {
                *count += id == CShowWord::kEventClosed;
                return true;
            }
        } listener;
        listener.count = &closed;
        card->SetHandler(&listener, event_selector(Listener::On), nullptr);
        ASSERT_TRUE(card->ShowWord(nullptr, area(1)));
        ASSERT_TRUE(harness.stepUntil([&] { return closed == 1; })) << reply;
        EXPECT_FALSE(card->IsShown()) << reply;
        card->ClearHandler();
    }
}

TEST_F(WordCard, AReplyAfterTheCardClosedDoesNotBringItBack) {
    vqtest::CannedReply held = vqtest::jsonReply(Character(R"("pinyin":"huǒ","mp3_path":"a.mp3")"));
    held.holdUntilReleased = true;
    server.on("GET", "/base/get_Chinese_characters", held);
    runScene();
    CShowWord* card = made();
    ASSERT_TRUE(card->ShowWord(nullptr, area(1)));
    ASSERT_TRUE(server.waitForRequests(1));
    card->Close();
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    harness.steps(3);
    EXPECT_FALSE(card->IsShown());
}

TEST_F(WordCard, TheSpeakerOfAReadingGoesBackToItsLastFrameWhenThePronunciationEnds) {
    server.on("GET", "/base/get_Chinese_characters",
              vqtest::jsonReply(Character(R"("pinyin":"huǒ","mp3_path":"a.mp3")")));
    cache("a.mp3");
    runScene();
    CShowWord* card = made();
    ASSERT_TRUE(card->ShowWord(nullptr, area(1)));
    ASSERT_TRUE(harness.stepUntil([&] { return card->IsShown(); }));
    EXPECT_EQ(CShowWord::GetSpeakerIcon(3), card->IconOfRow(0));
    ASSERT_TRUE(card->PlayReading(0));
    EXPECT_EQ(card, player.owner);
    player.owner = nullptr;
    harness.steps(2);
    EXPECT_EQ(CShowWord::GetSpeakerIcon(3), card->IconOfRow(0));
    EXPECT_EQ("", CShowWord::GetSpeakerIcon(4));
}

class BookList : public ebooktest::EbookScreen {
protected:
    static std::string Entry(int id, int subject = 3) {
        return R"({"index_id":)" + std::to_string(id) + R"(,"stage_id":1,"subject_id":)" +
               std::to_string(subject) +
               R"(,"publisher_id":2,"grade":3,"publisher_name":"P","subject_name":"S","grade_name":"G",)"
               R"("book_name":"B"})";
    }
    CBookListScene* enter() {
        cocos2d::CCScene* scene = CBookListScene::sceneFromApp(vqAppEntry{});
        if (!scene)
            return nullptr;
        runScene(scene);
        auto* list = static_cast<CBookListScene*>(scene->getUserObject());
        EXPECT_TRUE(harness.stepUntil([&] { return !list->IsLoading() && !dialogs.waitingShown; }));
        return list;
    }
    void TearDown() override { CBookListScene::ForgetKeptList(); }
};

TEST_F(BookList, TheFavouritesShowOnceEachInRowsAsWideAsTheScreenAllows) {
    EXPECT_EQ(5, CBookListScene::BooksPerRow(1920, 1));
    EXPECT_EQ(1, CBookListScene::BooksPerRow(300, 1));
    std::string entries;
    for (int id : {1, 2, 2, 3, 4, 5, 6, 7})
        entries += (entries.empty() ? "" : ",") + Entry(id);
    server.on("GET", "/ebook/my_favorite",
              vqtest::jsonReply(R"({"result":0,"data":[)" + entries + R"(,{"index_id":9},7]})"));
    CBookListScene* list = enter();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(7u, list->GetBooks().size())
        << "a book sent twice shows once; an entry without its facts not at all";
    const vqtest::RecordedRequest asked = server.requestsTo("/ebook/my_favorite").at(0);
    EXPECT_EQ("0", asked.queryValue("is_voice"));
    EXPECT_EQ("3", asked.queryValue("role"));
    const int perRow = CBookListScene::BooksPerRow(list->mainSize.width, 1);
    EXPECT_EQ(static_cast<size_t>((7 + perRow - 1) / perRow), list->GetRows().size());
}

// The parent program's book service knows only pupils and everyone else.
TEST_F(BookList, TheRoleSentFollowsTheProgram) {
    struct Case {
        Edition edition;
        int userRole;
        const char* sent;
    } cases[] = {
        {Edition::Student, 1, "1"}, {Edition::Student, 3, "3"}, {Edition::Parent, 1, "1"},
        {Edition::Parent, 2, "2"},  {Edition::Parent, 3, "2"},  {Edition::Parent, 0, "2"},
    };
    server.on("GET", "/ebook/my_favorite", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "role " << c.userRole << (c.edition == Edition::Parent ? " parent" : ""));
        const vqEdition::ScopedForTest edition(c.edition);
        vqApp::GetLoginUserInfo()->m_nUserRole = c.userRole;
        const size_t before = server.requestsTo("/ebook/my_favorite").size();
        ASSERT_NE(nullptr, enter());
        const std::vector<vqtest::RecordedRequest> asked = server.requestsTo("/ebook/my_favorite");
        ASSERT_EQ(before + 1, asked.size());
        EXPECT_EQ(c.sent, asked.back().queryValue("role"));
        EXPECT_EQ("", asked.back().queryValue("app_id"));
        CBookListScene::ForgetKeptList();
    }
}

TEST_F(BookList, EnteringAgainShowsTheSameListAndAnEmptyListSaysSo) {
    server.on("GET", "/ebook/my_favorite", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    CBookListScene* first = enter();
    ASSERT_NE(nullptr, first);
    EXPECT_NE(nullptr, first->getChildByTag(CBookListScene::kEmptyLabelTag));
    EXPECT_EQ(first, enter());
    EXPECT_EQ(1u, server.requestsTo("/ebook/my_favorite").size()) << "the kept list does not ask again";
}

TEST_F(BookList, ABookThatDoesNotLoadTellsTheUserAndOpensNothing) {
    server.on("GET", "/ebook/my_favorite", vqtest::jsonReply(R"({"result":0,"data":[)" + Entry(5) + "]}"));
    server.on("GET", "/ebook/book_detail", vqtest::jsonReply(R"({"result":1})"));
    server.on("GET", "/ebook/book_index", vqtest::jsonReply(R"({"result":0,"data":{"name":"B","sub":[]}})"));
    CBookListScene* list = enter();
    ASSERT_NE(nullptr, list);
    cocos2d::CCScene* running = harness.director().getRunningScene();
    list->OpenBookAfterLoad(list->GetBooks()[0]);
    ASSERT_TRUE(harness.stepUntil([&] {
        return server.requestsTo("/ebook/book_detail").size() == 1 &&
               server.requestsTo("/ebook/book_index").size() == 1 && !dialogs.waitingShown;
    }));
    harness.steps(2);
    EXPECT_EQ(running, harness.director().getRunningScene());
    EXPECT_EQ("5", server.requestsTo("/ebook/book_detail")[0].queryValue("index_id"));
}

}  // namespace
