/*
 * Drives the book mall's search screen and its results screen as a user would, with canned replies
 * in place of the server. A test registers its replies first, then pushes a screen, steps the
 * harness until the expected requests are recorded, and compares what the screen shows with those
 * requests. Recorded requests and dialog boxes pile up over a test, so loops note a count
 * beforehand and look for growth. The search history is checked both in the screen and in the
 * settings file it is saved to.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/cart/vqBookMallTrolleyScene.h"
#include "features/bookmall/search/vqBookMallSearchResultScene.h"
#include "features/bookmall/search/vqBookMallSearchScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

// Used both to register replies and to pick out recorded requests, so counts taken with it leave
// out the cart's requests.
constexpr const char* kSearch = "/bookmall/SearchProductInfo";

// Builds a successful reply with count books whose ids run on from first, so a test can tell from
// an id or name which page a book came from. Books(6, 6) holds ids 6 to 11, named "B6" to "B11".
std::string Books(int first, int count) {
    std::string books;
    for (int i = first; i < first + count; ++i)
        books += std::string(i > first ? "," : "") + R"({"Id":)" + std::to_string(i) + R"(,"ProductName":"B)" +
                 std::to_string(i) + R"(","RealPrice":100,"OriginalPrice":200,"Type":1})";
    return R"({"result":0,"data":[)" + books + "]}";
}

// Adds ways to open the two screens and to read back what they show, save and ask for.
class BookMallSearch : public BookMallFixture {
protected:
    // Gives the running scene's screen if it is of the asked type, else null, so a test can also
    // prove that a screen did not open.
    template <typename Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        // User data is an untyped pointer, so it goes through CCObject first; only from there can
        // dynamic_cast check the real type.
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
    vqBookMallSearchScene* openSearch() {
        // An empty scene goes underneath, so there is still something below the screen when it
        // closes or is popped. Whoever loops over this has to pop that scene as well.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        vqBookMallSearchScene* search = vqBookMallSearchScene::create();
        if (search == nullptr)
            return nullptr;
        harness.director().pushScene(CEasyScene::SceneHolding(search));
        harness.steps(2);
        return search;
    }
    // Needs the search screen to be running, because both controls are looked up by name. The two
    // steps give the click time to change the scene before the caller looks.
    void typeAndSearch(const char* typed) {
        dynamic_cast<CLCEdit*>(named("TextField_91"))->SetText(typed);
        click(static_cast<CLCButton*>(CLCBase::AsControl(named("Button_107"))));
        harness.steps(2);
    }
    // The history as its file holds it now: "(none)" without the member, "(other)" when it is no array.
    static std::vector<std::string> SavedHistory() {
        // Reads the file and not the settings in memory, so a history that was changed but never
        // saved shows up as a difference.
        std::ifstream in(vqApp::GetUserShareDir() + "UserSettings.json");
        std::stringstream text;
        text << in.rdbuf();
        vqJson saved;
        // A document left with no member is written as an empty file.
        if (!text.str().empty() && !saved.parse(text.str().c_str()))
            return {"(unreadable) " + text.str()};
        // An absent member gives "(none)", while an empty array gives an empty list; the tests
        // rely on telling the two apart.
        std::vector<vqJsonNode*>* array = saved.getArray(vqBookMallSearchHistory::kMember);
        if (array == nullptr)
            return {"(none)"};
        std::vector<std::string> entries;
        for (vqJsonNode* node : *array)
            entries.push_back(vqJson::StringOf(node, "(other)"));
        return entries;
    }
    // The tags shown, row by row, in their order.
    static std::vector<std::string> Tags(vqBookMallSearchScene* search) {
        // Hidden children and children with other names are passed over, so the result is what a
        // user could read from the top row down.
        std::vector<std::string> tags;
        for (CLCBase* row : search->historyRows())
            for (int i = 0; i < static_cast<int>(row->getChildrenCount()); ++i)
                if (CLCBase* tag = CLCBase::AsControl(row->getChildren()->objectAtIndex(i));
                    tag && tag->isVisible() && tag->name == "Panel_65")
                    tags.push_back(Text(tag, "Label_71"));
        return tags;
    }
    // The pages argument is the total of search requests recorded in the whole test, not those of
    // this screen. A test that opens results in a loop therefore passes the earlier count plus
    // one. Returns null when the scene can't be made, the requests don't come or the harness
    // doesn't settle.
    vqBookMallSearchResultScene* openResults(const std::string& keyword, size_t pages = 1) {
        cocos2d::CCScene* scene = vqBookMallSearchResultScene::scene(keyword);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* results = static_cast<vqBookMallSearchResultScene*>(scene->getUserData());
        // The request is awaited before settle() is called, so that settling doesn't happen before
        // there is a reply to deal with.
        return harness.stepUntil([&] { return api.requestsTo(kSearch).size() >= pages; }) && settle() ? results
                                                                                                       : nullptr;
    }
    // Fires the list's own event, so the screen gets the same call as when the user reaches the
    // end of the list.
    void showNext(vqBookMallSearchResultScene* results) {
        results->list()->Fire(CListView::kShowNext, results->list(), nullptr);
    }
    // One entry for each row that is a control. The row that stands for "no books" is known by its
    // Label_154 and becomes "(empty)", so one comparison covers both the books and their absence.
    static std::vector<std::string> Names(vqBookMallSearchResultScene* results) {
        std::vector<std::string> names;
        for (int i = 0; i < results->list()->GetCellCount(); ++i)
            if (CLCBase* row = CLCBase::AsControl(results->list()->GetNodeAt(i)))
                names.push_back(row->FindByName("Label_154") ? "(empty)" : Text(row, "Label_34_0"));
        return names;
    }
    // At least one search request must have been recorded, since back() of an empty list is
    // undefined; callers wait for the request first.
    std::string lastQuery() { return api.requestsTo(kSearch).back().query; }
};

// Each case writes a stored history, opens the search screen, types a keyword and checks the
// history afterwards. Entries are kept oldest first: with k1 to k10 stored, k11 goes to the end
// and k1 falls out.
TEST_F(BookMallSearch, TheHistoryKeepsTheLastTenNewKeywordsWithoutBlanks) {
    api.on("GET", kSearch, vqtest::jsonReply(Books(1, 1)));
    struct Case {
        const char* name;
        const char* stored;  // the member as the document held it, JSON
        const char* typed;
        std::vector<std::string> after;
        const char* searched;  // the results' keyword, null when no search ran
    } cases[] = {
        {"the eleventh new keyword drops the oldest", R"(["k1","k2","k3","k4","k5","k6","k7","k8","k9","k10"])",
         "k11", {"k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9", "k10", "k11"}, "k11"},
        {"a keyword already there keeps the order", R"(["fox","moon","sea"])", "fox", {"fox", "moon", "sea"},
         "fox"},
        {"inner blanks are taken out", R"(["moon"])", " the  small fox ", {"moon", "thesmallfox"},
         "thesmallfox"},
        {"nothing but blanks runs no search", R"(["moon"])", "   ", {"moon"}, nullptr},
        {"a member of other values reads as empty", R"([3,"moon"])", "sea", {"sea"}, "sea"},
        {"a member that is no array reads as empty", R"({"a":"b"})", "sea", {"sea"}, "sea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson* settings = vqApp::GetUserSettings();
        ASSERT_NE(settings, nullptr);
        // The member is taken out first, so a case doesn't depend on what parse does with a value
        // left by the case before.
        settings->remove(vqBookMallSearchHistory::kMember, true);
        // For the stored value ["moon"] this parses an object whose single member, named by
        // kMember, is that array.
        settings->parse((std::string(R"({")") + vqBookMallSearchHistory::kMember + "\":" + c.stored + "}").c_str());
        ASSERT_TRUE(vqApp::SaveUserSettings());
        // Boxes from earlier cases stay in the list, so a new one shows as a count one higher.
        const size_t boxes = dialogs.boxes.size();
        vqBookMallSearchScene* search = openSearch();
        ASSERT_NE(search, nullptr);
        typeAndSearch(c.typed);
        auto* results = running<vqBookMallSearchResultScene>();
        // Three blanks leave no keyword once blanks are taken out: the user gets a message, no
        // results screen opens and the history stays as it was.
        if (c.searched == nullptr) {
            EXPECT_EQ(results, nullptr);
            ASSERT_EQ(dialogs.boxes.size(), boxes + 1);
            EXPECT_EQ(dialogs.boxes.back().text, GetMsgString("@msg_bookmall_input_search_content"));
            EXPECT_TRUE(dialogs.boxes.back().flags & kMsgBoxExclamationIcon);
            // Nothing was searched here, so the history is read from the screen that is still open
            // and not from the file.
            EXPECT_EQ(search->history().entries(), c.after);
            harness.director().popScene();
        } else {
            ASSERT_NE(results, nullptr) << "the search screen gives way to the results";
            EXPECT_EQ(results->keyword(), c.searched);
            EXPECT_EQ(SavedHistory(), c.after) << "the file holds the history";
            ASSERT_TRUE(harness.stepUntil([&] { return !api.requestsTo(kSearch).empty(); }));
            ASSERT_TRUE(settle());
            // The results took the search screen's place, so this pop and the one after the branch
            // remove the results and the empty scene. The other branch pops the search screen here
            // instead; both leave the stack as the case found it.
            harness.director().popScene();
        }
        harness.director().popScene();
        harness.steps(2);
    }
}

// Stored order is oldest first and shown order is the reverse, so "fox", stored first, is the last
// tag. The long title checks that the layout also copes with a wide tag.
TEST_F(BookMallSearch, TagsShowTheNewestFirstAndOpenTheirKeywordAndDeleteAllClearsThem) {
    api.on("GET", kSearch, vqtest::jsonReply(Books(1, 1)));
    vqJson* settings = vqApp::GetUserSettings();
    settings->parse(R"({"book_mall_search_history":["fox","moon","a very long title of a book"]})");
    vqBookMallSearchScene* search = openSearch();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(Tags(search), (std::vector<std::string>{"a very long title of a book", "moon", "fox"}));
    EXPECT_EQ(Text(static_cast<CLCBase*>(search->rootControl), "Label_6"), GetRscString("@picker_placeholder"));
    for (CLCBase* row : search->historyRows())
        for (int i = 0; i < static_cast<int>(row->getChildrenCount()); ++i) {
            CLCBase* tag = CLCBase::AsControl(row->getChildren()->objectAtIndex(i));
            if (tag && tag->isVisible()) {
                // A tag's right edge is its x plus its width, measured in the row's own
                // coordinates, so it may at most equal the row's width.
                EXPECT_LE(tag->getPositionX() + tag->getContentSize().width, row->getContentSize().width)
                    << "a tag stays inside its row";
            }
        }

    // The tap only asks; nothing is deleted until the box is answered.
    tap(named("Panel_129"));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, GetMsgString("@msg_bookmall_is_delete_history"));
    dialogs.press(vqAnswers::kCancel);
    EXPECT_EQ(search->history().entries().size(), 3u) << "cancel keeps the history";
    // The box is gone after cancel, so the question has to be raised again before it can be
    // accepted.
    tap(named("Panel_129"));
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_TRUE(search->history().entries().empty());
    EXPECT_TRUE(search->historyRows().empty()) << "no tags shown";
    // An empty array left in the file would read as an empty list and fail here; the member itself
    // has to go.
    EXPECT_EQ(SavedHistory(), (std::vector<std::string>{"(none)"})) << "the member is gone from the file";
}

// A single stored keyword gives a single row with one tag, which makes the tag easy to find
// without knowing its name.
TEST_F(BookMallSearch, ATagOpensTheResultsForItsKeyword) {
    api.on("GET", kSearch, vqtest::jsonReply(Books(1, 1)));
    vqApp::GetUserSettings()->parse(R"({"book_mall_search_history":["moon"]})");
    vqBookMallSearchScene* search = openSearch();
    ASSERT_NE(search, nullptr);
    ASSERT_EQ(search->historyRows().size(), 1u);
    CLCBase* tag = nullptr;
    CLCBase* row = search->historyRows().front();
    // Keeps the last visible control of the row; with one keyword stored that is its tag.
    for (int i = 0; i < static_cast<int>(row->getChildrenCount()); ++i)
        if (CLCBase* child = CLCBase::AsControl(row->getChildren()->objectAtIndex(i)); child && child->isVisible())
            tag = child;
    ASSERT_NE(tag, nullptr);
    tap(tag);
    harness.steps(2);
    auto* results = running<vqBookMallSearchResultScene>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->keyword(), "moon");
    ASSERT_TRUE(harness.stepUntil([&] { return !api.requestsTo(kSearch).empty(); }));
    // A search by keyword sends orderType and order, and pages are numbered from 1.
    EXPECT_EQ(lastQuery(), "keyWord=moon&orderType=0&order=0&pageSize=6&pageIndex=1");
}

// Without a keyword four tabs are offered and the query carries type; with one, only modes 3 and 4
// remain and the query carries orderType and order. The keyword is form-encoded: a blank becomes
// "+", and each Chinese character becomes its three UTF-8 bytes in percent form.
TEST_F(BookMallSearch, TheKeywordChoosesTheTabsAndTheQuery) {
    api.on("GET", kSearch, vqtest::jsonReply(Books(1, 2)));
    struct Case {
        const char* keyword;
        std::vector<int> tabs;  // the switching tabs' modes
        int selected;
        const char* query;
    } cases[] = {
        {"", {1, 2, 3, 4}, 1, "keyWord=&type=0&pageSize=6&pageIndex=1"},
        {"small fox", {3, 4}, 3, "keyWord=small+fox&orderType=0&order=0&pageSize=6&pageIndex=1"},
        {"狐狸", {3, 4}, 3, "keyWord=%E7%8B%90%E7%8B%B8&orderType=0&order=0&pageSize=6&pageIndex=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        // The requests of earlier keywords are still recorded, so this case waits for one more
        // than there are now.
        const size_t before = api.requestsTo(kSearch).size();
        vqBookMallSearchResultScene* results = openResults(c.keyword, before + 1);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(lastQuery(), c.query);
        std::vector<int> modes;
        for (CLCBase* tab : results->sortTabs()) {
            // A tab keeps its sort mode in layoutOrder, which lets the test compare modes without
            // reading labels.
            modes.push_back(tab->layoutOrder);
            EXPECT_TRUE(tab->isVisible());
            // Panel_61 marks the selected tab, so it must show on exactly the tab whose mode is
            // selected.
            EXPECT_EQ(tab->FindByName("Panel_61")->isVisible(), tab->layoutOrder == c.selected);
        }
        EXPECT_EQ(modes, c.tabs);
        EXPECT_EQ(results->sortMode(), c.selected);
        if (c.tabs.size() == 2) {
            const float bar = named("Panel_108")->getContentSize().width;
            for (size_t i = 0; i < 2; ++i) {
                CLCBase* tab = results->sortTabs()[i];
                // Compares the tab's middle, not its left edge. On a bar 400 wide the two middles
                // lie at 100 and 300, whatever the width of the tabs.
                EXPECT_FLOAT_EQ(tab->getPositionX() + tab->getContentSize().width / 2, bar * (i == 0 ? 0.25f : 0.75f))
                    << "centred at a quarter and three quarters";
            }
            EXPECT_FALSE(named("Panel_59")->isVisible());
        }
        EXPECT_TRUE(named("Panel_108")->isVisible());
        EXPECT_EQ(Text(static_cast<CLCBase*>(results->rootControl), "Label_399"), c.keyword);
        harness.director().popScene();
        harness.steps(2);
    }
}

// With a keyword, tab 0 is selected from the start and tab 1 sorts by price. Each tap on the price
// tab sends a new request, while a tap on the selected tab 0 sends none.
TEST_F(BookMallSearch, TheSelectedTabDoesNothingButThePriceTabFlipsItsOrder) {
    api.on("GET", kSearch, vqtest::jsonReply(Books(1, 2)));
    vqBookMallSearchResultScene* results = openResults("fox");
    ASSERT_NE(results, nullptr);
    auto* priceBox = dynamic_cast<CLCCheckButton*>(named("CheckBox_63"));
    ASSERT_NE(priceBox, nullptr);
    EXPECT_TRUE(priceBox->checked);
    tap(results->sortTabs()[0]);
    harness.steps(2);
    EXPECT_EQ(api.requestsTo(kSearch).size(), 1u) << "the selected tab again asks nothing";

    // The first tap only selects the price tab and keeps order=1, which the ticked box already
    // showed. From the second tap on the order flips, to 0 and back to 1, and the box is ticked
    // exactly when the order is 1.
    struct Step {
        const char* query;
        bool checked;
    } steps[] = {
        {"keyWord=fox&orderType=1&order=1&pageSize=6&pageIndex=1", true},
        {"keyWord=fox&orderType=1&order=0&pageSize=6&pageIndex=1", false},
        {"keyWord=fox&orderType=1&order=1&pageSize=6&pageIndex=1", true},
    };
    // Starts at 1 for the request made when the screen opened; each step then has to add exactly
    // one.
    size_t asked = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.query);
        tap(results->sortTabs()[1]);
        ASSERT_TRUE(harness.stepUntil([&] { return api.requestsTo(kSearch).size() == asked + 1; }));
        ASSERT_TRUE(settle());
        ++asked;
        EXPECT_EQ(lastQuery(), step.query);
        EXPECT_EQ(priceBox->checked, step.checked);
        // Every reply holds the same two books, so rows kept from the sort before would show as
        // more than two names.
        EXPECT_EQ(Names(results), (std::vector<std::string>{"B1", "B2"})) << "the list starts over";
    }
    EXPECT_FALSE(results->sortTabs()[0]->FindByName("Panel_61")->isVisible());
    EXPECT_TRUE(results->sortTabs()[1]->FindByName("Panel_61")->isVisible());
}

// Pages 1 and 2 are full and overlap in one book: ids 1 to 6 and 6 to 11 make 12 books received
// and 11 listed. Page 3 is empty and ends the paging.
TEST_F(BookMallSearch, FullPagesKeepPagingEachBookIsListedOnceAndAnEmptyPageEndsIt) {
    api.on("GET", kSearch, [](const vqtest::RecordedRequest& request) {
        const std::string page = request.queryValue("pageIndex");
        if (page == "1")
            return vqtest::jsonReply(Books(1, 6));
        if (page == "2")
            return vqtest::jsonReply(Books(6, 6));
        return vqtest::jsonReply(R"({"result":0,"data":[]})");
    });
    vqBookMallSearchResultScene* results = openResults("");
    ASSERT_NE(results, nullptr);
    // The list asks for more itself once its end shows; the test asks as well, until paging ends.
    ASSERT_TRUE(harness.stepUntil([&] {
        if (results->paging() && !dialogs.waitingShown)
            showNext(results);
        return !results->paging();
    }));
    ASSERT_TRUE(settle());
    // Only repeats next to each other are merged: 1, 2, 2, 3 becomes 1, 2, 3, but going back to an
    // earlier page would still show.
    std::vector<std::string> pages;
    // A page may be asked twice when the list and the test both ask before its reply; it counts once.
    for (const vqtest::RecordedRequest& request : api.requestsTo(kSearch))
        if (pages.empty() || pages.back() != request.queryValue("pageIndex"))
            pages.push_back(request.queryValue("pageIndex"));
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3"})) << "a full page asks for the next one";
    // The empty page counts as loaded too, hence 3 and not 2.
    EXPECT_EQ(results->pagesLoaded(), 3);
    EXPECT_EQ(results->products().size(), 11u) << "book 6 came twice and is listed once";
    const std::vector<std::string> names = Names(results);
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names.back(), "B11") << "no empty row after an empty page";
    // Counted before the list is asked once more, so any request sent after the end shows up as a
    // difference.
    const size_t asked = api.requestsTo(kSearch).size();
    showNext(results);
    harness.steps(3);
    EXPECT_EQ(api.requestsTo(kSearch).size(), asked) << "paging is off";
}

// An error code, a missing data member and an empty array must all look the same to the user: one
// row with the empty text, and neither sort bar nor cart button.
TEST_F(BookMallSearch, AFailedOrEmptyFirstPageShowsTheEmptyRowWithoutSortBarOrCart) {
    struct Case {
        const char* name;
        std::string reply;
    } cases[] = {
        {"a refused page", R"({"result":5,"msg":"down"})"},
        {"a page without data", R"({"result":0})"},
        {"a first page without books", R"({"result":0,"data":[]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        api.on("GET", kSearch, vqtest::jsonReply(c.reply));
        const size_t before = api.requestsTo(kSearch).size();
        vqBookMallSearchResultScene* results = openResults("fox", before + 1);
        ASSERT_NE(results, nullptr);
        harness.steps(2);
        EXPECT_EQ(Names(results), (std::vector<std::string>{"(empty)"}));
        EXPECT_EQ(Text(CLCBase::AsControl(results->list()->GetNodeAt(0)), "Label_154"),
                  GetRscString("@bookmall_search_empty"));
        EXPECT_FALSE(named("Panel_108")->isVisible());
        EXPECT_FALSE(results->cartButton()->isVisible());
        harness.director().popScene();
        harness.steps(2);
    }
}

// Books(7, 2) lists ids 7 and 8, so the second row has to send productId=8. Row positions and ids
// differ on purpose of the check: sending the row's index would not match.
TEST_F(BookMallSearch, ARowPutsItsBookIntoTheCartAndTheButtonShowsTheCount) {
    api.on("GET", kSearch, vqtest::jsonReply(Books(7, 2)));
    // Shared by the two replies below: adding a book raises it and the count request reports it.
    // Both hold it by reference, and being atomic it may be changed and read from different
    // threads.
    std::atomic<int> count{0};
    api.on("GET", "/bookmall/ShoppingCart/GetUserShoppingCartCount", [&](const vqtest::RecordedRequest&) {
        return vqtest::jsonReply(R"({"result":0,"data":)" + std::to_string(count.load()) + "}");
    });
    api.on("POST", "/bookmall/ShoppingCart/AddToShoppingCart", [&](const vqtest::RecordedRequest&) {
        ++count;
        return vqtest::jsonReply(R"({"result":0})");
    });
    vqBookMallSearchResultScene* results = openResults("");
    ASSERT_NE(results, nullptr);
    // The button appears only some time after the books, so it is awaited before its badge is
    // looked up.
    ASSERT_TRUE(harness.stepUntil([&] { return results->cartButton()->isVisible(); }));
    CLCBase* badge = results->cartButton()->FindByName("Image_45");
    EXPECT_FALSE(badge->isVisible()) << "a count of 0 shows no badge";

    CLCBase* second = CLCBase::AsControl(results->list()->GetNodeAt(1));
    tap(second->FindByName("Button_125"));
    // The badge can only appear once the screen has asked for the count again after adding, since
    // the first answer was 0.
    ASSERT_TRUE(harness.stepUntil([&] { return badge->isVisible(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(api.requestsTo("/bookmall/ShoppingCart/AddToShoppingCart").front().query, "productId=8");
    EXPECT_EQ(Text(badge, "Label_46"), "1");

    tap(results->cartButton());
    harness.steps(2);
    EXPECT_NE(running<vqBookMallTrolleyScene>(), nullptr) << "the cart button opens the cart";
}

// A page of the sort left arrives after the new sort's first page: it is dropped, and the new sort goes on
// with its own second page.
TEST_F(BookMallSearch, APageOfTheSortLeftIsDropped) {
    // Ids tell the sorts apart: the first sort gives 1 to 6 and then 50 to 55, the new one starts
    // at 100. Its page 2 begins at 100 + 6 * (2 - 1) = 106, so no id comes twice and none is
    // merged away.
    api.on("GET", kSearch, [](const vqtest::RecordedRequest& request) {
        const bool newest = request.queryValue("type") == "1";
        const std::string page = request.queryValue("pageIndex");
        if (!newest && page == "2") {
            vqtest::CannedReply held = vqtest::jsonReply(Books(50, 6));
            // The reply waits for api.release(), which lets the test change the sort while this
            // page is still on its way.
            held.holdUntilReleased = true;
            return held;
        }
        return vqtest::jsonReply(Books(newest ? 100 + 6 * (std::stoi(page) - 1) : 1, 6));
    });
    vqBookMallSearchResultScene* results = openResults("");
    ASSERT_NE(results, nullptr);
    showNext(results);
    // The second request is the page being held; without this wait the sort could change before
    // that page was ever asked for.
    ASSERT_TRUE(harness.stepUntil([&] { return api.requestsTo(kSearch).size() == 2; }));
    tap(results->sortTabs()[1]);
    // Must follow the tap, so that the held page reaches a screen that has already left its sort.
    api.release();
    // The first sort had already loaded a page, so the count alone would prove nothing; the mode
    // shows that the new sort is meant.
    ASSERT_TRUE(harness.stepUntil([&] { return results->pagesLoaded() >= 1 && results->sortMode() == 2; }));
    ASSERT_TRUE(settle());
    harness.steps(3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(Names(results).front(), "B100");
    for (const vqBookMallProductInfo& book : results->products())
        EXPECT_GE(book.Id, 100) << "no book of the late page is listed";
    ASSERT_TRUE(harness.stepUntil([&] {
        if (!dialogs.waitingShown)
            showNext(results);
        return results->pagesLoaded() >= 2;
    }));
    const std::vector<vqtest::RecordedRequest> asked = api.requestsTo(kSearch);
    // Searches all requests and not just the last, because every page of the new sort is full and
    // further pages may have been asked for by now.
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const vqtest::RecordedRequest& request) {
        return request.query == "keyWord=&type=1&pageSize=6&pageIndex=2";
    })) << "the late page did not count as the new sort's first";
    // Holds for however many pages have come in, for example 12 books after two; a page counted
    // without its books, or the reverse, breaks it.
    EXPECT_EQ(results->products().size(), 6u * results->pagesLoaded());
}

}  // namespace
