/*
 * Checks the pure text helpers of the chat screens, from time separators and cleaned or shortened
 * text to the one-line summary of a session. The helpers are called directly with literal input,
 * several of them over case tables. The summary tests also need installed text tables and a
 * content object, which they build from a JSON body through the content factory. Expected strings
 * there combine the unread count, the sender and either the text or a bracketed label.
 */
#include "features/chat/screens/vqChatTexts.h"

#include "base/vqJson.h"
#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "features/chat/core/vqWeChatContentFactory.h"
#include "testing/AppTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ChatTimeSeparators, ShowWhereNeighboursAreThreeMinutesApartOrMore) {
    struct Case {
        int64_t ts;
        int64_t older;
        bool hasOlder;
        bool shown;
    };
    // Times are in milliseconds: a gap of 179,999 shows nothing, while 180,000 is exactly three
    // minutes and counts.
    const Case cases[] = {
        {1'000'000'179'999, 1'000'000'000'000, true, false},
        {1'000'000'180'000, 1'000'000'000'000, true, true},
        {1'000'000'000'000, 1'000'000'180'000, true, true},  // out of order still counts the distance
        {1'000'000'000'000, 0, false, true},                 // the oldest shown always has one
    };
    // A case without an older neighbour passes null, so its 0 in the older column is never read.
    for (const Case& c : cases)
        EXPECT_EQ(vqChatTexts::NeedsTimeSeparator(c.ts, c.hasOlder ? &c.older : nullptr), c.shown) << c.ts;
}

TEST(ChatShownText, OthersTextNeverCarriesEditorKeys) {
    struct Case {
        std::string text;
        vqChatTexts::LineBreaks breaks;
        std::string shown;
    };
    // Under Drop, three control bytes and a line break leave a single space. Under Keep the line
    // break survives, a tab becomes a space and 0x7f vanishes. Invalid UTF-8 bytes go too, leaving
    // the spaces on both sides of them; markup and "@" keys stay as typed.
    const Case cases[] = {
        {"Ann\x04\x16\x04\nLee", vqChatTexts::LineBreaks::Drop, "Ann Lee"},
        {"line\none", vqChatTexts::LineBreaks::Keep, "line\none"},
        {"tab\there\x7f", vqChatTexts::LineBreaks::Keep, "tab here"},
        {"<b>@rsc_key</b>", vqChatTexts::LineBreaks::Keep, "<b>@rsc_key</b>"},
        {"bad \xff\xfe utf8", vqChatTexts::LineBreaks::Keep, "bad  utf8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqChatTexts::ShownText(c.text, c.breaks), c.shown) << c.text;
}

TEST(ChatShownText, AHugeTextIsCutAtACharacterBoundary) {
    std::string text;
    for (int i = 0; i < vqChatTexts::kMaxShownChars + 50; ++i)
        text += "\xe4\xbd\xa0";  // one three-byte character
    const std::string shown = vqChatTexts::ShownText(text, vqChatTexts::LineBreaks::Keep);
    // The limit counts characters, not bytes: the size is three times the limit, with no part of a
    // character left at the end.
    EXPECT_EQ(shown.size(), static_cast<size_t>(vqChatTexts::kMaxShownChars) * 3);
}

TEST(ChatTexts, TrimAndPlaces) {
    EXPECT_EQ(vqChatTexts::TrimBlanks(" \t\r\nhi there\n "), "hi there");
    EXPECT_EQ(vqChatTexts::TrimBlanks(" \n\t"), "");
    // Only "%s" is a place; "%d" and "%%" pass through untouched. A place without a value, as in
    // the next case, becomes empty.
    EXPECT_EQ(vqChatTexts::FillPlaces("%s muted by %s %d%%", {"Ann", "Bo"}), "Ann muted by Bo %d%%");
    EXPECT_EQ(vqChatTexts::FillPlaces("%s and %s", {"only"}), "only and ");
    // The input has 5 bytes, and a limit of 4 falls inside the three-byte character, so the cut
    // goes back to 2.
    EXPECT_EQ(vqChatTexts::CutUtf8("ab\xe4\xbd\xa0", 4), "ab");
}

class ChatSummary : public vqtest::AppTestFixture {
protected:
    ChatSummary() {
        // The counter text follows the number inside the brackets, which is how 3 unread reads
        // "[3n]".
        installTextTables(R"({"RscStrings":{"chat_unread_counter":"n","btntxt_image":"[Picture]",
            "btntxt_voice":"[Voice]","btntxt_sharelink":"[Link]","btntxt_doc":"[File]","wechat_video":"[Video]"}})");
    }
    // Autoreleased: it lives until the end of the frame.
    static vqWeChatContentBaseInfor* content(const char* body) {
        // The same JSON is used twice: the factory picks the content type from it, then the made
        // object reads its fields. The result is null if the factory makes nothing.
        vqJson json;
        json.parse(body);
        vqWeChatContentBaseInfor* made = vqWeChatContentFactory::create(&json);
        if (made)
            made->parse(&json);
        return made;
    }
};

TEST_F(ChatSummary, PrefixNameAndTheTextsFirstFortyCharacters) {
    std::string hundred;
    for (int i = 0; i < 100; ++i)
        hundred += static_cast<char>('a' + i % 26);
    struct Case {
        int unread;
        std::string sender;
        std::string body;
        std::string summary;
    };
    // An unread count of 0 drops the bracket, and an empty sender drops the colon as well. A body
    // of Type image becomes a link with action 1 and a file with action 2. A line break in the
    // sender's name turns into a space.
    const Case cases[] = {
        {3, "Ann", R"({"Type":"text","Text":"hi"})", "[3n]Ann:hi"},
        {0, "", R"({"Type":"text","Text":"hi"})", "hi"},
        {1, "Ann", R"({"Type":"text","Text":")" + hundred + "\"}", "[1n]Ann:" + hundred.substr(0, 40)},
        {0, "Bo", R"({"Type":"image","Name":"a.png","Width":10,"Height":10})", "Bo:[Picture]"},
        {0, "", R"({"Type":"voice","Name":"a.mp3","Duration":3400})", "[Voice]"},
        {0, "", R"({"Type":"image","Name":"a.png","action":1,"title":"Atlas"})", "[Link]"},
        {0, "Bo", R"({"Type":"image","Name":"notes.txt","Width":0,"Height":0,"action":2,"title":"Notes"})",
         "Bo:[File]"},
        {0, "Ann\nLee", R"({"Type":"text","Text":"x"})", "Ann Lee:x"},
    };
    for (const Case& c : cases) {
        auto made = content(c.body.c_str());
        EXPECT_EQ(vqChatTexts::Summary(c.unread, c.sender, made), c.summary) << c.body;
    }
}

TEST_F(ChatSummary, ALongNameIsCutSoTheLineStaysWithinItsBuffer) {
    const std::string name(5000, 'N');
    auto made = content(R"({"Type":"text","Text":"hello"})");
    const std::string summary = vqChatTexts::Summary(2, name, made);
    EXPECT_LE(summary.size(), vqChatTexts::kMaxSummaryBytes);
    // The last six bytes are the colon and the five letters of the text, so the cut falls on the
    // name and not on the message.
    EXPECT_EQ(summary.substr(summary.size() - 6), ":hello");
}

}  // namespace
