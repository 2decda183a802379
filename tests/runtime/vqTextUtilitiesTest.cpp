#include "runtime/vqTextUtilities.h"

#include "runtime/vqIds.h"
#include "tests/runtime/InstalledTables.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

// The GB2312 bytes of a UTF-8 text, made by glibc.
std::string ToGb2312(const std::string& utf8) {
    iconv_t converter = iconv_open("GB2312", "UTF-8");
    std::string out(utf8.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    EXPECT_NE(done, static_cast<size_t>(-1)) << utf8;
    out.resize(out.size() - outLeft);
    return out;
}

std::string Initials(const std::string& gbText) {
    std::string out(gbText.size() + 1, '\0');
    GetPinyinInitials(gbText.c_str(), out.data(), '#');
    return out.c_str();
}

TEST(PinyinInitials, OneLetterPerCharacterOfAGb2312Text) {
    const struct {
        const char* utf8;
        const char* initials;
    } cases[] = {
        {"Abc 12", "ABC#12"}, {"", ""},
        {"啊", "A"},                                             // the first level-1 character
        {"座", "Z"},                                             // the last one
        {"！，", "##"},                                          // full-width symbols
        {"张三丰", "ZSF"},    {"亍丌兀丨乜亓仝佘", "CJWGMQTS"},  // level 2, ordered by radical
        {"鑫淼焱", "XMY"},    {"a啊b", "AAB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Initials(ToGb2312(c.utf8)), c.initials) << c.utf8;
    // A lead byte at the very end ends the text.
    EXPECT_EQ(Initials("A\xB0"), "A");
}

TEST(PinyinInitials, Utf8TextsGiveOneLetterPerCharacterWhateverTheyHold) {
    const struct {
        const char* utf8;
        const char* initials;
    } cases[] = {
        {"王小明", "WXM"},
        {"欧阳娜娜", "OYNN"},
        {"张喆", "Z#"},  // GBK has it, GB2312 not
        {"堃a", "#A"},
        {"김민", "##"},  // Hangul
        {"😀x", "#X"},    // beyond the basic plane
        {"\xFF"
         "李",
         "#L"},                // an invalid byte
        {"李\xE4\xB8", "L#"},  // a character cut short at the end
        {"\xC1\x81"
         "王",
         "#W"},  // a letter written in two bytes is no letter
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPinyinInitialsUtf8(std::string(c.utf8), '#'), c.initials) << c.utf8;
    char out[8];
    EXPECT_STREQ(GetPinyinInitialsUtf8("刘德", out, '#'), "LD");
}

TEST(TextNames, DigitsAndLessonSections) {
    runtime_test::InstalledTables tables(R"({"RscStrings": {
        "labeltxt_common_digit0": "zero", "labeltxt_common_digit9": "nine",
        "common_morning_selfstudy": "Early", "common_morning": "AM", "common_afternoon": "PM",
        "common_evening_selfstudy": "Late", "schedule_seqno": "-%d"}, "MsgStrings": {}})");
    EXPECT_STREQ(GetDigitText(0), "zero");
    EXPECT_STREQ(GetDigitText(9), "nine");
    EXPECT_STREQ(GetDigitText(10), "");
    const char* const sections[] = {"Early", "AM-1", "AM-2", "AM-3", "AM-4",
                                    "PM-1",  "PM-2", "PM-3", "PM-4", "Late"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(GetLessonSectionName(i), sections[i]);
    EXPECT_EQ(GetLessonSectionName(10), "");
    EXPECT_EQ(GetLessonSectionName(-1), "");
}

TEST(SplitString, KeepsTheNonEmptyPartsAndCutsOnlyWholeCharacters) {
    const struct {
        const char* text;
        const char* delimiters;
        std::vector<std::string> parts;
    } cases[] = {
        {"a,,b,", ",", {"a", "b"}},
        {",a;b", ",;", {"a", "b"}},
        {"", ",", {}},
        {"张，一、二", "，、", {"张", "一", "二"}},  // 张 and ， share a byte
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> parts;
        SplitString(parts, c.text, c.delimiters);
        EXPECT_EQ(parts, c.parts) << c.text;
    }
}

bool IsLowerHex(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

TEST(Ids, TimeTextAndUniqueMd5Ids) {
    const std::string time = MakeTimeHexString();
    EXPECT_EQ(time.size(), 16u);
    EXPECT_TRUE(IsLowerHex(time));

    constexpr int kThreads = 4;
    constexpr int kEach = 25000;
    std::vector<std::vector<std::string>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kEach; ++i)
                made[t].push_back(MakeRandomMd5Id());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::unordered_set<std::string> distinct;
    for (const auto& ids : made) {
        for (const std::string& id : ids) {
            EXPECT_EQ(id.size(), 32u);
            distinct.insert(id);
        }
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kEach));
    EXPECT_TRUE(IsLowerHex(*distinct.begin()));
}

}  // namespace

namespace {

TEST(AppendUtf8Prefix, AppendsWholeCharactersUpToTheCount) {
    const struct {
        const char* text;
        int count;
        const char* appended;
        int result;
    } cases[] = {
        {"张三", 3, "张三", 2}, {"张三丰", 2, "张三", 2}, {"abc", 1, "a", 1},
        {"abc", 0, "", 0},      {"abc", -2, "", 0},       {"", 4, "", 0},
    };
    for (const auto& c : cases) {
        std::string out = ">";
        EXPECT_EQ(AppendUtf8Prefix(&out, c.text, c.count), c.result) << c.text << " " << c.count;
        EXPECT_EQ(out, std::string(">") + c.appended);
    }
}

}  // namespace
