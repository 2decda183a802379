/*
 * Checks the chat search from its byte matching up to the screens it opens. The fixture supplies
 * three friends, a group with a cached member file and the text table; messages go to the server
 * and are synced before the search opens. A search fills rows() and foundRecords(). Taking a hit
 * then opens a chat or the related records, goes back to the conversation the search was started
 * from, or reports to a delegate. Row indices include the section headers, so a changed section
 * shifts the indices after it.
 */
#include "features/chat/screens/vqWeChatSearchScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "base/vqText.h"
#include "engine/core/CCArray.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "features/chat/screens/vqChatSearchLine.h"
#include "features/chat/screens/vqSearchResultTouchDelegate.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatForwardScene.h"
#include "features/chat/screens/vqWeChatSearchResultScene.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingNames.h"
#include "testing/ScopedService.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Search = vqWeChatSearchScene;
namespace Line = vqChatSearchLine;

// The tests expect the words these formats give: a member found by the card name Xab reads
// "Contains: Xab (Rob)", and a count line has the number first and the searched text in quotes.
constexpr const char* kTexts = R"json({"RscStrings":{"chat_history_count":"%d related messages",
    "chat_history_result_count":"%d messages containing \"%s\"","chat_search_user_count":"(%d)",
    "chat_search_resultgroup_count":"Contains: %s","chat_search_resultgroupnick_count":"Contains: %s (%s)"}})json";

TEST(ChatSearchMatching, TheTextOrItsUpperCaseCopyAsBytes) {
    struct Case {
        const char* name;
        const char* text;
        bool matches;
    };
    // A name matches if it holds the text as typed or its upper case copy. For "ab" the copy is
    // "AB", so "AB" and "xab" match, but "Ab" holds neither. An empty text matches nothing, and %
    // is an ordinary character.
    const Case cases[] = {
        {"AB", "ab", true},      {"xab", "ab", true},  {"Ab", "ab", false}, {"Abc", "Ab", true},
        {"50%_off", "%_", true}, {"ab", "", false},    {"", "ab", false},   {"Zoë", "ë", true},
        {"it's", "'", true},     {"a\nb", "\n", true},
    };
    for (const Case& c : cases) {
        std::string upper = c.text;
        vq_to_upper(&upper);
        EXPECT_EQ(Line::Matches(c.name, c.text, upper), c.matches) << c.name << " / " << c.text;
    }
}

class RecordingPicks : public vqSearchResultTouchDelegate {
public:
    // Keeps the reports in the order they came. For a hit on a member the id is the zone's and
    // isGroup is true, as the expectations further down show.
    void onSearchResultPicked(uint32_t id, bool isGroup) override { picks.emplace_back(id, isGroup); }
    std::vector<std::pair<uint32_t, bool>> picks;
};

// The pupil's friends, a group whose members are cached, and chats with stored messages.
class ChatSearch : public chattest::ChatScreenFixture {
protected:
    static constexpr int kGroup = 602;
    // groups is declared at the end of the class, but its initialiser has run before this body, so
    // the path is ready. The lambda holds its own copy of the path because it outlives the local
    // string.
    ChatSearch() {
        auto host = std::make_shared<vqSessionStoreHost>();
        const std::string folder = groups.string() + "/";
        host->groupFolder = [folder] { return folder; };
        host->userId = [] { return kMe; };
        session.host = host;
    }
    void SetUp() override {
        ChatScreenFixture::SetUp();
        installTextTables(kTexts);
        // A search for "ab" finds 20 and 21 among these but not 22, whose name mixes the cases.
        // Row numbers in the tests below rest on that.
        for (auto [id, name] : {std::pair{20, "AB"}, {21, "xab"}, {22, "Ab"}})
            session.addFriend(id)->m_strUserName = name;
        std::filesystem::create_directories(groups);
        // The file is named after the group id and written before the zone is added. For "ab", Mia
        // does not match, Tabby matches by name, and Rob matches only by the card name in c_uname.
        std::ofstream(groups / (std::to_string(kGroup) + ".json"))
            << R"({"Version":0,"result":0,"zm":[{"user_id":3,"uname":"Mia","edu_role":1},)"
               R"({"user_id":30,"uname":"Tabby","c_uname":"Cat","edu_role":1},)"
               R"({"user_id":31,"uname":"Rob","c_uname":"Xab","edu_role":1}]})";
        session.addZone(kGroup, 201)->m_strZoneName = "Chess club";
    }
    Search* openSearch(cocos2d::CCScene* scene = Search::scene()) {
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return runningScreen<Search>();
    }
    std::vector<Search::RowKind> kinds(Search* search) {
        std::vector<Search::RowKind> shown;
        for (const Search::Row& row : search->rows())
            shown.push_back(row.kind);
        return shown;
    }
    // The list's node of the search row at that position, built as the list shows it.
    cocos2d::CCNode* rowNode(CLCListView* list, int at) {
        CListViewCellInfo* cell = list->listView->GetCellAt(at);
        return cell ? cell->GetNode() : nullptr;
    }
    // The search of an opener that takes the hits, with or without the records section.
    Search* openPicking(RecordingPicks* picks, bool records) {
        Search* search = Search::create();
        if (search == nullptr)
            return nullptr;
        // The options are set before the scene is pushed, so the screen does not run without them.
        // The delegate is a plain pointer to an object of the test, which has to outlive its use
        // by the screen.
        search->setSearchRecords(records);
        search->setResultDelegate(picks, nullptr);
        return openSearch(vqWeChatSearchScene::SceneHolding(search));
    }
    // Searches the text and takes the row of the chat with user 7, which must hold that many hits; answers
    // the related records screen it opened.
    vqWeChatSearchResultScene* openRelated(Search* search, const char* text, size_t hits) {
        search->Search(text);
        auto found = search->foundRecords().find("3-7");
        // The end check comes first, so the iterator is not read when the session was not found.
        EXPECT_TRUE(found != search->foundRecords().end() && found->second.size() == hits) << text;
        // The row is found by its session key, since its index depends on how many contacts and
        // members the text also matched.
        for (size_t at = 0; at < search->rows().size(); ++at)
            if (search->rows()[at].sessionKey == "3-7")
                search->TakeHit(at);
        harness.step();
        return runningScreen<vqWeChatSearchResultScene>();
    }
    std::filesystem::path groups = harness.home().dataRoot() / "groups";
};

TEST_F(ChatSearch, ShowsContactsMembersAndRecordsInTheirSections) {
    addToServer("3-7", 7, "Grab your coat", kMe);
    addToServer("3-8", 8, "Bring a CRAB", kMe);
    ASSERT_TRUE(synced("3-7", 1));
    ASSERT_TRUE(synced("3-8", 1));
    Search* search = openSearch();
    ASSERT_NE(search, nullptr);
    search->Search("ab");
    using K = Search::RowKind;
    // The checks below read rows by index: 0 is the contacts header, 1 and 2 contacts, 3 the
    // members header, 4 and 5 members, 6 the records header, 7 and 8 sessions. A wrong list
    // therefore has to stop the test here.
    ASSERT_EQ(kinds(search),
              (std::vector<K>{K::kContactsHeader, K::kContact, K::kContact, K::kMembersHeader, K::kMember,
                              K::kMember, K::kRecordsHeader, K::kSession, K::kSession}));
    EXPECT_EQ(search->rows()[1].userId, 20);
    EXPECT_EQ(search->rows()[2].userId, 21);
    EXPECT_EQ(search->rows()[4].userId, 30) << "Tabby by name";
    EXPECT_EQ(search->rows()[5].userId, 31) << "Rob by the card name Xab";
    // The store matches letters in either case; sessions come by key, not by time.
    EXPECT_EQ(search->rows()[7].sessionKey, "3-7");
    EXPECT_EQ(search->rows()[8].sessionKey, "3-8");
    EXPECT_FALSE(search->emptyLabel()->isVisible());

    search->Search("nothing like it");
    EXPECT_TRUE(search->rows().empty());
    EXPECT_TRUE(search->emptyLabel()->isVisible());
}

TEST_F(ChatSearch, AMemberRowHighlightsTheTextInTheCardNameLine) {
    Search* search = openSearch();
    ASSERT_NE(search, nullptr);
    // No friend's name holds "Xa" or "XA", so the result is one header and Rob, found by the card
    // name.
    search->Search("Xa");
    ASSERT_EQ(search->rows().size(), 2u);
    search->resultList()->listView->Reload();
    cocos2d::CCNode* row = rowNode(search->resultList(), 1);
    ASSERT_NE(row, nullptr);
    cocos2d::CCNode* names = nullptr;
    cocos2d::CCArray* children = row->getChildren();
    // More than one child may carry the line tag, so the line is chosen by its middle piece, the
    // match.
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
        if (child->getTag() == Line::kLineTag && Line::PieceText(child, 1) == "Xa")
            names = child;
    }
    ASSERT_NE(names, nullptr);
    // Pieces 0, 1 and 2 are the text before the match, the match and the rest. Here they join to
    // "Contains: Xab (Rob)".
    EXPECT_EQ(Line::PieceText(names, 0), "Contains: ");
    EXPECT_EQ(Line::PieceText(names, 2), "b (Rob)");
    const cocos2d::ccColor3B match = Line::PieceColour(names, 1);
    const cocos2d::ccColor3B other = Line::PieceColour(names, 0);
    EXPECT_EQ((std::vector<int>{match.r, match.g, match.b}), (std::vector<int>{237, 46, 122}));
    EXPECT_EQ((std::vector<int>{other.r, other.g, other.b}), (std::vector<int>{141, 141, 146}));
}

// A label's size leaves out the blanks at its end; the match still starts after them.
TEST_F(ChatSearch, AMatchAfterABlankStartsAfterTheBlank) {
    addToServer("3-7", 7, "Yes, teacher.", kMe);
    ASSERT_TRUE(synced("3-7", 1));
    Search* search = openSearch();
    ASSERT_NE(search, nullptr);
    search->Search("teacher");
    ASSERT_EQ(search->rows().size(), 2u);
    search->resultList()->listView->Reload();
    cocos2d::CCNode* row = rowNode(search->resultList(), 1);
    ASSERT_NE(row, nullptr);
    cocos2d::CCNode* line = row->getChildByTag(Line::kLineTag);
    ASSERT_NE(line, nullptr);
    const std::string before = Line::PieceText(line, 0);
    ASSERT_EQ(before.back(), ' ');
    // The label of the part before leaves its blank out; the match starts a blank's width after it.
    const float beforeWidth = line->getChildByTag(0)->getContentSize().width;
    // A match placed right at the end of the measured label would start at about beforeWidth; the
    // margin of 1 tells a blank's width from a rounding difference.
    EXPECT_GT(line->getChildByTag(1)->getPositionX(), beforeWidth + 1);
}

TEST_F(ChatSearch, TheReturnKeyTrimsBlanksAndIgnoresBlanksOnly) {
    Search* search = openSearch();
    ASSERT_NE(search, nullptr);
    struct Case {
        const char* typed;
        const char* searched;  // null: the return key searches nothing
    };
    // The second case has blanks alone, so the search text stays "ab" from the first. The third
    // loses a line break in front and a blank behind.
    const Case cases[] = {{"  ab\t", "ab"}, {" \r\n\t ", nullptr}, {"\nxa ", "xa"}};
    for (const Case& c : cases) {
        search->searchField()->SetPlainText(c.typed);
        const std::string before = search->searchText();
        search->searchField()->event.Fire(CRichEdit::kEventEnter, nullptr, nullptr);
        EXPECT_EQ(search->searchText(), c.searched ? c.searched : before) << c.typed;
    }
    search->searchField()->SetPlainText(" a");
    // The change event, unlike the return key, keeps the leading blank.
    search->searchField()->event.Fire(CLCEdit::kEventChanged, nullptr, nullptr);
    EXPECT_EQ(search->searchText(), " a") << "typing searches the text as typed";
}

TEST_F(ChatSearch, LongAndOddSearchTextsFindLiterallyOrNothing) {
    addToServer("3-7", 7, "100% sure", kMe);
    ASSERT_TRUE(synced("3-7", 1));
    Search* search = openSearch();
    ASSERT_NE(search, nullptr);
    // % and _ are wildcards in an SQL LIKE pattern, and each would find the message if it were
    // taken as one. The message holds a real % but no _, so only the first may find it. The
    // quotes, control bytes and invalid UTF-8 must find nothing.
    const std::string odd[] = {std::string(10000, 'a'), "%", "_", "'", "\"", std::string("\x01\x7f"),
                               std::string("\xff\xfe")};
    for (const std::string& text : odd) {
        search->Search(text);
        const bool found = !search->foundRecords().empty();
        EXPECT_EQ(found, text == "%") << text.size();
    }
}

TEST_F(ChatSearch, AHugeNameIsCutToItsField) {
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    // The name is two bytes longer than a megabyte, and the friend and the name service both get
    // it. The row must still show the match, followed by fewer than 600 bytes that end in dots.
    const std::string huge = "ab" + std::string(1 << 20, 'q');
    session.addFriend(23)->m_strUserName = huge;
    names.NameArrived(23, false, huge);
    Search* search = openSearch();
    ASSERT_NE(search, nullptr);
    search->Search("ab");
    // Under the contacts header come 20, 21 and 23, so the new friend is at index 3; member rows
    // follow.
    ASSERT_GE(search->rows().size(), 4u);
    ASSERT_EQ(search->rows()[3].userId, 23);
    search->resultList()->listView->Reload();
    cocos2d::CCNode* row = rowNode(search->resultList(), 3);
    ASSERT_NE(row, nullptr);
    cocos2d::CCNode* line = row->getChildByTag(Line::kLineTag);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Line::PieceText(line, 1), "ab");
    const std::string rest = Line::PieceText(line, 2);
    ASSERT_GE(rest.size(), 3u);
    EXPECT_LT(rest.size(), 600u);
    EXPECT_EQ(rest.substr(rest.size() - 3), "...");
}

TEST_F(ChatSearch, SeveralHitsOfASessionOpenTheirRecordsNewestFirstAndOneOpensTheChatAtIt) {
    addToServer("3-7", 7, "Homework one", kMe);
    addToServer("3-7", 7, "Homework two", kMe);
    addToServer("3-7", 7, "Homework three", kMe);
    // The fillers are newer than the hits, so the oldest hit is the first of fifteen messages and
    // not near the chat's end.
    for (int i = 0; i < 12; ++i)
        addToServer("3-7", 7, "filler " + std::to_string(i), kMe);
    ASSERT_TRUE(synced("3-7", 15));
    Search* search = openSearch();
    ASSERT_NE(search, nullptr);
    vqWeChatSearchResultScene* related = openRelated(search, "Homework", 3);
    ASSERT_NE(related, nullptr);
    EXPECT_EQ(related->countLabel()->text, "3 messages containing \"Homework\"");
    ASSERT_EQ(related->records().size(), 3u);
    EXPECT_EQ(related->records()[0]->getContent()->getText(), "Homework three");
    EXPECT_EQ(related->records()[2]->getContent()->getText(), "Homework one");

    // The id is copied first, because the related records may be gone once one of them is taken.
    const std::string oldest = related->records()[2]->cbId();
    related->TakeRecord(2);
    vqWeChatDetailScene* conversation = nullptr;
    // conversation is set inside the condition, so it is valid once pump succeeds. The chat screen
    // may be running before the older record is in its list, so both are waited for.
    ASSERT_TRUE(pump([&] {
        conversation = runningScreen<vqWeChatDetailScene>();
        return conversation && conversation->recordList().contains(oldest);
    }));
    EXPECT_EQ(conversation->session()->getSessionId(), "3-7");
}

TEST_F(ChatSearch, InConversationModeOneHitClosesTheSearchAndItsOpenerAtTheMessage) {
    addToServer("3-7", 7, "The trip is on Friday", kMe);
    for (int i = 0; i < 12; ++i)
        addToServer("3-7", 7, "later " + std::to_string(i), kMe);
    // A second chat holds the word too, so the single session row below proves that the search
    // keeps to the open conversation.
    addToServer("3-8", 8, "Friday is far", kMe);
    ASSERT_TRUE(synced("3-7", 13));
    ASSERT_TRUE(synced("3-8", 1));
    ASSERT_TRUE(vqChatEntry::OpenChatWithUser(7));
    harness.step();
    vqWeChatDetailScene* conversation = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(conversation, nullptr);
    tap("Button_group_member_2");
    harness.step();
    tap("button_find_chat_content");
    harness.step();
    Search* search = runningScreen<Search>();
    ASSERT_NE(search, nullptr);
    search->Search("Friday");
    using K = Search::RowKind;
    ASSERT_EQ(kinds(search), (std::vector<K>{K::kRecordsHeader, K::kSession})) << "only this chat's records";
    const std::string found = search->foundRecords().at("3-7").front()->cbId();
    search->TakeHit(1);
    // The pointer must be the same as before: the existing conversation comes back instead of a
    // second one opening over it.
    ASSERT_TRUE(pump([&] { return runningScreen<vqWeChatDetailScene>() == conversation; }));
    ASSERT_TRUE(pump([&] { return conversation->recordList().contains(found); }));
}

TEST_F(ChatSearch, TheForwardScreensSearchOnlyReportsTheContactOrGroup) {
    addToServer("3-7", 7, "about the lab", kMe);
    ASSERT_TRUE(synced("3-7", 1));
    RecordingPicks picks;
    Search* search = openPicking(&picks, false);
    ASSERT_NE(search, nullptr);
    search->Search("ab");
    // The six rows are a header with two contacts and a header with two members. The message holds
    // "ab" in "about" and "lab", but with the records switched off it gives no row.
    ASSERT_EQ(search->rows().size(), 6u);
    EXPECT_EQ(search->foundRecords().size(), 0u);
    // Index 2 is friend 21. Index 4 is Tabby, user 30, yet the report names group 602, where that
    // member was found.
    search->TakeHit(2);
    search->TakeHit(4);
    harness.step();
    EXPECT_EQ(picks.picks, (std::vector<std::pair<uint32_t, bool>>{{21, false}, {kGroup, true}}));
    EXPECT_EQ(runningScreen<Search>(), search) << "no chat opened";
}

// The related records' preview lines: the store finds the text anywhere, the preview shows the first forty
// characters fitted to the field, and only what is shown is highlighted.
TEST_F(ChatSearch, ARelatedRecordHighlightsTheTextOnlyWhereItsPreviewShowsIt) {
    // The match starts at the 43rd character, past the forty that a preview keeps.
    const std::string afterForty = std::string(41, 'x') + " zebra";
    auto wide = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "字";
        return text;
    };
    // This text and the next have 40 characters each, so the character limit keeps them whole and
    // only the width cuts them. Behind 35 wide characters zebra falls out of the field; at the
    // front it stays in view.
    const std::string cutAway = wide(35) + "zebra";
    const std::string early = "zebra " + wide(34);
    for (const std::string& text : {afterForty, cutAway, early})
        addToServer("3-7", 7, text, kMe);
    ASSERT_TRUE(synced("3-7", 3));
    Search* search = openSearch();
    ASSERT_NE(search, nullptr);
    vqWeChatSearchResultScene* related = openRelated(search, "zebra", 3);
    ASSERT_NE(related, nullptr);
    related->list()->listView->Reload();
    // text is a reference, so the address check further down can tell which of the three strings a
    // case uses. The strings have to outlive the table.
    struct Case {
        const std::string& text;
        bool highlighted;
    };
    const Case cases[] = {{afterForty, false}, {cutAway, false}, {early, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int at = -1;
        for (size_t i = 0; i < related->records().size(); ++i)
            if (related->records()[i]->getContent()->getText() == c.text)
                at = static_cast<int>(i);
        ASSERT_GE(at, 0);
        cocos2d::CCNode* row = rowNode(related->list(), at);
        ASSERT_NE(row, nullptr);
        cocos2d::CCNode* line = row->getChildByTag(Line::kLineTag);
        ASSERT_NE(line, nullptr);
        // The three pieces joined give the whole shown line, so the check also catches a zebra
        // that is visible but not highlighted.
        const std::string shown =
            Line::PieceText(line, 0) + Line::PieceText(line, 1) + Line::PieceText(line, 2);
        EXPECT_EQ(Line::PieceText(line, 1), c.highlighted ? "zebra" : "");
        EXPECT_EQ(shown.find("zebra") != std::string::npos, c.highlighted);
        if (&c.text != &afterForty) {
            EXPECT_EQ(shown.substr(shown.size() - 3), "...") << "wider than its field";
        }
        const cocos2d::ccColor3B plain = Line::PieceColour(line, 0);
        EXPECT_EQ((std::vector<int>{plain.r, plain.g, plain.b}), (std::vector<int>{141, 141, 146}));
    }
}

// From the conversation's settings, a session with several hits lists them; a tap closes the related records,
// the search and the settings, and the conversation below shows the message.
TEST_F(ChatSearch, InConversationModeARelatedRecordPopsBackToTheConversationAtIt) {
    addToServer("3-7", 7, "Trip on Friday", kMe);
    for (int i = 0; i < 12; ++i)
        addToServer("3-7", 7, "later " + std::to_string(i), kMe);
    addToServer("3-7", 7, "Friday is far", kMe);
    ASSERT_TRUE(synced("3-7", 14));
    ASSERT_TRUE(vqChatEntry::OpenChatWithUser(7));
    harness.step();
    vqWeChatDetailScene* conversation = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(conversation, nullptr);
    // Counted with the conversation on top. Settings, search and related records add three, so the
    // same depth afterwards means that those three were closed.
    const unsigned int depth = cocos2d::CCDirector::sharedDirector()->getSceneStackCount();
    tap("Button_group_member_2");
    tap("button_find_chat_content");
    Search* search = runningScreen<Search>();
    ASSERT_NE(search, nullptr);
    vqWeChatSearchResultScene* related = openRelated(search, "Friday", 2);
    ASSERT_NE(related, nullptr);
    const std::string oldest = related->records()[1]->cbId();
    related->TakeRecord(1);
    harness.step();
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneStackCount(), depth) << "exactly three screens";
    ASSERT_EQ(runningScreen<vqWeChatDetailScene>(), conversation);
    ASSERT_TRUE(pump([&] { return conversation->recordList().contains(oldest); }));
}

// An opener that takes the hits (the forward screen) gets the session of a related record and nothing opens.
TEST_F(ChatSearch, ARelatedRecordOnlyReportsItsSessionToAnOpenerThatTakesHits) {
    addToServer("3-7", 7, "lab at nine", kMe);
    addToServer("3-7", 7, "lab moved", kMe);
    ASSERT_TRUE(synced("3-7", 2));
    RecordingPicks picks;
    Search* search = openPicking(&picks, true);
    ASSERT_NE(search, nullptr);
    vqWeChatSearchResultScene* related = openRelated(search, "lab", 2);
    ASSERT_NE(related, nullptr);
    // The session 3-7 is reported as user 7 with isGroup false.
    related->TakeRecord(0);
    harness.step();
    EXPECT_EQ(picks.picks, (std::vector<std::pair<uint32_t, bool>>{{7, false}}));
    EXPECT_EQ(runningScreen<vqWeChatSearchResultScene>(), related) << "no chat opened";
}

// The store answers the newest hundred matches; only those are grouped by session and counted.
TEST_F(ChatSearch, MoreThanAHundredMatchesGroupOnlyTheNewestHundred) {
    // Of the 120 matches the 50 in 3-8 are the newest, which leaves room for 50 of the 70 in 3-7:
    // quiz 20 to quiz 69.
    for (int i = 0; i < 70; ++i)
        addToServer("3-7", 7, "quiz " + std::to_string(i), kMe);
    for (int i = 0; i < 50; ++i)
        addToServer("3-8", 8, "quiz later " + std::to_string(i), kMe);
    ASSERT_TRUE(synced("3-7", 70));
    ASSERT_TRUE(synced("3-8", 50));
    Search* search = openSearch();
    ASSERT_NE(search, nullptr);
    search->Search("quiz");
    ASSERT_EQ(search->foundRecords().size(), 2u);
    EXPECT_EQ(search->foundRecords().at("3-8").size(), 50u);
    const std::vector<vqIMRecordItemInfo*>& older = search->foundRecords().at("3-7");
    ASSERT_EQ(older.size(), 50u);
    // quiz 0 to quiz 19 must be missing. Whole texts are compared, so quiz 1 is not confused with
    // quiz 12.
    for (vqIMRecordItemInfo* record : older)
        for (int i = 0; i < 20; ++i)
            EXPECT_NE(record->getContent()->getText(), "quiz " + std::to_string(i)) << "one of the oldest";
    search->resultList()->listView->Reload();
    cocos2d::CCNode* row = rowNode(search->resultList(), 1);
    ASSERT_NE(row, nullptr);
    auto* preview = dynamic_cast<CLCText*>(CLCBase::AsControl(row)->FindByName("TextField_40"));
    ASSERT_NE(preview, nullptr);
    // The row counts the 50 grouped records and not the 70 matches that the chat holds.
    EXPECT_EQ(preview->text, "50 related messages");
}

// A member of two zones is found once in each, and a hit opens the zone it was found in.
TEST_F(ChatSearch, AMemberOfTwoZonesIsFoundOnceInEach) {
    constexpr int kOtherGroup = 603;
    // The same user 30 is cached for a second zone. The temporary stream closes the file at the
    // end of the statement, so it is complete before the zone is added.
    std::ofstream(groups / (std::to_string(kOtherGroup) + ".json"))
        << R"({"Version":0,"result":0,"zm":[{"user_id":30,"uname":"Tabby","edu_role":1}]})";
    session.addZone(kOtherGroup, 201)->m_strZoneName = "Art club";
    RecordingPicks picks;
    Search* search = openPicking(&picks, false);
    ASSERT_NE(search, nullptr);
    search->Search("Tabby");
    std::vector<int> zones;
    for (size_t at = 0; at < search->rows().size(); ++at)
        if (search->rows()[at].kind == Search::kMember) {
            zones.push_back(search->rows()[at].zoneId);
            search->TakeHit(at);
        }
    EXPECT_EQ(zones, (std::vector<int>{kGroup, kOtherGroup}));
    // Both reports carry the zone id and not user 30, so the two hits can be told apart.
    EXPECT_EQ(picks.picks, (std::vector<std::pair<uint32_t, bool>>{{kGroup, true}, {kOtherGroup, true}}));
}

}  // namespace
