/*
 * Checks that vqWrongObject::create makes a record with a topic from a known question, gives null
 * for an unknown one, and gives an empty record for no item at all.
 */
#include "features/homework/wrongbook/vqWrongObject.h"

#include "base/vqJson.h"
#include "features/homework/topics/vqTopicObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The content is JSON held as a string inside the item, hence the escaped quotes. The cases share
// it and differ only in type, answer and counts.
constexpr const char* kContext = R"("item_context":"{\"list\":[{\"type\":10,\"content\":\"Q?\"}]}")";

TEST(WrongRecord, ReadsKnownQuestionsAndComputesTheirCorrectRate) {
    struct Case {
        std::string members;
        bool made;
        double rate;
    };
    // The rate is right answers out of all, as 3 of 4 gives 75. Missing, negative or text counts
    // give 0. Two counts of 2000000000 add up to more than a 32-bit int holds, and the rate must
    // still be 50.
    const Case cases[] = {
        {R"("item_type":3,"correct_answer":"1","cnt_right":3,"cnt_wrong":1)", true, 75.0},
        {R"("item_type":3,"correct_answer":"1")", true, 0.0},
        {R"("item_type":3,"correct_answer":"1","cnt_right":-4,"cnt_wrong":2)", true, 0.0},
        {R"("item_type":3,"correct_answer":"1","cnt_right":"7","cnt_wrong":0)", true, 0.0},
        {R"("item_type":3,"correct_answer":"1","cnt_right":2000000000,"cnt_wrong":2000000000)", true, 50.0},
        {R"("item_type":99,"cnt_right":1)", false, 0.0},
        {R"("cnt_right":1)", false, 0.0},
    };
    for (const Case& c : cases) {
        vqJson item;
        ASSERT_TRUE(item.parse(("{" + std::string(kContext) + "," + c.members + "}").c_str())) << c.members;
        vqWrongObject* record = vqWrongObject::create(&item);
        EXPECT_EQ(record != nullptr, c.made) << c.members;
        if (!record)
            continue;
        ASSERT_NE(record->topic, nullptr);
        EXPECT_DOUBLE_EQ(record->CorrectRate(), c.rate) << c.members;
    }
}

TEST(WrongRecord, WithoutAnItemIsTheSpacersEmptyRecord) {
    vqWrongObject* spacer = vqWrongObject::create(nullptr);
    ASSERT_NE(spacer, nullptr);
    EXPECT_EQ(spacer->topic, nullptr);
    EXPECT_EQ(spacer->cntRight + spacer->cntWrong, 0);
    EXPECT_EQ(spacer->CorrectRate(), 0.0);
}

}  // namespace
