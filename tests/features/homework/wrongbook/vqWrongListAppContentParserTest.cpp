/*
 * Drives the wrong-list content parser against a fake server: a reference is requested, the reply
 * is parsed, and the title and picture are taken from the record. Fetch starts a request and steps
 * the harness until RecordingRequester::OnParsed has stored the outcome, which the tests then
 * compare. The last test opens the book's scene from a reference and follows it to its first list
 * request. A test must register its reply with answer before it fetches.
 */
#include "tests/features/homework/wrongbook/OlderWrongListFixture.h"

#include "features/homework/wrongbook/older/vqWrongListAppContentParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace olderwrong {
namespace {

class RecordingRequester : public cocos2d::CCObject {
public:
    explicit RecordingRequester(vqAppContentParser* parser) : parser(parser) {}
    // Takes the title and picture while the answer's data lives, as the message centre does.
    void OnParsed(int result, const char*, void* data, void*) {
        results.push_back(result);
        // For a failed result ParseContent gives null, and the calls below still run with that
        // null record; the tests then expect an empty title and picture. Both strings are copied
        // before FreeContent ends the record.
        void* record = parser->ParseContent(vqAppContentParser::kKindItem, data);
        made = record != nullptr;
        title = parser->GetTitle(record);
        picture = parser->GetImage(record);
        parser->FreeContent(record);
    }
    vqAppContentParser* parser;
    std::vector<int> results;
    bool made = false;
    std::string title, picture;
};

// The question's content text as the list reply holds it, escaped into the reply.
std::string Question(const std::string& content) {
    // Only quotes are escaped, so {"note":"n"} becomes {\"note\":\"n\"}. A content with a
    // backslash or a line break would spoil the reply.
    std::string escaped;
    for (char c : content)
        escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
    return R"({"comm_id":41,"user_id":2001,"class_id":601,"content":")" + escaped + "\"}";
}

class WrongListAppContentParser : public OlderWrongListTest {
protected:
    void SetUp() override {
        OlderWrongListTest::SetUp();
        parser = vqWrongListAppContentParser::create();
        parser->retain();
    }
    void TearDown() override { parser->release(); }
    void answer(const std::string& body) {
        server.on("POST", kRead, [body](const vqtest::RecordedRequest&) { return vqtest::jsonReply(body); });
    }
    bool Fetch(const std::string& reference) {
        // Counted before the request, so an answer delivered inside RequestContent also ends the
        // wait. A refused reference returns false without stepping, and true only means that an
        // answer came, whatever its result.
        const size_t before = requester.results.size();
        return parser->RequestContent(vqAppContentParser::kKindItem, reference, &requester,
                                      contentparsed_selector(RecordingRequester::OnParsed), nullptr) &&
               harness.stepUntil([&] { return requester.results.size() > before; });
    }

    vqWrongListAppContentParser* parser = nullptr;
    // The parser is made in SetUp, after this member, so a test that fetches must set
    // requester.parser first.
    RecordingRequester requester{nullptr};
};

TEST_F(WrongListAppContentParser, TheReferenceIsTheQuestionsId) {
    requester.parser = parser;
    answer(R"({"result":0,"data":[)" + Question(R"({"note":"n"})") + "]}");
    // An empty text, a non-digit, a sign, zero and an eleven-digit number are refused. The single
    // read counted below proves that none of them reached the server.
    for (const char* refused : {"", "x1", "-4", "0", "1_2", "12345678901"})
        EXPECT_FALSE(Fetch(refused)) << refused;
    ASSERT_TRUE(Fetch("41"));
    const auto reads = requestsTo(kRead);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads.front().formValue("comm_id"), "41");
    EXPECT_EQ(reads.front().formValue("page_index"), "0");
    EXPECT_EQ(reads.front().formValue("page_size"), "1");
}

// The first listed question, its note as title and the first picture of its own picture list.
TEST_F(WrongListAppContentParser, TheQuestionGivesItsNoteAndFirstPicture) {
    requester.parser = parser;
    struct Case {
        std::string reply;
        int result;
        const char* title;
        const char* picture;
    };
    const std::string pictures =
        R"({"note":"Fractions","imagelist":{"imagelist":[{"rsc":"a.png"},{"rsc":"b.png"}]}})";
    // A question whose content is no JSON still succeeds, with an empty title and picture. A reply
    // without an object as first list element gives -1, and a reply with the server's own error 2
    // gives 1.
    const Case cases[] = {
        {R"({"result":0,"data":[)" + Question(pictures) + "]}", 0, "Fractions", "a.png"},
        {R"({"result":0,"data":[)" + Question(R"({"note":"n","imagelist":{"imagelist":[]}})") + "]}", 0, "n",
         ""},
        {R"({"result":0,"data":[)" + Question(R"({"note":"n","imagelist":[]})") + "]}", 0, "n", ""},
        {R"({"result":0,"data":[)" + Question("not json") + "]}", 0, "", ""},
        {R"({"result":0,"data":[]})", -1, "", ""},
        {R"({"result":0,"data":[7]})", -1, "", ""},
        {R"({"result":0,"data":{"comm_id":41}})", -1, "", ""},
        {R"({"result":0})", -1, "", ""},
        {R"({"result":2,"msg":"no"})", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        answer(c.reply);
        ASSERT_TRUE(Fetch("41"));
        EXPECT_EQ(requester.results.back(), c.result);
        EXPECT_EQ(requester.made, c.result == 0);
        EXPECT_EQ(requester.title, c.title);
        EXPECT_EQ(requester.picture, c.picture);
    }
    EXPECT_FALSE(parser->ReplyComment("41", 5, 0, 9, "", "Thanks"));
}

// The book opens at the question; its id is handed over only while the book is made.
TEST_F(WrongListAppContentParser, OpeningShowsTheBookAtTheQuestion) {
    pages[0] = Item(41);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCScene* start = director->getRunningScene();
    EXPECT_FALSE(parser->OpenContentScene("x", 0, 0, 0, ""));
    // Gives a scene change started by the refused reference time to show.
    harness.steps(2);
    EXPECT_EQ(director->getRunningScene(), start);
    ASSERT_TRUE(parser->OpenContentScene("41", 0, 0, 0, ""));
    EXPECT_EQ(GetGlobalParam("wrong_id"), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return director->getRunningScene() != start; }));
    // The global was already empty above, so the id 41 in this request was taken from it earlier,
    // while the book was made.
    ASSERT_TRUE(harness.stepUntil([&] { return !requestsTo(kRead).empty(); }));
    EXPECT_EQ(requestsTo(kRead).front().formValue("comm_id"), "41");
}

}  // namespace
}  // namespace olderwrong
