/*
 * Checks that the JSON reading helpers give back the caller's default when a key is missing, a
 * value has the wrong type or an array index is out of range. Both tests read one document, parsed
 * in the fixture's constructor.
 */
#include "engine/core/ui/DictionaryHelper.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::ui::DictionaryHelper;

namespace {

class DictionaryHelperTest : public ::testing::Test {
protected:
    DictionaryHelperTest() {
        // The two large numbers probe the limits. 1e40 is beyond the range of a float, about
        // 3.4e38, while -3e10 fits a float but not a 32-bit int.
        doc.Parse(R"({"s":"text","i":5,"f":2.5,"b":true,"a":[1,"two",{"k":"v"}],"o":{"k":"v"},"big":1e40,
                      "neg":-3e10})");
    }
    DictionaryHelper& h = *DictionaryHelper::shareHelper();
    rapidjson::Document doc;
};

TEST_F(DictionaryHelperTest, MissingOrMistypedValuesGiveTheDefault) {
    struct Case {
        const char* key;
        std::string string;
        int integer;
        float number;
        bool flag;
    } cases[] = {
        {"s", "text", -1, -1, false},      {"i", "def", 5, 5, false},      {"f", "def", 2, 2.5f, false},
        {"b", "def", -1, -1, true},        {"o", "def", -1, -1, false},    {"big", "def", -1, -1, false},
        {"neg", "def", -1, -3e10f, false}, {"none", "def", -1, -1, false},
    };
    // Every key goes through all four getters, so each row also covers three or four mismatches.
    // Numbers convert between kinds where they fit: 2.5 reads as the integer 2, and 5 as the float
    // 5.
    for (const Case& c : cases) {
        EXPECT_EQ(h.getStringValue_json(doc, c.key, "def"), c.string) << c.key;
        EXPECT_EQ(h.getIntValue_json(doc, c.key, -1), c.integer) << c.key;
        EXPECT_FLOAT_EQ(h.getFloatValue_json(doc, c.key, -1), c.number) << c.key;
        EXPECT_EQ(h.getBooleanValue_json(doc, c.key, false), c.flag) << c.key;
    }
    rapidjson::Value notObject(7);
    EXPECT_STREQ(h.getStringValue_json(notObject, "s", "def"), "def");
    EXPECT_FALSE(h.checkObjectExist_json(notObject, "s"));
    // A null key without a default gives a null pointer, so the pointer itself is compared, not
    // its text.
    EXPECT_EQ(h.getStringValue_json(doc, nullptr), nullptr);
}

TEST_F(DictionaryHelperTest, ArraysAndObjectsAreReadOnlyWithinTheirShape) {
    EXPECT_EQ(h.getArrayCount_json(doc, "a"), 3);
    EXPECT_EQ(h.getArrayCount_json(doc, "o"), 0);
    EXPECT_EQ(h.getIntValueFromArray_json(doc, "a", 0, -1), 1);
    EXPECT_EQ(h.getIntValueFromArray_json(doc, "a", 1, -1), -1);
    // The array has three elements, so 3 is the first index past the end.
    EXPECT_EQ(h.getIntValueFromArray_json(doc, "a", 3, -1), -1);
    EXPECT_EQ(h.getIntValueFromArray_json(doc, "a", -1, -1), -1);
    EXPECT_STREQ(h.getStringValueFromArray_json(doc, "a", 1), "two");
    EXPECT_STREQ(h.getStringValue_json(h.getSubDictionary_json(doc, "a", 2), "k"), "v");
    EXPECT_STREQ(h.getStringValue_json(h.getSubDictionary_json(doc, "o"), "k"), "v");
    // A value that is not an object yields an empty object, so a chained lookup on the result
    // finds nothing instead of failing.
    EXPECT_TRUE(h.getSubDictionary_json(doc, "s").IsObject());
    EXPECT_TRUE(h.getSubDictionary_json(doc, "s").ObjectEmpty());
    EXPECT_TRUE(h.getSubDictionary_json(doc, "a", 0).ObjectEmpty());
    EXPECT_TRUE(h.checkObjectExist_json(doc, "b"));
}

}  // namespace
