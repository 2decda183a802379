/*
 * Checks that a homework record is refilled only from a reply about that homework. Of sorts a
 * reply into Asked, Other or None by the id under a given key, Fits turns this into yes or no, and
 * Refill reads the reply into the record on the same terms. The table test gives one reply to the
 * three functions, so their answers are held to each other and to what the record contains
 * afterwards.
 */
#include "features/homework/record/vqHomeworkReplyName.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using vqHomeworkReplyName::Named;

std::unique_ptr<vqJson> Json(const std::string& text) {
    // A text that does not parse fails the test here but still gives the caller an object, since
    // EXPECT does not stop the run.
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

class HomeworkReplyName : public ::testing::Test {
protected:
    void SetUp() override {
        // runWithScene only hands the scene over; the step after it makes it the running one.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    vqtest::EngineHarness harness;
};

// A homework asked for by its id 9001 (and the server's number form of it), refilled by a reply: only a
// reply about that homework, or about none, is read; the record keeps its id either way.
TEST_F(HomeworkReplyName, ARecordIsRefilledOnlyByAReplyNamingItOrNone) {
    struct Case {
        const char* name;
        // This piece is pasted in right behind the opening brace, so it carries its own comma, and
        // the empty string gives a reply without the member.
        const char* named;  // the reply's "hw_id" member, with its comma
        Named expected;
    };
    const Case cases[] = {
        {"the asked homework", R"("hw_id":"9001",)", Named::Asked},
        {"the asked homework as a number", R"("hw_id":9001,)", Named::Asked},
        {"another homework", R"("hw_id":"9002",)", Named::Other},
        {"another homework as a number", R"("hw_id":9002,)", Named::Other},
        {"the asked id with more after it", R"("hw_id":"9001 ",)", Named::Other},
        {"an empty name", R"("hw_id":"",)", Named::Other},
        {"a name that is no id", R"("hw_id":[9001],)", Named::Other},
        {"a null name, which the reader leaves out", R"("hw_id":null,)", Named::None},
        {"no name", "", Named::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqHomework* record = vqHomework::create(vqHomework::kMultiMedia);
        ASSERT_NE(record, nullptr);
        record->id = "9001";
        // A name unlike the reply's "Read again" shows whether the refill happened: it survives
        // only when the reply was refused.
        record->name = "My house";
        auto reply =
            Json(std::string("{") + c.named +
                 R"("hw_type":4,"hw_name":"Read again","item_array":[{"item_id":7,"item_type":2}]})");
        EXPECT_EQ(vqHomeworkReplyName::Of(reply.get(), "hw_id", "9001"), c.expected);
        // None counts as a match, so Other is the only result that stops the read.
        const bool read = c.expected != Named::Other;
        EXPECT_EQ(vqHomeworkReplyName::Fits(reply.get(), "hw_id", "9001"), read);
        EXPECT_EQ(vqHomeworkReplyName::Refill(record, reply.get()), read);
        EXPECT_EQ(record->getId(), "9001");
        EXPECT_EQ(record->getName(), read ? "Read again" : "My house");
        EXPECT_EQ(record->findItemById(7) != nullptr, read) << "the questions come only with the read";
    }
}

TEST_F(HomeworkReplyName, NoRecordOrNoReplyIsAFailedRead) {
    vqHomework* record = vqHomework::create(vqHomework::kFlipClass);
    ASSERT_NE(record, nullptr);
    record->id = "9010";
    EXPECT_FALSE(vqHomeworkReplyName::Refill(record, nullptr));
    EXPECT_FALSE(vqHomeworkReplyName::Fits(nullptr, "hw_id", "9010"));
    auto reply = Json(R"({"hw_id":"9010","hw_type":6})");
    EXPECT_FALSE(vqHomeworkReplyName::Refill(nullptr, reply.get()));
    EXPECT_TRUE(vqHomeworkReplyName::Refill(record, reply.get()));
    // The reply that Fits under hw_id counts as naming nothing here, because it has no subhwid
    // member.
    EXPECT_EQ(vqHomeworkReplyName::Of(reply.get(), "subhwid", "9010"), Named::None) << "the key asked for";
}

}  // namespace
