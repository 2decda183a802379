/*
 * Covers the helpers that write ids into homework JSON, read members without trusting their kind,
 * and copy or join objects by way of their written text. Most checks compare that text exactly, so
 * member order and number form count too.
 */
#include "features/homework/record/vqHomeworkJson.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string Written(vqJson& json) {
    std::string text;
    json.toString(&text);
    return text;
}

TEST(HomeworkJson, IdsKeepTheServersNumberFormAndStayTextOtherwise) {
    struct Case {
        std::string id;
        std::string expected;
    };
    // An id becomes a number only if that number writes back as the same text. 9223372036854775807
    // is the largest 64-bit signed value, so one more stays text, and 007 stays text because its
    // zeros would be lost. Quotes and line breaks must be escaped, or an id could add a member of
    // its own.
    const Case cases[] = {
        {"123", R"({"subid":123})"},
        {"-5", R"({"subid":-5})"},
        {"9223372036854775807", R"({"subid":9223372036854775807})"},
        {"9223372036854775808", R"({"subid":"9223372036854775808"})"},
        {"007", R"({"subid":"007"})"},
        {"12a", R"({"subid":"12a"})"},
        {"", R"({"subid":""})"},
        {"1\",\"x\":\"2", R"({"subid":"1\",\"x\":\"2"})"},
        {"a\nb", R"({"subid":"a\nb"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        vqJson json;
        vqHomeworkJson::SetId(&json, "subid", c.id);
        const std::string text = Written(json);
        EXPECT_EQ(text, c.expected);
        vqJson back;
        EXPECT_TRUE(back.parse(text.c_str())) << "the answers still parse";
    }
    // Each of the 1,048,576 quotes takes two characters once escaped, so the written text is over
    // twice the id's length and must still come back whole.
    vqJson huge;
    vqHomeworkJson::SetId(&huge, "subid", std::string(1 << 20, '"'));
    vqJson back;
    EXPECT_TRUE(back.parse(Written(huge).c_str()));
    EXPECT_EQ(std::string(back.getString("subid", "")), std::string(1 << 20, '"'));
}

TEST(HomeworkJson, MembersOfTheWrongKindReadAsAbsent) {
    vqJson json;
    ASSERT_TRUE(json.parse(R"({"hw_id":"a1","num":77,"float":1.5,"obj":{},)"
                           R"("top":[1,"2",3.5,{},2147483648,-7,[1]],"notarray":{"a":1}})"));
    EXPECT_EQ(vqHomeworkJson::Text(&json, "hw_id"), "a1");
    EXPECT_EQ(vqHomeworkJson::Text(&json, "num"), "77");
    EXPECT_EQ(vqHomeworkJson::Text(&json, "float"), "");
    EXPECT_EQ(vqHomeworkJson::Text(&json, "obj"), "");
    EXPECT_EQ(vqHomeworkJson::Text(&json, "missing"), "");
    // Of the seven elements just 1 and -7 are whole numbers that fit an int; 2147483648 is one
    // above the largest and is skipped, not wrapped.
    EXPECT_EQ(vqHomeworkJson::Ints(&json, "top"), (std::vector<int>{1, -7}));
    EXPECT_TRUE(vqHomeworkJson::Ints(&json, "notarray").empty());
    EXPECT_TRUE(vqHomeworkJson::Ints(nullptr, "top").empty());
}

TEST(HomeworkJson, CopiesAndArraysGoThroughTheWriter) {
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"item_type":2,"item_context":"{\"list\":[]}"})"));
    // Copy hands over a new object that the caller owns. Changing it afterwards shows that it
    // shares nothing with the source.
    std::unique_ptr<vqJson> copy(vqHomeworkJson::Copy(&item));
    ASSERT_NE(copy, nullptr);
    copy->setInt("item_id", 5);
    EXPECT_EQ(Written(item), R"({"item_type":2,"item_context":"{\"list\":[]}"})") << "the original is untouched";
    vqJson empty;
    EXPECT_EQ(vqHomeworkJson::Copy(&empty), nullptr) << "an object that writes nothing";
    EXPECT_EQ(vqHomeworkJson::Copy(nullptr), nullptr);

    EXPECT_EQ(vqHomeworkJson::ArrayText({}), "[]");
    // Four entries go in and two come out: the object that writes nothing and the null are left
    // out without a stray comma.
    EXPECT_EQ(vqHomeworkJson::ArrayText({&item, &empty, nullptr, copy.get()}),
              R"([{"item_type":2,"item_context":"{\"list\":[]}"},{"item_type":2,"item_context":"{\"list\":[]}","item_id":5}])");
}

}  // namespace
