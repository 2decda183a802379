/*
 * Pins down the behaviour of the JSON document: parsing, writing, typed getters, member and array
 * editing, memory ownership and XML input. Most tests build a document from text or setters and
 * compare its compact text, as that shows order, key spelling and number form at once. The rules
 * that recur are that keys match regardless of case, that nulls and empty objects write nothing,
 * and that a refused input leaves the document as it was.
 */
#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// toString returns false and leaves the string alone when there is nothing to write, so such a
// document gives an empty text here.
std::string textOf(const vqJson& json) {
    std::string out;
    json.toString(&out);
    return out;
}

// A text that is refused is recorded as a failure but does not stop the test, and the returned
// document is then empty rather than null.
std::unique_ptr<vqJson> parsed(const char* text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text)) << text;
    return json;
}

TEST(JsonParse, DuplicateKeysIgnoreCase) {
    auto json = parsed(R"({"a":1,"b":2,"A":3})");
    // The value of "A" goes into the member "a", which keeps its place and its first spelling.
    EXPECT_EQ(textOf(*json), R"({"a":3,"b":2})");
    EXPECT_EQ(json->getInt("A", 0), 3);

    // Array members are appended without a lookup; lookups find the first.
    json = parsed(R"({"x":[1],"X":[2]})");
    EXPECT_EQ(textOf(*json), R"({"x":[1],"X":[2]})");
    std::vector<int> values;
    EXPECT_EQ(json->getIntVector("x", &values), 1);
    EXPECT_EQ(values, std::vector<int>{1});
}

TEST(JsonParse, AddsToMembersAlreadyPresent) {
    vqJson json;
    json.setInt("a", 1);
    json.setInt("b", 2);
    // Parsing merges into what is there: "A" overwrites a, c is appended, and the null leaves b at
    // 2 instead of removing it.
    ASSERT_TRUE(json.parse(R"({"A":5,"c":"x","b":null})"));
    EXPECT_EQ(textOf(json), R"({"a":5,"b":2,"c":"x"})");

    ASSERT_TRUE(json.parse("[7]"));
    ASSERT_TRUE(json.parse("[8,9]"));  // a second root array replaces the first key-less member
    EXPECT_EQ(textOf(json), R"({"a":5,"b":2,"c":"x","":[8,9]})");
}

TEST(JsonWrite, AKeyLessArrayBesideMembersThatWriteNothingIsWrittenAsTheArrayItReadsBackAs) {
    auto json = parsed(R"({"":[1,{"id":2}],"empty":{},"none":null})");
    // The empty object writes nothing and the null was never stored, so the key-less array is the
    // only output and stands bare. With any writing member beside it, it would need the "" key.
    EXPECT_EQ(textOf(*json), R"([1,{"id":2}])");
    auto again = parsed(textOf(*json).c_str());
    EXPECT_EQ(textOf(*again), textOf(*json));
    std::string out = "before";
    ASSERT_TRUE(json->toString(&out));
    EXPECT_EQ(out, R"([1,{"id":2}])") << "an array replaces what out held";
    out = "before";
    ASSERT_TRUE(parsed(R"({"a":1})")->toString(&out));
    EXPECT_EQ(out, R"(before{"a":1})") << "an object is appended";
}

TEST(JsonWrite, AKeyLessObjectWrittenAsAnArrayIsWrittenAsThatArrayAtEveryDepth) {
    // Collapsing works from the inside out: in {"":{"":[1]}} the inner object becomes [1], which
    // leaves the outer one with just a key-less array again. The last row stays an object because
    // its innermost member has the key "b".
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {R"({"a":{"":[1]}})", R"({"a":[1]})"},
        {R"({"a":{"":{"":[1]}}})", R"({"a":[1]})"},
        {R"({"a":{"":{"":[1]},"b":null}})", R"({"a":[1]})"},
        {R"({"":{"":[1]}})", R"([1])"},
        {R"({"a":{"":{"b":[1]}}})", R"({"a":{"":{"b":[1]}}})"},
    };
    for (const auto& c : cases) {
        const std::string written = textOf(*parsed(c.text));
        EXPECT_EQ(written, c.written) << c.text;
        EXPECT_EQ(textOf(*parsed(written.c_str())), written) << c.text << " reads back as written";
    }
}

TEST(JsonParse, IntegersAreInt64InObjectsAndKeepTheirValueInArrays) {
    // The value 9223372036854775808 is 2^63, one more than int64 can hold, so its bits read as the
    // smallest int64. It is therefore written back with a minus sign.
    auto json = parsed(R"({"small":5,"big":3000000000,"huge":9223372036854775808,
                           "list":[5,-7,3000000000,-3000000000,9223372036854775808,1.5,true,"t"]})");
    // In an object even 5 is stored as kInt64; in an array the kind follows the size, so code that
    // looks at kinds must expect both.
    EXPECT_EQ(json->findNode("small", false)->kind, vqJsonNode::kInt64);
    EXPECT_EQ(json->getInt64("big", 0), 3000000000LL);
    EXPECT_EQ(json->getInt64("huge", 0), std::numeric_limits<int64_t>::min());  // kept bit for bit

    const auto& list = *json->getArray("list");
    ASSERT_EQ(list.size(), 8u);
    const struct {
        vqJsonNode::Kind kind;
        int64_t value;
    } expected[] = {{vqJsonNode::kInt, 5},
                    {vqJsonNode::kInt, -7},
                    {vqJsonNode::kInt64, 3000000000LL},
                    {vqJsonNode::kInt64, -3000000000LL},
                    {vqJsonNode::kInt64, std::numeric_limits<int64_t>::min()}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(list[i]->kind, expected[i].kind) << i;
        // The 64-bit field is read for kInt elements too, so the sign has to fill all of it: -7
        // must not come back as 4294967289.
        EXPECT_EQ(list[i]->value.i64, expected[i].value) << i;
    }
    EXPECT_EQ(list[5]->kind, vqJsonNode::kDouble);
    EXPECT_EQ(list[6]->kind, vqJsonNode::kBool);
    EXPECT_STREQ(list[7]->text, "t");
    EXPECT_EQ(textOf(*json),
              R"({"small":5,"big":3000000000,"huge":-9223372036854775808,)"
              R"("list":[5,-7,3000000000,-3000000000,-9223372036854775808,1.500000,true,"t"]})");
}

TEST(JsonParse, NullsAreLeftOutButElementsAfterThemStay) {
    auto json = parsed(R"({"a":null,"b":1,"list":[1,null,2],"nested":[[null],{"k":null}]})");
    EXPECT_EQ(json->findNode("a", false), nullptr);
    std::vector<int> values;
    EXPECT_EQ(json->getIntVector("list", &values), 2);
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    // The inner [null] becomes an empty array and is written, while {"k":null} becomes an empty
    // object and writes nothing, which leaves one element in nested.
    EXPECT_EQ(textOf(*json), R"({"b":1,"list":[1,2],"nested":[[]]})");
}

TEST(JsonParse, AcceptsOnlyAnObjectOrArrayWithNothingAfterIt) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"{}", true},
        {"\xEF\xBB\xBF{\"a\":1}", true},
        {" \n[1,2] \t\r\n", true},
        {"\xFE\xFF{}", false},
        {"\xFF\xFE{}", false},
        {"\"text\"", false},
        {"123", false},
        {"true", false},
        {"   ", false},
        {"", false},
        {"{} x", false},
        {"{}{}", false},
        {"{\"a\":1", false},
        {"{\"a\":}", false},
        {"{\"a\" 1}", false},
        {"[1,2,]", false},
        {"{'a':1}", false},
        {"{\"a\":NaN}", false},
        {"{\"a\":1e999}", false},
        {"{\"s\":\"\\u12\"}", false},
    };
    for (const auto& c : cases) {
        vqJson json;
        // The member set beforehand reveals a partial merge: texts such as {"a":1 fail only at
        // their end, after a value has been read, and still must not add it.
        json.setInt("keep", 1);
        EXPECT_EQ(json.parse(c.text), c.accepted) << c.text;
        if (!c.accepted) {
            EXPECT_EQ(textOf(json), R"({"keep":1})") << c.text;
        }
    }
    vqJson json;
    EXPECT_FALSE(json.parse(nullptr));
}

TEST(JsonParse, DeepNestingIsRefusedWithoutHarm) {
    for (const char* open : {"[", "{\"a\":"}) {
        // The brackets are never closed, so the text is invalid anyway; the point is that 100000
        // levels are refused without running out of stack.
        std::string deep;
        for (int i = 0; i < 100000; ++i) {
            deep += open;
        }
        vqJson json;
        json.setInt("keep", 1);
        EXPECT_FALSE(json.parse(deep.c_str()));
        EXPECT_EQ(textOf(json), R"({"keep":1})");
    }
    std::string fine;
    // A hundred levels are ordinary input and must both parse and write back unchanged.
    for (int i = 0; i < 100; ++i) {
        fine += "{\"a\":";
    }
    fine += "1" + std::string(100, '}');
    vqJson json;
    EXPECT_TRUE(json.parse(fine.c_str()));
    EXPECT_EQ(textOf(json), fine);
}

TEST(JsonParse, LargeObjectsKeepTheDuplicateRule) {
    std::string text = "{";
    for (int i = 0; i < 50000; ++i) {
        text += "\"key" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    // KEY17 overwrites the existing number in place. Key49999 holds an array, which is appended
    // without a look-up, so it becomes member 50000 while look-ups still find the number 49999.
    text += "\"KEY17\":-1,\"Key49999\":[1]}";
    vqJson json;
    ASSERT_TRUE(json.parse(text.c_str()));
    EXPECT_EQ(json.getInt("key17", 0), -1);
    // The overwritten member keeps index 17 and its lower-case key.
    EXPECT_EQ(json.getNodeAt(17)->key, std::string("key17"));
    EXPECT_EQ(json.getInt("key49999", 0), 49999);
    EXPECT_EQ(json.getNodeAt(50000)->kind, vqJsonNode::kArray);
    EXPECT_EQ(json.getNodeAt(50001), nullptr);
}

// Below and above the size at which an object's look-ups go through a key index.
TEST(JsonObject, LookUpsFollowEveryChangeInSmallAndLargeObjects) {
    for (const int count : {4, 300}) {
        SCOPED_TRACE(count);
        std::string text = "{";
        for (int i = 0; i < count; ++i) {
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        }
        text += "\"K1\":[9]}";
        auto json = parsed(text.c_str());
        const std::string last = "K" + std::to_string(count - 1);
        EXPECT_EQ(json->getInt(last.c_str(), -1), count - 1);
        EXPECT_EQ(json->getInt("k1", -1), 1);  // the first of two members of that key

        // The key changes on the node itself, not through the object, and yet the object's
        // look-ups must find the new key and drop the old one.
        json->getNodeAt(0)->setKey("renamed");
        EXPECT_EQ(json->getInt("RENAMED", -1), 0);
        EXPECT_EQ(json->findNode("k0", false), nullptr);

        json->setInt("added", 7);
        EXPECT_EQ(json->getInt("Added", -1), 7);
        // Removal moves every later member one place down, so any position remembered for k3 or
        // the last key has to follow.
        EXPECT_TRUE(json->remove("k2", true));
        EXPECT_EQ(json->findNode("k2", false), nullptr);
        EXPECT_EQ(json->getInt("k3", -1), 3);
        EXPECT_EQ(json->getInt(last.c_str(), -1), count - 1);

        auto* node = new vqJsonNode();
        node->setKey("K3");
        node->setInt(-3);
        // The node replaces the member that matched "K3"; the object takes it over, and the same
        // pointer must be found again under the lower-case key.
        json->putNode(node);
        EXPECT_EQ(json->getInt("k3", -1), -3);
        EXPECT_EQ(json->getNodeAt(json->indexOf("k3", false)), node);

        // With 4 members there is no k4 yet and it is added; with 300 it exists and is
        // overwritten. Both paths must keep look-ups right after the edits above.
        ASSERT_TRUE(json->parse(R"({"late":5,"k1":-1,"K4":-4})"));
        EXPECT_EQ(json->getInt("LATE", -1), 5);
        EXPECT_EQ(json->getInt("k1", -1), -1);
        EXPECT_EQ(json->getInt("k4", -1), -4);

        vqJson target;
        // A move changes two objects at once: the source must stop finding its former members and
        // the target must start to.
        target.moveNodesFrom(nullptr, json.get());
        EXPECT_EQ(json->findNode("late", false), nullptr);
        EXPECT_EQ(target.getInt("late", -1), 5);
        target.clear(true);
        EXPECT_EQ(target.findNode("late", false), nullptr);
        // Setting after a clear has to add a member afresh, not reach the one that was cleared.
        target.setInt("late", 6);
        EXPECT_EQ(target.getInt("late", -1), 6);
    }
}

// Many keys at once find what one look-up each finds: the first of two members of a key, keys spelt in
// another case, keys of one length and first letter, a long key, absent and renamed keys, and more keys
// than one pass takes.
TEST(JsonObject, KeysFoundTogetherAreTheNodesEachLookUpFinds) {
    const std::string longKey(300, 'q');
    auto json = parsed(("{\"k1\":1,\"ab\":2,\"AC\":3,\"ad\":4,\"" + longKey +
                        "\":5,\"name\":\"x\",\"K1\":[9],\"zz\":null,\"old\":6}")
                           .c_str());
    json->findNode("old", false)->setKey("new");
    // The 299-letter key differs from the stored one only in length, and "ae" shares length and
    // first letter with three stored keys but must not be found.
    std::vector<std::string> keys = {"K1",   "ab", "ac",  "Ad",  "ae", longKey, std::string(299, 'q'),
                                     "NAME", "zz", "old", "new", "",   "k"};
    for (const size_t count : {keys.size(), vqJson::kMaxFoundTogether + 1}) {
        SCOPED_TRACE(count);
        while (keys.size() < count)
            keys.push_back("extra" + std::to_string(keys.size()));
        // The views point into the strings of keys, so they are made only after the list has
        // stopped growing; a later push_back could move the strings.
        const std::vector<std::string_view> wanted(keys.begin(), keys.end());
        std::vector<vqJsonNode*> found(count);
        json->findNodes(wanted.data(), count, found.data());
        for (size_t k = 0; k < count; ++k)
            EXPECT_EQ(json->findNode(keys[k].c_str(), false), found[k]) << "key " << keys[k].substr(0, 8);
    }
    // The default is for a missing node only. A node of another kind gives the empty value of the
    // type asked for, as the number under "ab" shows.
    EXPECT_EQ(1, vqJson::IntOf(json->findNode("k1", false), -1));
    EXPECT_EQ(-1, vqJson::IntOf(nullptr, -1));
    EXPECT_STREQ("", vqJson::StringOf(json->findNode("ab", false), "absent"));
    EXPECT_STREQ("absent", vqJson::StringOf(nullptr, "absent"));
}

// Keys of every length up to and past the longest a scan tells apart, set one by one across the size at
// which look-ups change from scanning to the index and removed again.
TEST(JsonObject, SetterLookUpsFindKeysOfEveryLengthAsTheObjectGrowsAndShrinks) {
    // Lengths repeat on purpose, so that a match on length alone would find the wrong member.
    const size_t lengths[] = {0, 1, 2, 2, 5, 7, 7, 16, 64, 254, 255, 255, 256, 300, 1, 3, 4, 8, 9, 10};
    std::vector<std::string> keys;
    vqJson json;
    // keys mirrors the members in order, so index i of one must be index i of the other after each
    // step. The two absent keys share their lengths with stored ones at some steps.
    auto expectAll = [&](const char* step) {
        SCOPED_TRACE(step);
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(json.indexOf(keys[i].c_str(), false), static_cast<int>(i)) << keys[i].size();
        }
        EXPECT_EQ(json.indexOf(std::string(255, 'q').c_str(), false), -1);
        EXPECT_EQ(json.indexOf("zz", false), -1);
    };
    for (const size_t length : lengths) {
        // Keys of one length differ only in their last letter, which a look-up must still compare.
        std::string key(length, 'k');
        if (length > 0) {
            // The letter advances with each key, from a to t over the 20 lengths, so keys of equal
            // length never coincide.
            key.back() = static_cast<char>('a' + keys.size());
        }
        keys.push_back(key);
        json.setInt(key.c_str(), static_cast<int>(keys.size()));
        expectAll("added");
    }
    // Key 10 has 255 letters, all k, and key 11 has the same length but ends in l; changing only
    // the last letter to K must still lead to 10.
    std::string upper = keys[10];
    upper.back() = static_cast<char>(upper.back() - 'a' + 'A');
    EXPECT_EQ(json.indexOf(upper.c_str(), false), 10) << "keys compare ignoring case at any length";

    // The key goes from 5 to 23 letters while the member stays at index 4, so whatever a look-up
    // knows of the key's length must change with it.
    json.getNodeAt(4)->setKey("renamed to a longer key");
    keys[4] = "renamed to a longer key";
    expectAll("renamed");
    while (keys.size() > 3) {
        // Taking out index 1 each time shifts all members behind it, which makes every remaining
        // position change at every step. The empty key at index 0 stays throughout.
        ASSERT_TRUE(json.remove(keys[1].c_str(), true));
        keys.erase(keys.begin() + 1);
        expectAll("removed");
    }
}

TEST(JsonParse, StringsEndAtNulAndLoseTabs) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Decoded texts end at the first NUL, and a tab or the byte 0x1C becomes a space. The
    // replacement must look at the decoded bytes, since the letters of an escaped backslash
    // followed by t only resemble a tab.
    const Case cases[] = {
        {R"({"s":"a\u0000b"})", "a"},
        {R"({"s":"x\ty\u001cz"})", "x y z"},
        {R"({"s":"\u4e2d\u6587"})", "中文"},
        {R"({"s":"plain"})", "plain"},
        // A backslash written as an escape is no escape of the letter after it.
        {R"({"s":"x\\ty"})", "x\\ty"},
        {R"({"s":"x\\\ty"})", "x\\ y"},
        {R"({"s":"a\/b\tc"})", "a/b c"},
        {R"({"s":"\u0009\u001C"})", "  "},
        // Escapes that shorten the text so that it ends where the document holds a quote (an escaped one).
        {R"({"s":"\u0009\"abcde"})", " \"abcde"},
        {R"({"s":"\u001c\\\"abcdef"})", " \\\"abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto json = parsed(c.text);
        EXPECT_STREQ(json->getString("s", "?"), c.expected);
    }
}

TEST(JsonWrite, CompactForms) {
    vqJson json;
    json.setInt("i", -5);
    json.setBool("b", false);
    // A whole float is written without decimals, one with a precision gets that many digits
    // (3.14), and one without gets six. Doubles get six as well.
    json.setFloat("whole", 3.0f);
    json.setFloat("pi", 3.14159f, 2);
    json.setFloat("half", 0.5f);
    json.setDouble("d", 1.5);
    json.setInt64("l", 1LL << 40);
    json.setString("s", "中文");
    // An object without members is left out together with its key, but an array is written even
    // when empty. That is why "objs" shows as [] although it holds one empty object.
    json.getObject("empty", true);
    json.appendArrayNode("arr", nullptr);
    json.appendObjectToArray("objs", new vqJson(), true);
    EXPECT_EQ(textOf(json), R"({"i":-5,"b":false,"whole":3,"pi":3.14,"half":0.500000,"d":1.500000,)"
                            R"("l":1099511627776,"s":"中文","arr":[],"objs":[]})");
}

TEST(JsonWrite, FractionsHaveTheDigitsOfFixedNotation) {
    const struct {
        double value;
        signed char precision;
    } cases[] = {{0.1, 0},
                 {-2.0005, 3},
                 {1e20 + 0.5, 2},
                 {-0.0, 0},
                 {123456.7890123, 7},
                 {2.5e-7, 0},
                 {0.125, 2},
                 {1.7976931348623157e308, 1},
                 {5e-324, 100}};
    // Doubles are written with six decimals whatever precision is passed, so 2.5e-7 reads 0.000000
    // and -0.0 keeps its sign as -0.000000. Floats follow the precision, with 0 standing for six.
    for (const auto& c : cases) {
        vqJson json;
        json.setDouble("d", c.value, c.precision);
        // The largest double has 309 digits before the point; with the decimals and the key around
        // it that makes 322 characters.
        char expected[512];
        std::snprintf(expected, sizeof expected, "{\"d\":%.6f}", c.value);
        EXPECT_EQ(textOf(json), expected) << c.value;
        json.setFloat("f", static_cast<float>(c.value), c.precision);
        const vqJsonNode* node = json.findNode("f", false);
        // Whole floats have a form of their own without decimals, so only those with a fraction
        // are compared. The expected text is made from the stored value, because narrowing to
        // float has already changed it.
        if (std::trunc(node->value.d) != node->value.d) {
            std::snprintf(expected, sizeof expected, "%.*f", c.precision != 0 ? c.precision : 6,
                          node->value.d);
            EXPECT_EQ(node->toString(), expected) << c.value;
        }
    }
}

TEST(JsonWrite, WritesNothingForAnEmptyObject) {
    std::string out = "unchanged";
    vqJson empty;
    EXPECT_FALSE(empty.toString(&out));
    vqJson holder;
    holder.getObject("child", true);
    // A NaN has no JSON form and writes nothing, just like the empty child, so the holder counts
    // as having nothing to write and out is not touched.
    holder.setDouble("nan", std::nan(""));
    EXPECT_FALSE(holder.toString(&out));
    EXPECT_EQ(out, "unchanged");
}

TEST(JsonWrite, EscapesSoThatTheTextReadsBack) {
    vqJson json;
    const std::string nasty = std::string("q\"b\\l\nr\rc\x01") + "\x7f";
    json.setStdString("k\"\\\x02", nasty);
    const std::string text = textOf(json);
    EXPECT_EQ(text, "{\"k\\\"\\\\\\u0002\":\"q\\\"b\\\\l\\nr\\u000dc\\u0001\x7f\"}");
    vqJson back;
    ASSERT_TRUE(back.parse(text.c_str()));
    EXPECT_STREQ(back.getString("k\"\\\x02", "?"), nasty.c_str());

    // Keys that differ only by a control byte stay apart.
    auto keys = parsed(R"({"na\rme":1,"name":2})");
    EXPECT_EQ(textOf(*parsed(textOf(*keys).c_str())), textOf(*keys));
}

TEST(JsonParse, ReadsNumbersInEveryForm) {
    // The integer in "wide" has far more digits than int64 can hold, so it is read as a double
    // near -2.9e32 instead of wrapping.
    auto json = parsed(R"({"zero":0.0e-30,"tiny":1e-7,"neg":-2.5E+3,"long":123456789.123456789,)"
                       R"("wide":-292233720322337203685477032036854})");
    EXPECT_EQ(json->findNode("zero", false)->value.d, 0.0);
    EXPECT_DOUBLE_EQ(json->findNode("tiny", false)->value.d, 1e-7);
    EXPECT_DOUBLE_EQ(json->findNode("neg", false)->value.d, -2500.0);
    EXPECT_DOUBLE_EQ(json->findNode("long", false)->value.d, 123456789.123456789);
    EXPECT_DOUBLE_EQ(json->findNode("wide", false)->value.d, -2.92233720322337203685477032036854e32);
}

TEST(JsonWrite, TopLevelArrayRoundTrips) {
    auto json = parsed("[1,2,{\"a\":[]}]");
    // The object in the array is written even though its array is empty, because an empty array
    // does write something.
    EXPECT_EQ(textOf(*json), "[1,2,{\"a\":[]}]");
    std::string out = "replaced";
    EXPECT_TRUE(json->toString(&out));
    EXPECT_EQ(out, "[1,2,{\"a\":[]}]");
}

TEST(JsonGetters, ConvertNumbersButNeverText) {
    auto json = parsed(R"({"d":5.7,"neg":-2.9,"i":256,"s":"123","n":12,"t":true,"big":1e30,"o":{}})");
    // Fractions are cut toward zero, so -2.9 gives -2, and a double out of range stops at the
    // nearest limit instead of overflowing.
    EXPECT_EQ(json->getInt("d", -1), 5);
    EXPECT_EQ(json->getInt("neg", -1), -2);
    EXPECT_EQ(json->getInt64("d", -1), 5);
    EXPECT_EQ(json->getInt("big", -1), std::numeric_limits<int>::max());
    // The low byte of 256 is zero; a conversion that kept just that byte would answer false.
    EXPECT_TRUE(json->getBool("i", false));
    EXPECT_TRUE(json->getBool("d", false));
    EXPECT_FLOAT_EQ(json->getFloat("i", -1), 256.0f);
    EXPECT_EQ(json->getInt("t", -1), 1);

    // The member is there, so the default is not used: text asked for as a number gives 0, even
    // when it spells one, and a number asked for as text gives "".
    EXPECT_EQ(json->getInt("s", -1), 0);
    EXPECT_FALSE(json->getBool("s", true));
    EXPECT_STREQ(json->getString("n", "def"), "");
    EXPECT_EQ(json->getInt("o", -1), 0);

    EXPECT_EQ(json->getInt("absent", -1), -1);
    EXPECT_STREQ(json->getString("absent", "def"), "def");
    // A child getter falls back to its default both when the child lacks the member and when the
    // parent is no object at all.
    EXPECT_EQ(json->getChildInt("o", "x", 9), 9);
    EXPECT_EQ(json->getChildInt("s", "x", 9), 9);

    // A member that used to hold text reads as its new kind only.
    json->setInt("s", 4);
    // The old text must not show through once the member holds a number.
    EXPECT_STREQ(json->getString("s", "def"), "");
}

TEST(JsonGetters, HostAndPort) {
    const struct {
        const char* member;
        const char* host;
        int port;
    } cases[] = {
        {"http://h:8080", "http://h", 8080},
        {"https://h", "https://h", 80},
        {"bare", "bare", 80},
        {"h:0", "h", 80},
        {"h:99999999999999", "h", INT32_MAX},
        {nullptr, "def", 81},
    };
    for (const auto& c : cases) {
        vqJson json;
        if (c.member) {
            json.setString("svr", c.member);
        }
        vqHostPort out;
        EXPECT_TRUE(json.getHostPort("svr", &out, "def:81", 80));
        EXPECT_EQ(out.host, c.host) << (c.member ? c.member : "absent");
        EXPECT_EQ(out.port, c.port) << (c.member ? c.member : "absent");
    }
    vqJson json;
    vqHostPort out;
    // Neither the child nor the member exists, so the default host is used, and as it names no
    // port the last argument supplies it.
    EXPECT_TRUE(json.getChildHostPort("none", "svr", &out, "x", 5));
    EXPECT_EQ(out.host, "x");
    EXPECT_EQ(out.port, 5);
}

TEST(JsonObject, MembersAreReplacedRemovedAndMoved) {
    vqJson json;
    json.setInt("a", 1);
    json.setInt("b", 2);
    EXPECT_NE(json.getObject("a", true), nullptr);  // an int member becomes an empty object
    EXPECT_EQ(json.getNodeAt(0)->kind, vqJsonNode::kObject);
    // Without the create flag a member of another kind is left as it is and null comes back; only
    // the call above converts.
    EXPECT_EQ(json.getObject("b", false), nullptr);

    auto* node = new vqJsonNode();
    node->setKey("A");
    node->setInt(7);
    json.putNode(node);
    // Unlike a setter, putNode does not reuse the old member: "a" is dropped and the node goes to
    // the end with its own spelling.
    EXPECT_EQ(textOf(json), R"({"b":2,"A":7})");

    // Removing a key that is not there counts as done, whereas an index outside the members is an
    // error. With two members, index 2 is the first one out of range.
    EXPECT_TRUE(json.remove("absent", true));
    EXPECT_FALSE(json.removeAt(-1, true));
    EXPECT_FALSE(json.removeAt(2, true));
    EXPECT_TRUE(json.remove("B", true));

    auto other = parsed(R"({"x":1,"a":2})");
    // Moved members win over those of the same key: A with 7 gives way to a with 2, and the source
    // is left empty.
    EXPECT_TRUE(json.moveNodesFrom(nullptr, other.get()));
    EXPECT_EQ(textOf(json), R"({"x":1,"a":2})");
    EXPECT_EQ(other->getNodeAt(0), nullptr);
    EXPECT_FALSE(json.moveNodesFrom("x", other.get()));

    json.setChildString("child", "name", "v");
    json.setChildInt("child", "n", 3);
    EXPECT_STREQ(json.getChildString("child", "name", ""), "v");
    vqJson* deeper = json.getObjectPath("child", "deeper", true);
    ASSERT_NE(deeper, nullptr);
    // The path returns the object inside the document, not a copy, so changes through the pointer
    // show in json.
    EXPECT_EQ(deeper, json.getObject("child", false)->getObject("deeper", false));
    EXPECT_EQ(json.getObjectPath("none", "deeper", false), nullptr);
}

TEST(JsonObject, CloneGoesThroughText) {
    vqJson json;
    json.setInt("i", 3);
    json.setFloat("f", 0.1f);
    json.setDouble("d", 0.25);
    json.getObject("empty", true);
    // The copy is made by writing and reading, so it follows the parser's kinds: the int comes
    // back as kInt64, the float as a double cut to six decimals, and the empty object is lost. The
    // caller owns the result.
    std::unique_ptr<vqJson> copy(json.clone());
    EXPECT_EQ(copy->findNode("i", false)->kind, vqJsonNode::kInt64);
    EXPECT_EQ(copy->findNode("f", false)->kind, vqJsonNode::kDouble);
    EXPECT_NEAR(copy->findNode("f", false)->value.d, 0.1, 1e-6);
    EXPECT_EQ(copy->findNode("empty", false), nullptr);
    // Nothing is written for an empty document, yet the clone is still a usable empty document and
    // not null.
    std::unique_ptr<vqJson> emptyCopy(vqJson().clone());
    EXPECT_EQ(emptyCopy->getNodeAt(0), nullptr);
}

TEST(JsonArrays, BuildReadAndEdit) {
    vqJson json;
    const std::vector<int> ints = {1, 2, 3};
    json.addIntVector("ints", &ints);
    const std::vector<int64_t> longs = {1LL << 40};
    json.addInt64Vector("longs", &longs);
    const std::vector<const char*> none;
    // An empty vector adds no member, so none cannot be told from a key that was never set.
    json.addStringVector("none", &none);
    EXPECT_EQ(json.findNode("none", false), nullptr);
    const std::vector<const char*> words = {"a\tb", "c"};
    json.addStringVector("words", &words);
    // release() hands the object to json, which owns it from here on.
    json.appendObjectToArray("objs", parsed(R"({"n":1})").release(), true);
    json.insertObjectToArray(0, "objs", parsed(R"({"n":0})").release(), true);
    // An index past the end is not refused but appends, so the object with 2 lands last.
    json.insertObjectToArray(99, "objs", parsed(R"({"n":2})").release(), true);
    EXPECT_TRUE(json.removeArrayItem("ints", 1));
    EXPECT_FALSE(json.removeArrayItem("ints", 5));
    EXPECT_FALSE(json.removeArrayItem("absent", 0));
    EXPECT_EQ(textOf(json), R"({"ints":[1,3],"longs":[1099511627776],"words":["a b","c"],)"
                            R"("objs":[{"n":0},{"n":1},{"n":2}]})");

    vqArray array{4, sizeof(int), 0, 0, nullptr};
    // The elements are copied into memory that belongs to the caller, who must release it with
    // free.
    EXPECT_EQ(json.getIntArray("ints", &array), 2);
    ASSERT_EQ(array.count, 2);
    EXPECT_EQ(static_cast<int*>(array.data)[1], 3);
    std::free(array.data);

    std::vector<const char*> texts;
    EXPECT_EQ(json.getStringVector("words", &texts), 2);
    std::vector<int64_t> wide;
    EXPECT_TRUE(json.getInt64Vector("longs", &wide));
    EXPECT_EQ(wide, longs);
    EXPECT_FALSE(json.getInt64Vector("words-absent", &wide));
}

TEST(JsonMemory, WhatWasReadOutlivesTheDocumentItCameFrom) {
    auto reply = parsed(R"({"keep":{"name":"kept text"},"list":[1,"two"],"drop":"x"})");
    vqJsonNode* keep = reply->getNodeAt(0);
    // Passing false detaches the node without deleting it. It is the caller's from now on, which
    // is why the test deletes it after the document is gone.
    ASSERT_TRUE(reply->removeAt(0, false));
    vqJson merged;
    auto incoming = parsed(R"({"list":["moved"]})");
    merged.moveNodesFrom(nullptr, incoming.get());
    // The moved list was read into memory of incoming, and merged must still be able to use it
    // after incoming is destroyed.
    incoming.reset();
    reply.reset();
    EXPECT_STREQ(keep->getObject()->getString("name", ""), "kept text");
    delete keep;
    EXPECT_EQ(textOf(merged), R"({"list":["moved"]})");

    // So does an array whose value a node made here takes over.
    auto list = parsed(R"([1,[2],{"a":3}])");
    vqJsonNode taken;
    // Only the value changes hands; the emptied node stays in list and goes with it.
    taken.takeValueFrom(list->getNodeAt(0));
    list.reset();
    auto* four = new vqJsonNode();
    four->setInt(4);
    // The array now mixes elements that were read from text with one made by new, and both must be
    // freed properly when taken goes out of scope.
    taken.appendNode(four);
    EXPECT_EQ(taken.toString(), R"([1,[2],{"a":3},4])");

    // A member that was set here takes a value read later; the reply's memory is gone by then.
    vqJson settings;
    settings.setString("name", "old");
    // "NAME" matches the member set before, so a text read from the reply replaces one that was
    // set, and the next setter replaces it in turn.
    ASSERT_TRUE(settings.parse(R"({"NAME":"new name"})"));
    EXPECT_STREQ(settings.getString("name", ""), "new name");
    settings.setString("name", "set again");
    EXPECT_STREQ(settings.getString("name", ""), "set again");
}

TEST(JsonMemory, WhatWasSetOutlivesTheDocumentItWasSetIn) {
    auto document = std::make_unique<vqJson>();
    document->setString("name", "first\tname");
    // The nine bytes include a NUL after "kept", and the stored text ends there.
    document->setStdString("note", std::string("kept\0cut", 9));
    document->setInt("n", 1);
    document->setString("gone", "x");

    vqJsonNode taken;
    // Once its value has been taken, name writes nothing, which is why it is missing from the
    // final text although its node moves along.
    taken.takeValueFrom(document->findNode("name", false));
    vqJsonNode* note = document->findNode("note", false);
    ASSERT_TRUE(document->removeAt(document->indexOf("note", false), false));
    vqJson moved;
    moved.setString("gone", "replaced");
    // The incoming gone with "x" replaces the one already in moved. The second move below then
    // carries everything on, so the members pass through three documents before the first is
    // destroyed.
    moved.moveNodesFrom(nullptr, document.get());
    vqJson emptied;
    emptied.moveNodesFrom(nullptr, &moved);
    document.reset();

    EXPECT_STREQ(taken.text, "first name");
    EXPECT_STREQ(note->text, "kept");
    EXPECT_STREQ(note->key, "note");
    // Both new texts are longer than the old ones and need fresh room, at a time when the document
    // that made the node no longer exists.
    note->setKey("a much longer key than the node was made with");
    note->setString("a much longer text than the node was made with");
    EXPECT_EQ(note->toString(), R"("a much longer text than the node was made with")");
    delete note;
    EXPECT_EQ(textOf(emptied), R"({"n":1,"gone":"x"})");
    // "N" finds n, so the member keeps its spelling and place while its kind changes from number
    // to text.
    emptied.setString("N", "two");
    EXPECT_EQ(textOf(emptied), R"({"n":"two","gone":"x"})");

    // Array members read under one key are merged by key as they move, into an empty object too.
    auto repeated = parsed(R"({"x":[1],"X":[2],"y":3})");
    vqJson target;
    target.moveNodesFrom(nullptr, repeated.get());
    // The later array wins and brings its own spelling, "X"; y has no rival and follows it.
    EXPECT_EQ(textOf(target), R"({"X":[2],"y":3})");
}

TEST(JsonMemory, ObjectsReadFromTextKeepChangingAfterwards) {
    auto reply = parsed(R"({"child":{"a":1,"b":"two"}})");
    // The child still belongs to reply, so it is edited in place and not deleted here.
    vqJson* child = reply->getObject("child", false);
    ASSERT_NE(child, nullptr);
    std::string expected = R"({"renamed":"second")";
    for (int i = 0; i < 40; ++i) {  // well past the room the member list had when it was read
        const std::string key = "k" + std::to_string(i);
        child->setInt(key.c_str(), i);
        expected += ",\"" + key + "\":" + std::to_string(i);
    }
    expected += R"(,"x":"y"})";
    // With a removed, b becomes member 0, and the two calls below rename and refill that one. Run
    // before the removal they would hit a instead.
    EXPECT_TRUE(child->remove("a", true));
    child->getNodeAt(0)->setKey("renamed");
    child->getNodeAt(0)->setString("second");
    ASSERT_TRUE(child->parse(R"({"x":"y"})"));
    EXPECT_EQ(textOf(*child), expected);
}

TEST(JsonMemory, ADocumentReadOnOneThreadIsDroppedOnAnother) {
    std::unique_ptr<vqJson> reply;
    std::thread reader([&reply] { reply = parsed(R"({"a":[{"b":"c"}],"d":"e"})"); });
    // Joining first means reply is never touched by two threads at once. The hand-over itself is
    // the test: memory taken while reading on one thread must be freeable on another.
    reader.join();
    EXPECT_STREQ(reply->getArray("a")->front()->getObject()->getString("b", ""), "c");
    std::thread dropper([document = reply.release()] { delete document; });
    dropper.join();
}

TEST(JsonXml, ElementsBecomeObjectsAndRepeatedOnesArrays) {
    vqJson json;
    ASSERT_TRUE(json.parseXml(R"(<root a="1"><item>x</item><one b="2"/><item>y</item></root>)"));
    // Attributes become text members, so a is "1" and not a number, and element text goes under
    // "#TEXT#". The second item joins the first in an array at the first one's place, although
    // another element lies between them.
    EXPECT_EQ(textOf(json), R"({"root":{"a":"1","item":[{"#TEXT#":"x"},{"#TEXT#":"y"}],"one":{"b":"2"}}})");

    vqJson untouched;
    untouched.setInt("keep", 1);
    // Crossed tags, an empty text and 100000 unclosed levels are all refused without touching the
    // member set before.
    EXPECT_FALSE(untouched.parseXml("<a><b></a>"));
    EXPECT_FALSE(untouched.parseXml(""));
    std::string deep;
    for (int i = 0; i < 100000; ++i) {
        deep += "<e>";
    }
    EXPECT_FALSE(untouched.parseXml(deep.c_str()));
    EXPECT_EQ(textOf(untouched), R"({"keep":1})");
}

}  // namespace
