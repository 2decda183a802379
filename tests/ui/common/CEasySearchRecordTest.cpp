/*
 * Fills an array with search records and checks which targets SearchRecords returns and in what
 * order. A record scores by the query words found together in one of its texts; higher scores come
 * first and records without a match are left out. A search that finds nothing returns null.
 */
#include "ui/common/CEasySearchRecord.h"

#include "engine/core/CCArray.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EasySearch : public ::testing::Test {
protected:
    void SetUp() override { records->retain(); }
    void TearDown() override { records->release(); }

    void add(const char* text, int id) { AddSearchRecord(records, text, &ids[id]); }
    // Each target is the address of a slot in ids, so subtracting the array's start gives back the
    // record's number. A null result becomes -1.
    std::vector<int> search(const char* query) {
        auto targets = ::SearchRecords(records, query);
        std::vector<int> found;
        if (!targets)
            return {-1};
        for (void* target : *targets)
            found.push_back(static_cast<int>(static_cast<int*>(target) - ids));
        return found;
    }

    // Stands before records so that the engine exists when the array is created.
    vqtest::EngineHarness harness;
    cocos2d::CCArray* records = cocos2d::CCArray::create();
    int ids[8] = {};
};

TEST_F(EasySearch, RecordsHoldingMoreWordsComeFirstAndNonMatchesAreLeftOut) {
    add("maths homework", 0);
    add("english reading", 1);
    add("reading maths club", 2);
    add("art", 3);
    // Record 2 holds both words; records 0 and 1 hold one each and keep the order they were added
    // in. The double space adds no empty word.
    EXPECT_EQ(search("maths  reading"), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(search("art"), (std::vector<int>{3}));
    EXPECT_EQ(search("music"), (std::vector<int>{-1}));
    EXPECT_EQ(search(""), (std::vector<int>{-1}));
}

TEST_F(EasySearch, OneTextMustHoldAllTheWordsForTheBestScore) {
    CEasySearchRecord* split = CEasySearchRecord::create(&ids[0]);
    split->AddText("maths");
    split->AddText("reading");
    records->addObject(split);
    add("maths and reading", 1);
    EXPECT_EQ(search("maths reading"), (std::vector<int>{1, 0}));
    EXPECT_EQ(split->GetScore(), 1);
}

TEST_F(EasySearch, WordsMatchWholeCharactersOnly) {
    // "一" is E4 B8 80 and "丂" E4 B8 82: the bytes B8 80 E4 stand inside "一一" across two characters.
    add("一一", 0);
    add("张三", 1);
    EXPECT_EQ(search("\xB8\x80\xE4"), (std::vector<int>{-1}));
    EXPECT_EQ(search("三"), (std::vector<int>{1}));
    EXPECT_EQ(search("一"), (std::vector<int>{0}));
}

TEST(EasySearchEmpty, AnEmptyOrMissingArrayFindsNothing) {
    vqtest::EngineHarness harness;
    EXPECT_EQ(SearchRecords(cocos2d::CCArray::create(), "a"), nullptr);
    EXPECT_EQ(SearchRecords(nullptr, "a"), nullptr);
}

}  // namespace
