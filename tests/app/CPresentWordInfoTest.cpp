/*
 * Checks that a word is read from JSON with defaults for absent members, and written back with its
 * time cut to 32 bits.
 */
#include "app/counters/CPresentWordInfo.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PresentWord, ReadsAbsentMembersAsEmptyAndWritesTheTimeAs32Bits) {
    vqJson empty;
    CPresentWordInfo word;
    // Leftover content shows that parsing an absent member clears the field.
    word.m_strContent = "old";
    EXPECT_TRUE(word.ParseJson(&empty));
    EXPECT_EQ(word.m_nTime, 0);
    EXPECT_EQ(word.m_strContent, "");
    EXPECT_EQ(word.m_nType, 0);

    vqJson json;
    ASSERT_TRUE(json.parse(R"({"time_word":-5,"content_word":"Well done!","type_word":2})"));
    ASSERT_TRUE(word.ParseJson(&json));
    EXPECT_EQ(word.m_nTime, -5);
    EXPECT_EQ(word.m_strContent, "Well done!");
    EXPECT_EQ(word.m_nType, 2);

    // A time past 2038 keeps its low 32 bits, as the stored list always held it.
    word.m_nTime = 0x100000005LL;
    vqJson saved;
    ASSERT_TRUE(word.ToJson(&saved));
    std::string text;
    saved.toString(&text);
    // 0x100000005 is 4294967296 + 5, so 5 is what remains.
    EXPECT_EQ(text, R"({"time_word":5,"content_word":"Well done!","type_word":2})");
}

}  // namespace
