#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "base/vqEdition.h"
#include "engine/core/CCLabelTTF.h"
#include "features/ebook/list/CBookListParam.h"
#include "features/ebook/list/CBookListScene.h"
#include "features/ebook/list/CLCBookRow.h"
#include "features/ebook/range/CSetSelectBookRange.h"
#include "features/ebook/scene/CClassBookScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqGlobalParams.h"
#include "features/ebook/word/CShowWord.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingReading.h"
#include "testing/RecordingClassroomTools.h"
#include "testing/ScopedService.h"
#include "tests/features/ebook/EbookFixture.h"
#include "testing/RecordingTeachToolMenu.h"
#include "ui/layers/CTouchLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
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

TEST_F(WordCard, WhileThePhoneToolRunsItHearsOfTheWordTheReadingAndTheCloseAndTheRoomStaysQuiet) {
    server.on("GET", "/base/get_Chinese_characters",
              vqtest::jsonReply(Character(R"("pinyin":"huǒ","mp3_path":"a.mp3")")));
    cache("a.mp3");
    runScene();
    vqtest::RecordingReading reading;
    vqtest::ScopedService<vqReadingServices> registered{reading};
    for (const bool phone : {false, true}) {
        reading.actions.clear();
        player.volumes.clear();
        if (phone)
            SetGlobalParam("CClassPhoneTool", &reading);
        CShowWord* card = made();
        ASSERT_TRUE(card->ShowWord(page(), area(1)));
        ASSERT_TRUE(harness.stepUntil([&] { return card->IsShown(); }));
        ASSERT_TRUE(card->PlayReading(0));
        card->Close();
        RemoveGlobalParam("CClassPhoneTool");
        if (!phone) {
            EXPECT_TRUE(reading.actions.empty()) << "no phone tool, no message";
            EXPECT_TRUE(player.volumes.empty());
            continue;
        }
        ASSERT_EQ((std::vector<int>{6, 8, 7}), reading.ids());
        EXPECT_NE(std::string::npos, reading.actions[0].message.find(R"("word":"火")"))
            << reading.actions[0].message;
        EXPECT_NE(std::string::npos, reading.actions[0].message.find(R"("pageno":1)"))
            << reading.actions[0].message;
        EXPECT_EQ(R"({"order":0})", reading.actions[1].message);
        EXPECT_EQ((std::vector<float>{CShowWord::kPhoneVolume}), player.volumes);
    }
}

class BookList : public ebooktest::EbookScreen {
protected:
    static std::string Entry(int id, int subject = 3) {
        return R"({"index_id":)" + std::to_string(id) + R"(,"stage_id":1,"subject_id":)" +
               std::to_string(subject) +
               R"(,"publisher_id":2,"grade":3,"publisher_name":"P","subject_name":"S","grade_name":"G",)"
               R"("book_name":"B"})";
    }
    // Any book's detail: one page in one chapter.
    void serveOnePageBook() {
        server.on("GET", "/ebook/book_detail",
                  vqtest::jsonReply(
                      R"({"result":0,"data":{"content":"{\"pagelist\":[{\"no\":1,\"img\":\"p.png\"}]}"}})"));
        server.on("GET", "/ebook/book_index",
                  vqtest::jsonReply(
                      R"({"result":0,"data":{"name":"B","sub":[{"index_id":51,"name":"U","page":"1"}]}})"));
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
    // A list of that kind opened over the running screen, as another list opens it; its books loaded.
    CBookListScene* enterChild(CBookListParam* param) {
        SetGlobalParam("BookListParam", param);
        cocos2d::CCScene* scene = CBookListScene::sceneFromApp(vqAppEntry{});
        RemoveGlobalParam("BookListParam");
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        auto* list = static_cast<CBookListScene*>(scene->getUserObject());
        EXPECT_TRUE(harness.stepUntil([&] {
            return harness.director().getRunningScene() == scene && !list->IsLoading() &&
                   !dialogs.waitingShown;
        }));
        return list;
    }
    static CBookListParam* rangeParam(int stage, int subject, int grade) {
        CBookListParam* param = CBookListParam::create();
        param->favoriteUserId = 0;
        param->stageId = stage;
        param->subjectId = subject;
        param->grade = grade;
        return param;
    }
    static CBookInfo* bookOf(CBookListScene* list, unsigned long long id) {
        for (CBookInfo* book : list->GetBooks())
            if (book->index_id == id)
                return book;
        return nullptr;
    }
    void tapCheck(CBookListScene* list, unsigned long long id) {
        CBookInfo* book = bookOf(list, id);
        ASSERT_NE(nullptr, book);
        for (CLCBookRow* row : list->GetRows())
            if (cocos2d::CCNode* check = row->CheckOf(book))
                return tap(check);
        ADD_FAILURE() << "book " << id << " has no check box";
    }
    static std::vector<unsigned long long> checked(CBookListScene* list) {
        std::vector<unsigned long long> ids;
        for (const CBookInfo* book : list->GetBooks())
            if (book->selection == 1)
                ids.push_back(book->index_id);
        return ids;
    }
    // The favourite changes a request sent, as (index_id, flag) pairs.
    static std::vector<std::pair<long long, int>> changes(const vqtest::RecordedRequest& request) {
        vqJson body;
        std::vector<std::pair<long long, int>> sent;
        std::vector<vqJsonNode*>* items = body.parse(request.body.c_str()) ? body.getArray("data") : nullptr;
        for (size_t i = 0; items && i < items->size(); ++i)
            sent.emplace_back((*items)[i]->getObject()->getInt64("index_id", 0),
                              (*items)[i]->getObject()->getInt("flag", -1));
        return sent;
    }
    // Books as the opener holds them, of stage 1, subject 3 and grade 3.
    const std::vector<CBookInfo*>& presetOf(std::initializer_list<int> ids) {
        for (int id : ids) {
            CBookInfo* book = CBookInfo::create();
            vqJson entry;
            EXPECT_TRUE(entry.parse(Entry(id).c_str()) && book->ParseJson(&entry));
            book->retain();
            preset.push_back(book);
        }
        return preset;
    }
    void TearDown() override {
        CBookListScene::ForgetKeptList();
        for (CBookInfo* book : preset)
            book->release();
    }
    std::vector<CBookInfo*> preset;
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

// The title's size as drawn: its font times every scale above it.
float DrawnTitleSize(cocos2d::CCNode* face) {
    cocos2d::CCLabelTTF* label = nullptr;
    std::vector<cocos2d::CCNode*> open{face};
    while (!open.empty() && !label) {
        cocos2d::CCNode* node = open.back();
        open.pop_back();
        label = dynamic_cast<cocos2d::CCLabelTTF*>(node);
        if (node->getChildren())
            for (unsigned i = 0; i < node->getChildren()->count(); ++i)
                open.push_back(static_cast<cocos2d::CCNode*>(node->getChildren()->objectAtIndex(i)));
    }
    if (!label)
        return 0;
    float size = label->getFontSize();
    for (cocos2d::CCNode* node = label; node && node != face->getParent(); node = node->getParent())
        size *= node->getScaleY();
    return size;
}

TEST_F(BookList, AddingAndRemovingBooksReadAlikeInTheHeader) {
    server.on("GET", "/ebook/my_favorite", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    CBookListScene* list = enter();
    ASSERT_NE(nullptr, list);
    CLCMultiNodeButton* header = list->GetHeader();
    cocos2d::CCNode* add = nullptr;
    cocos2d::CCNode* remove = nullptr;
    for (int i = 0; i < header->GetItemCount(); ++i) {
        if (header->GetItemValue(i) == CBookListScene::kHeaderSelect)
            add = header->GetItem(i);
        if (header->GetItemValue(i) == CBookListScene::kHeaderRemove)
            remove = header->GetItem(i);
    }
    ASSERT_NE(nullptr, add);
    ASSERT_NE(nullptr, remove);
    EXPECT_GT(DrawnTitleSize(remove), 0);
    EXPECT_NEAR(DrawnTitleSize(remove), DrawnTitleSize(add), 0.5f);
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

// What a list asks for follows its kind: the books of a range, or an administrator's audit list with only
// the range members that are set; the book reader's list keeps English books only. The parent program has
// no book reader, so a list asked for in that mode is the plain one.
TEST_F(BookList, EachKindOfListAsksForItsOwnBooks) {
    struct Case {
        const char* name;
        unsigned flags;
        int stage, subject, grade;
        bool reader;
        const char* path;
        std::vector<std::pair<const char*, const char*>> query;
        const char* body;
        size_t shown;
        Edition edition = Edition::Student;
    } cases[] = {
        {"range",
         CBookListParam::kRegular,
         1,
         3,
         2,
         false,
         "/ebook/stage_subject_grade_book",
         {{"stage_id", "1"},
          {"subject_id", "3"},
          {"grade", "2"},
          {"is_voice", "0"},
          {"role", "3"},
          {"app_id", ""}},
         "",
         2},
        {"reader",
         CBookListParam::kRegular,
         2,
         3,
         4,
         true,
         "/ebook/stage_subject_grade_book",
         {{"stage_id", "2"}, {"app_id", "1334"}},
         "",
         1},
        {"reader in the parent program",
         CBookListParam::kRegular,
         2,
         3,
         4,
         true,
         "/ebook/stage_subject_grade_book",
         {{"stage_id", "2"}, {"role", "2"}, {"app_id", ""}},
         "",
         2,
         Edition::Parent},
        {"waiting",
         CBookListParam::kWaitingAudit,
         0,
         3,
         0,
         false,
         "/ebook/booklist",
         {},
         R"({"state":1,"subject_id":3})",
         2},
        {"rejected",
         CBookListParam::kRejected,
         1,
         0,
         2,
         false,
         "/ebook/booklist",
         {},
         R"({"state":2,"stage_id":1,"grade":2})",
         2},
        {"all", CBookListParam::kAllBooks, 0, 0, 0, false, "/ebook/booklist", {}, R"({"state":-1})", 2},
    };
    const std::string reply = R"({"result":0,"data":[)" + Entry(1, 3) + "," + Entry(2, 5) + "]}";
    server.on("GET", "/ebook/stage_subject_grade_book", vqtest::jsonReply(reply));
    server.on("POST", "/ebook/booklist", vqtest::jsonReply(reply));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vqEdition::ScopedForTest edition(c.edition);
        CBookListParam* param = rangeParam(c.stage, c.subject, c.grade);
        param->flags = c.flags;
        param->readerMode = c.reader;
        const size_t before = server.requestsTo(c.path).size();
        CBookListScene* list = enterChild(param);
        ASSERT_NE(nullptr, list);
        const std::vector<vqtest::RecordedRequest> asked = server.requestsTo(c.path);
        ASSERT_EQ(before + 1, asked.size());
        for (const auto& [name, value] : c.query)
            EXPECT_EQ(value, asked.back().queryValue(name)) << name;
        if (*c.body) {
            vqJson sent, expected;
            ASSERT_TRUE(sent.parse(asked.back().body.c_str()) && expected.parse(c.body));
            std::string sentText, expectedText;
            sent.toString(&sentText);
            expected.toString(&expectedText);
            EXPECT_EQ(expectedText, sentText);
        }
        EXPECT_EQ(c.shown, list->GetBooks().size());
        harness.director().popScene();
        harness.step();
    }
}

// Picking books from a range sends only what changed against the opener's books; removing sends the
// checked ones; nothing to send closes the list without a request.
TEST_F(BookList, SavingTheChoiceSendsOnlyTheChangedFavourites) {
    struct Case {
        const char* name;
        bool removeMode;
        std::vector<unsigned long long> taps;
        std::vector<std::pair<long long, int>> sent;
    } cases[] = {
        {"nothing changed", false, {}, {}},
        {"one added", false, {3}, {{3, 1}}},
        {"one added, one dropped", false, {3, 1}, {{3, 1}, {1, 0}}},
        {"added and taken back", false, {3, 3}, {}},
        {"nothing to remove", true, {}, {}},
        {"one removed", true, {2}, {{2, 0}}},
    };
    server.on("GET", "/ebook/stage_subject_grade_book",
              vqtest::jsonReply(R"({"result":0,"data":[)" + Entry(2) + "," + Entry(3) + "]}"));
    server.on("POST", "/ebook/favorite", vqtest::jsonReply(R"({"result":0})"));
    presetOf({1, 2});
    int fired = 0;
    struct Counter : cocos2d::CCObject {
        int* count = nullptr;
        void On(int, void*, void*, void*) { ++*count; }
    } counter;
    counter.count = &fired;
    CGlobalEvent::AddListener(CBookListScene::kBooksChanged, 0, &counter, globalevent_selector(Counter::On),
                              nullptr);
    cocos2d::CCScene* below = harness.director().getRunningScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBookListParam* param = rangeParam(1, 3, 3);
        param->books = &preset;
        param->removeMode = c.removeMode;
        CBookListScene* list = enterChild(param);
        ASSERT_NE(nullptr, list);
        if (c.removeMode) {
            EXPECT_EQ(2u, list->GetBooks().size())
                << "the list to remove from shows the opener's books alone";
            EXPECT_TRUE(checked(list).empty());
        } else {
            EXPECT_EQ((std::vector<unsigned long long>{1, 2}), checked(list))
                << "the opener's books come checked";
        }
        for (unsigned long long id : c.taps)
            tapCheck(list, id);
        const size_t before = server.requestsTo("/ebook/favorite").size();
        const int firedBefore = fired;
        list->OnHeaderCommand(CBookListScene::kHeaderSave);
        ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() == below; }))
            << "the list closes";
        const std::vector<vqtest::RecordedRequest> sent = server.requestsTo("/ebook/favorite");
        if (c.sent.empty()) {
            EXPECT_EQ(before, sent.size());
            continue;
        }
        ASSERT_EQ(before + 1, sent.size());
        std::vector<std::pair<long long, int>> got = changes(sent.back());
        EXPECT_EQ(c.sent, got);
        EXPECT_EQ(firedBefore + 1, fired) << "the book lists changed";
    }
    CGlobalEvent::RemoveListenersOf(&counter);
}

// Picking books needs a whole range: without a saved one, or when the user asks for it, the range screen
// comes first; removing needs books to remove, while the parent program opens the empty removal list.
TEST_F(BookList, AnotherListOpensAfterTheSavedRangeAndRemovingNeedsBooks) {
    struct Case {
        const char* name;
        bool savedRange;
        bool favourites;
        CBookListScene::HeaderItem item;
        bool rangeScreen, list;
        const char* toast;
        Edition edition = Edition::Student;
    } cases[] = {
        {"no saved range", false, true, CBookListScene::kHeaderSelect, true, false, nullptr},
        {"a saved range", true, true, CBookListScene::kHeaderSelect, false, true, nullptr},
        {"the range asked for", true, true, CBookListScene::kHeaderRange, true, false, nullptr},
        {"nothing to remove", true, false, CBookListScene::kHeaderRemove, false, false, "Nothing to remove"},
        {"books to remove", true, true, CBookListScene::kHeaderRemove, false, true, nullptr},
        {"nothing to remove in the parent program", true, false, CBookListScene::kHeaderRemove, false, true,
         nullptr, Edition::Parent},
    };
    // The range screen's lists too: a failure of one it asked for toasts, maybe after it was left.
    for (const char* path : {"/ebook/stage", "/ebook/stage_subject", "/ebook/stage_subject_grade",
                             "/ebook/stage_subject_grade_book"})
        server.on("GET", path, vqtest::jsonReply(R"({"result":0,"data":[]})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vqEdition::ScopedForTest edition(c.edition);
        vqJson* settings = vqApp::GetShareSettings();
        settings->getObject("classtool", true)->remove("selectbook", true);
        if (c.savedRange) {
            vqJson* saved = settings->getObjectPath("classtool", "selectbook", true);
            saved->setInt("stage", 1);
            saved->setInt("subject", 3);
            saved->setInt("volume", 2);
        }
        server.on("GET", "/ebook/my_favorite",
                  vqtest::jsonReply(std::string(R"({"result":0,"data":[)") + (c.favourites ? Entry(1) : "") +
                                    "]}"));
        CBookListScene* mine = enter();
        ASSERT_NE(nullptr, mine);
        cocos2d::CCScene* below = harness.director().getRunningScene();
        const size_t toasts = dialogs.toasts.size();
        mine->OnHeaderCommand(c.item);
        harness.step();
        cocos2d::CCObject* shown = harness.director().getRunningScene()->getUserObject();
        EXPECT_EQ(c.rangeScreen, dynamic_cast<CSetSelectBookRange*>(shown) != nullptr);
        auto* opened = dynamic_cast<CBookListScene*>(shown);
        EXPECT_EQ(c.list, opened != nullptr && opened != mine);
        if (c.list && opened && c.item == CBookListScene::kHeaderSelect) {
            EXPECT_EQ(2, opened->GetParam()->grade) << "the list is of the saved range";
        }
        if (c.list && opened && c.item == CBookListScene::kHeaderRemove && opened->GetBooks().empty()) {
            EXPECT_NE(nullptr, opened->getChildByTag(CBookListScene::kEmptyLabelTag));
        }
        if (c.toast) {
            ASSERT_EQ(toasts + 1, dialogs.toasts.size());
            EXPECT_EQ(c.toast, dialogs.toasts.back().text);
        }
        while (harness.director().getRunningScene() != below)
            harness.director().popScene(), harness.step();
        CBookListScene::ForgetKeptList();
    }
}

TEST_F(BookList, OneBookAtMostStaysCheckedWhenOnlyOneMayBePicked) {
    std::string entries;
    for (int id = 1; id <= 7; ++id)
        entries += (entries.empty() ? "" : ",") + Entry(id);
    server.on("GET", "/ebook/stage_subject_grade_book",
              vqtest::jsonReply(R"({"result":0,"data":[)" + entries + "]}"));
    CBookInfo* chosen = nullptr;
    struct Listener : cocos2d::CCObject {
        CBookInfo** chosen = nullptr;
        void On(int, void* book, void*, void*) { *chosen = static_cast<CBookInfo*>(book); }
    } listener;
    listener.chosen = &chosen;
    CGlobalEvent::AddListener(CBookListScene::kBooksChanged, 0, &listener, globalevent_selector(Listener::On),
                              nullptr);
    CBookListParam* param = rangeParam(1, 3, 3);
    param->singleSelect = true;
    CBookListScene* list = enterChild(param);
    ASSERT_NE(nullptr, list);
    ASSERT_GT(list->GetRows().size(), 1u) << "the books fill more than one row";
    tapCheck(list, 1);
    list->GetListView()->ScrollToEnd(false);
    harness.step();
    tapCheck(list, 7);
    EXPECT_EQ((std::vector<unsigned long long>{7}), checked(list));
    list->OnHeaderCommand(CBookListScene::kHeaderSave);
    ASSERT_NE(nullptr, chosen) << "the picked book goes to whoever asked";
    EXPECT_EQ(7u, chosen->index_id);
    EXPECT_TRUE(server.requestsTo("/ebook/favorite").empty());
    CGlobalEvent::RemoveListenersOf(&listener);
}

TEST_F(BookList, AFavouriteTheServerRefusesKeepsTheListOpen) {
    server.on("GET", "/ebook/stage_subject_grade_book",
              vqtest::jsonReply(R"({"result":0,"data":[)" + Entry(3) + "]}"));
    server.on("POST", "/ebook/favorite", vqtest::jsonReply(R"({"result":1,"msg":"no"})"));
    presetOf({1});
    CBookListParam* param = rangeParam(1, 3, 3);
    param->books = &preset;
    CBookListScene* list = enterChild(param);
    ASSERT_NE(nullptr, list);
    cocos2d::CCScene* scene = harness.director().getRunningScene();
    tapCheck(list, 3);
    list->OnHeaderCommand(CBookListScene::kHeaderSave);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return server.requestsTo("/ebook/favorite").size() == 1 && !dialogs.waitingShown; }));
    harness.step();
    EXPECT_EQ(scene, harness.director().getRunningScene());
    EXPECT_EQ((std::vector<unsigned long long>{1, 3}), checked(list))
        << "the choice is still there to try again";
}

TEST_F(BookList, WhileThePhoneToolRunsAnOpenedBookGoesToThePhoneToo) {
    vqtest::RecordingTeachToolMenu menu;
    menu.lastBookId = 5;
    vqtest::RecordingClassroomTools tools;
    vqtest::ScopedService<vqClassroomToolServices> toolsRegistered{tools};
    server.on("GET", "/ebook/my_favorite", vqtest::jsonReply(R"({"result":0,"data":[)" + Entry(5) + "]}"));
    serveOnePageBook();
    int phoneTool = 0;
    SetGlobalParam("CClassPhoneTool", &phoneTool);
    CBookListScene* list = enter();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* top = harness.director().getRunningScene();
        return top && dynamic_cast<CClassBookScene*>(top->getUserObject());
    }));
    RemoveGlobalParam("CClassPhoneTool");
    ASSERT_EQ(1u, tools.calls.size());
    vqJson sent;
    const std::string& call = tools.calls[0];
    ASSERT_EQ(0u, call.rfind("phone sync 23 ", 0)) << call;
    ASSERT_TRUE(sent.parse(call.substr(14).c_str())) << call;
    EXPECT_EQ(5, sent.getInt("index_id", 0));
    EXPECT_NE(std::string::npos, call.find("p.png")) << "the pages go with the book";
}

TEST_F(BookList, WithTheMenuRunningTheBookItShowedLastOpensOnceByItself) {
    vqtest::RecordingTeachToolMenu menu;
    menu.lastBookId = 5;
    server.on("GET", "/ebook/my_favorite",
              vqtest::jsonReply(R"({"result":0,"data":[)" + Entry(4) + "," + Entry(5) + "]}"));
    serveOnePageBook();
    CBookListScene* list = enter();
    ASSERT_NE(nullptr, list);
    auto shownBook = [&]() -> unsigned long long {
        cocos2d::CCScene* top = harness.director().getRunningScene();
        auto* book = top ? dynamic_cast<CClassBookScene*>(top->getUserObject()) : nullptr;
        return book ? book->GetBook()->index_id : 0;
    };
    ASSERT_TRUE(harness.stepUntil([&] { return shownBook() != 0; }));
    EXPECT_EQ(5u, shownBook());
    EXPECT_EQ("5", server.requestsTo("/ebook/book_detail").at(0).queryValue("index_id"));

    // The list reloads when it shows again; the book does not open a second time.
    CGlobalEvent::Fire(CBookListScene::kBooksChanged, nullptr, nullptr);
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] {
        return server.requestsTo("/ebook/my_favorite").size() == 2 && !list->IsLoading() &&
               !dialogs.waitingShown;
    }));
    harness.steps(2);
    EXPECT_EQ(0u, shownBook());
    EXPECT_EQ(1u, server.requestsTo("/ebook/book_detail").size());
}

}  // namespace
