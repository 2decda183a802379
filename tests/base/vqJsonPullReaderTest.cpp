/*
 * Checks a forward-only reader of JSON text against the document parser, which serves as the
 * reference for what is accepted and how texts decode. A caller enters an object or array, steps
 * with nextKey or nextElement, takes or skips each value, and calls finish at the end. A read that
 * cannot be served makes the reader give up for good, after which the caller can still parse the
 * text as a document.
 */
#include "base/vqJsonPullReader.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Reads the whole text as one value, as a caller that takes nothing from it.
bool ReadsWhole(std::string_view text) {
    // The reader works on a view, so the text must outlive it. Scalar roots are turned away before
    // anything is read, as the document does; finish then fails if anything but white space
    // follows the value.
    vqJsonPullReader reader(text);
    if (!reader.atObject() && !reader.atArray())
        return false;
    return reader.skipValue() && reader.finish();
}

TEST(JsonPullReader, ReadsOnlyTextsTheDocumentAcceptsAndGivesUpOnTheRest) {
    // The rows form three groups: accepted by both, accepted by the document only, and refused by
    // both. No row may have the reader accept what the document refuses, since that would make the
    // result depend on which of the two read the text.
    struct Case {
        std::string text;
        bool readsWhole;
        bool documentAccepts;
    };
    // One level past the limit makes the reader give up although the document still takes it;
    // exactly kMaxDepth levels must pass.
    const std::string deep =
        std::string(vqJsonPullReader::kMaxDepth + 1, '[') + std::string(vqJsonPullReader::kMaxDepth + 1, ']');
    const std::string deepest =
        std::string(vqJsonPullReader::kMaxDepth, '[') + std::string(vqJsonPullReader::kMaxDepth, ']');
    const Case cases[] = {
        {"{}", true, true},
        {" [ ] \n", true, true},
        {R"({"a":1,"b":[1,-2.5,3e2,1E-7,0],"c":{"d":null,"e":true,"f":false},"g":"x\"y\\u00e9"})", true,
         true},
        {"\t{\r\n\"a\" : [ {} , [] ] }  ", true, true},
        {R"({"a":"\u4e2d\/\b\f\n\r\t"})", true, true},
        {R"({"A":1,"a":2})", true, true},
        {deepest, true, true},
        // Valid, but left to the document.
        {"\xEF\xBB\xBF{}", false, true},
        {R"({"a":"\ud83d\ude00"})", false, true},
        {R"({"a":"\u0000"})", false, true},
        {R"({"a\"b":1})", false, true},
        {R"({"a":1234567890123456789012})", false, true},
        {R"({"a":1e100})", false, true},
        {deep, false, true},
        // Not JSON, or not a document.
        {"", false, false},
        {"   ", false, false},
        {R"("text")", false, false},
        {"12", false, false},
        {R"({"a":1,})", false, false},
        {"[1,]", false, false},
        {"[,1]", false, false},
        {R"({"a" 1})", false, false},
        {R"({"a":1 "b":2})", false, false},
        {R"({a:1})", false, false},
        {R"({"a":01})", false, false},
        {R"({"a":1.})", false, false},
        {R"({"a":.5})", false, false},
        {R"({"a":-})", false, false},
        {R"({"a":1e})", false, false},
        {R"({"a":+1})", false, false},
        {R"({"a":1e400})", false, false},
        {"{\"a\":\"raw\x01byte\"}", false, false},
        {"{\"a\":\"raw\ttab\"}", false, false},
        {R"({"a":"\q"})", false, false},
        {R"({"a":"\u12"})", false, false},
        {R"({"a":"\ud800"})", false, false},
        {R"({"a":"open)", false, false},
        {R"({"a":tru})", false, false},
        {R"({"a":nul})", false, false},
        {R"({"a":[1,2})", false, false},
        {"{} x", false, false},
        {"{}{}", false, false},
        {"[]]", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.readsWhole, ReadsWhole(c.text)) << c.text;
        vqJson document;
        EXPECT_EQ(c.documentAccepts, document.parse(c.text.c_str())) << c.text;
    }
}

TEST(JsonPullReader, TextsReadAsTheDocumentHoldsThem) {
    const char* literals[] = {
        R"("plain words")",        R"("")",
        R"("a\"b\\c\/d")",         R"("\b\f\n\r")",
        R"("tab\there\u0009")",    R"("file\u001csep")",
        R"("\u00e9\u4e2d\u0041")", R"("\u007f\u0080\u07ff\u0800")",
        "\"caf\xC3\xA9\"",
    };
    for (const char* literal : literals) {
        const std::string text = std::string("{\"k\":") + literal + "}";
        vqJson document;
        ASSERT_TRUE(document.parse(text.c_str())) << text;
        vqJsonPullReader reader(text);
        std::string_view key;
        std::string_view value;
        // Receives the decoded text when the literal has escapes, so it must live as long as the
        // view is used.
        std::string storage;
        ASSERT_TRUE(reader.enterObject());
        ASSERT_TRUE(reader.nextKey(&key));
        EXPECT_EQ("k", key);
        ASSERT_TRUE(reader.viewText(&value, &storage)) << text;
        // The call that finds no further key also closes the object; finish depends on it having
        // been made.
        EXPECT_FALSE(reader.nextKey(&key));
        EXPECT_TRUE(reader.finish());
        EXPECT_EQ(std::string(document.getString("k", "?")), std::string(value)) << text;
    }
}

// Texts are scanned many bytes at a time: a quote, an escape or a raw control byte at any place of a long
// run ends it there, and bytes above 0x7F never do.
TEST(JsonPullReader, ARunEndsAtItsFirstStopWhereverItLies) {
    // The first two stops end or interrupt a run legally, the two raw control bytes make the text
    // invalid, and the last two must be passed over as ordinary bytes.
    const std::string stops[] = {"\"", "\\n\"", "\x01\"", "\x1F\"", "\x7F\"", "\xC3\xA9\""};
    // Mixing three-byte characters with single letters moves the stop through many byte offsets:
    // 39 pieces give 13 * 3 + 26 = 65 bytes before it.
    for (size_t before = 0; before < 40; ++before) {
        for (const std::string& stop : stops) {
            std::string run;
            for (size_t i = 0; i < before; ++i)
                run += i % 3 == 0 ? "\xE4\xB8\xAD" : "x";
            const std::string text = "[\"" + run + stop + "]";
            vqJson document;
            const bool accepted = document.parse(text.c_str());
            vqJsonPullReader reader(text);
            std::string_view value;
            std::string storage;
            // The calls must run in this order, and the second nextElement has to return false,
            // for finish to see a closed array.
            const bool read = reader.enterArray() && reader.nextElement() &&
                              reader.viewText(&value, &storage) && !reader.nextElement() && reader.finish();
            EXPECT_EQ(accepted, read) << before << " " << stop;
            if (accepted && read) {
                // A root array is kept by the document as its first member, hence node 0 and then
                // the element inside it.
                const std::vector<vqJsonNode*>* elements = document.getNodeAt(0)->getArray();
                EXPECT_EQ(std::string((*elements)[0]->text), std::string(value)) << before << " " << stop;
            }
        }
    }
}

TEST(JsonPullReader, ATextWithoutEscapesIsAViewOfTheSource) {
    const std::string text = R"(["path/a.png,1,2", "with\nescape"])";
    vqJsonPullReader reader(text);
    std::string_view first;
    std::string_view second;
    std::string storage;
    ASSERT_TRUE(reader.enterArray());
    ASSERT_TRUE(reader.nextElement());
    ASSERT_TRUE(reader.viewText(&first, &storage));
    ASSERT_TRUE(reader.nextElement());
    ASSERT_TRUE(reader.viewText(&second, &storage));
    EXPECT_FALSE(reader.nextElement());
    EXPECT_TRUE(reader.finish());
    // The view starts two bytes in, after the bracket and the opening quote, which proves nothing
    // was copied. Sharing one storage is fine here because the first view does not point into it.
    EXPECT_EQ(text.data() + 2, first.data());
    EXPECT_EQ("with\nescape", second);
    EXPECT_EQ(storage.data(), second.data());
}

TEST(JsonPullReader, IntegersReadWholeAndOtherNumbersGiveUp) {
    struct Case {
        const char* text;
        bool read;
        int64_t value;
    };
    // Integers need the full 64-bit range, as 2147483648 is one past the 32-bit maximum. A
    // fraction, an exponent, a negative zero or another type is not converted, even where the
    // value is whole as in 1.0.
    const Case cases[] = {
        {"[0]", true, 0},
        {"[-12]", true, -12},
        {"[123456789012345678]", true, 123456789012345678},
        {"[2147483648]", true, 2147483648},
        {"[1.0]", false, 0},
        {"[1e2]", false, 0},
        {"[-0]", false, 0},
        {"[\"7\"]", false, 0},
        {"[true]", false, 0},
    };
    for (const Case& c : cases) {
        vqJsonPullReader reader(c.text);
        int64_t value = -1;
        ASSERT_TRUE(reader.enterArray());
        ASSERT_TRUE(reader.nextElement());
        EXPECT_EQ(c.read, reader.readInteger(&value)) << c.text;
        // A refused integer leaves the reader failed, so a caller cannot retry the same value as
        // another type.
        EXPECT_EQ(!c.read, reader.failed()) << c.text;
        if (c.read) {
            EXPECT_EQ(c.value, value) << c.text;
        }
    }
}

TEST(JsonPullReader, AGiveUpEndsEveryFurtherRead) {
    vqJsonPullReader reader(R"({"a":[1,2],"b":2})");
    std::string_view key;
    ASSERT_TRUE(reader.enterObject());
    ASSERT_TRUE(reader.nextKey(&key));
    std::string storage;
    std::string_view text;
    EXPECT_FALSE(reader.viewText(&text, &storage));  // an array, not a text
    EXPECT_TRUE(reader.failed());
    // skipValue could pass over the array, but it must refuse as well. Since a failure sticks, a
    // caller may run a series of reads and learn from finish alone whether all of them held.
    EXPECT_FALSE(reader.skipValue());
    EXPECT_FALSE(reader.nextKey(&key));
    EXPECT_FALSE(reader.finish());
}

TEST(JsonPullReader, AValueCanBeTakenAsItsText) {
    const std::string text = R"({"main": {"type":20, "list":[1, {"x":"}"}]} , "after":1})";
    vqJsonPullReader reader(text);
    std::string_view key;
    std::string_view raw;
    ASSERT_TRUE(reader.enterObject());
    ASSERT_TRUE(reader.nextKey(&key));
    ASSERT_TRUE(reader.viewValue(&raw));
    // The brace inside the string "}" must not close the object, and the space before the comma is
    // not part of the value. The reader then stands after the value, so nextKey can follow
    // directly.
    EXPECT_EQ(R"({"type":20, "list":[1, {"x":"}"}]})", raw);
    ASSERT_TRUE(reader.nextKey(&key));
    EXPECT_EQ("after", key);
    EXPECT_TRUE(reader.skipValue());
    EXPECT_FALSE(reader.nextKey(&key));
    EXPECT_TRUE(reader.finish());
}

TEST(JsonPullReader, KeysAnswerAsTheDocumentsLookUpDoes) {
    // Letter case is ignored but the lengths must agree, so neither a longer key nor a mere prefix
    // matches.
    EXPECT_TRUE(vqJsonPullReader::sameKey("IMG", "img"));
    EXPECT_TRUE(vqJsonPullReader::sameKey("Content", "content"));
    EXPECT_FALSE(vqJsonPullReader::sameKey("img2", "img"));
    EXPECT_FALSE(vqJsonPullReader::sameKey("im", "img"));
}

}  // namespace
