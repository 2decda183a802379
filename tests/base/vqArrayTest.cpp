#include "base/vqArray.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Pair {
    int key;
    int value;
};

int ComparisonCalls = 0;

int CompareKeys(const void* key, const void* element) {
    ++ComparisonCalls;
    return static_cast<const Pair*>(key)->key - static_cast<const Pair*>(element)->key;
}

int CompareValuesBy(const vqArray*, void* context, const void* key, const void* element) {
    ++ComparisonCalls;
    const int offset = *static_cast<int*>(context);
    return static_cast<const Pair*>(key)->value + offset - static_cast<const Pair*>(element)->value;
}

class ArraySearch : public ::testing::Test {
protected:
    ArraySearch() { ComparisonCalls = 0; }
    ~ArraySearch() override {
        std::free(pairs.data);
        std::free(ints.data);
    }
    void Append(const std::vector<Pair>& elements) {
        for (const Pair& pair : elements)
            ASSERT_TRUE(vq_array_append(&pairs, &pair));
    }

    vqArray pairs{2, sizeof(Pair), 0, 0, nullptr};
    vqArray ints{2, sizeof(int), 0, 0, nullptr};
};

TEST_F(ArraySearch, AnElementOfTheArrayIsFoundByItsPlaceWithoutComparing) {
    Append({{1, 10}, {2, 20}, {3, 30}});
    pairs.compare = CompareKeys;
    const char* start = static_cast<const char*>(pairs.data);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pairs.indexOf(start + i * sizeof(Pair)), i);
    EXPECT_EQ(pairs.indexOf(start + sizeof(Pair) + 1), 1) << "inside the second element";
    EXPECT_EQ(ComparisonCalls, 0);
}

TEST_F(ArraySearch, AKeyIsComparedByTheFunctionsInTheirOrder) {
    Append({{1, 10}, {2, 20}, {3, 30}, {2, 40}});
    int offset = 10;
    struct Case {
        const char* name;
        vqArrayCompare compare;
        vqArrayCompareWithContext withContext;
        Pair key;
        int index;
    } const cases[] = {
        {"bytes", nullptr, nullptr, {2, 40}, 3},
        {"bytes, nothing equal", nullptr, nullptr, {2, 41}, -1},
        {"the key comparison", CompareKeys, nullptr, {2, 0}, 1},
        {"the context comparison first", CompareKeys, CompareValuesBy, {9, 20}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pairs.compare = c.compare;
        pairs.compareWithContext = c.withContext;
        pairs.context = &offset;
        EXPECT_EQ(pairs.indexOf(&c.key), c.index);
    }
    vqArray empty{2, sizeof(Pair), 0, 0, nullptr};
    const Pair key{1, 10};
    EXPECT_EQ(empty.indexOf(&key), -1);
}

TEST_F(ArraySearch, FindValueGivesTheFirstOfEqualInts) {
    for (int value : {7, 5, 9, 5})
        ASSERT_TRUE(vq_array_append(&ints, &value));
    EXPECT_EQ(ints.findValue(5), 1);
    EXPECT_EQ(ints.findValue(9), 2);
    EXPECT_EQ(ints.findValue(4), -1);
    EXPECT_EQ(pairs.findValue(5), -1) << "not an array of ints";
}

}  // namespace
