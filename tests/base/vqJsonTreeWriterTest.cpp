#include "base/vqJsonTreeWriter.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// The tree as text with every node's kind, so that trees that write the same text but hold other kinds
// differ.
void describe(const vqJsonNode* node, std::string* out);

void describeMembers(const vqJson* object, std::string* out) {
    out->push_back('{');
    for (int i = 0; const vqJsonNode* member = object->getNodeAt(i); ++i) {
        *out += std::string(member->key ? member->key : "<none>") + "=";
        describe(member, out);
        out->push_back(';');
    }
    out->push_back('}');
}

void describe(const vqJsonNode* node, std::string* out) {
    *out += std::to_string(node->kind) + ":";
    if (node->kind == vqJsonNode::kObject) {
        describeMembers(node->getObject(), out);
    } else if (node->kind == vqJsonNode::kArray) {
        out->push_back('[');
        for (const vqJsonNode* element : *node->elements) {
            describe(element, out);
            out->push_back(',');
        }
        out->push_back(']');
    } else {
        *out += node->toString();
    }
}

std::string described(const vqJson* json) {
    std::string out;
    describeMembers(json, &out);
    return out;
}

TEST(JsonTreeWriter, MakesTheTreeThatTheSameMembersWrittenAsTextWouldRead) {
    const std::string large(200 * 1024, 'x');  // larger than any block an arena makes at once
    struct Case {
        const char* name;
        std::function<void(vqJsonTreeWriter&)> write;
        std::string text;
    };
    const Case cases[] = {
        {"integers are 64-bit in objects, 32-bit in arrays where they fit",
         [](vqJsonTreeWriter& w) {
             w.key("small").integer(5).key("big").integer(3000000000LL).key("list").beginArray();
             for (int64_t v : {int64_t{2147483647}, int64_t{-2147483648LL}, int64_t{2147483648LL},
                               int64_t{-2147483649LL}, INT64_MIN})
                 w.integer(v);
             w.end();
         },
         R"({"small":5,"big":3000000000,"list":[2147483647,-2147483648,2147483648,-2147483649,)"
         R"(-9223372036854775808]})"},
        {"a repeated key keeps its first place and takes the last value, arrays are appended",
         [](vqJsonTreeWriter& w) {
             w.key("a").integer(1).key("b").text("x").key("A").text("two");
             w.key("list").beginArray().integer(1).end().key("LIST").beginArray().integer(2).end();
         },
         R"({"a":1,"b":"x","A":"two","list":[1],"LIST":[2]})"},
        {"texts lose their tabs and end at nothing else; a null text is empty",
         [](vqJsonTreeWriter& w) {
             w.key("t").text("tab\there\x1C\"quoted\" back\\slash\nline 中文").key("empty").text(nullptr);
         },
         "{\"t\":\"tab\\there\\u001c\\\"quoted\\\" back\\\\slash\\nline 中文\",\"empty\":\"\"}"},
        {"keys inside arrays are left out; objects nest",
         [](vqJsonTreeWriter& w) {
             w.key("rows").beginArray().beginObject().key("id").integer(1).key("tags");
             w.beginArray().key("ignored").text("t").end().end().key("ignored").beginObject().end();
         },
         R"({"rows":[{"id":1,"tags":["t"]},{}]})"},
        {"JSON values of every kind, a null one left out",
         [](vqJsonTreeWriter& w) {
             w.key("o")
                 .json(R"({"a":[1,{"b":null}],"c":1.5})")
                 .key("n")
                 .json("null")
                 .key("s")
                 .json(R"("x\ty")");
             w.key("t")
                 .json("true")
                 .key("i")
                 .json("-3")
                 .key("list")
                 .beginArray()
                 .json("null")
                 .json("[]")
                 .end();
             w.key("flag").boolean(false);
         },
         R"({"o":{"a":[1,{"b":null}],"c":1.5},"n":null,"s":"x\ty","t":true,"i":-3,"list":[null,[]],)"
         R"("flag":false})"},
        {"views of longer texts: a text up to a NUL, a value up to its own end",
         [](vqJsonTreeWriter& w) {
             const std::string texts("word\0hidden, trailing", 21);
             const std::string values = R"({"a":[1,"t\tx"]} and more)";
             w.key("v").text(std::string_view(texts)).key("w").text(std::string_view(texts).substr(0, 3));
             w.key("j")
                 .json(std::string_view(values).substr(0, 16))
                 .key("k")
                 .json(std::string_view(values).substr(6, 1));
         },
         R"({"v":"word","w":"wor","j":{"a":[1,"t\tx"]},"k":1})"},
        {"a text larger than any block",
         [&large](vqJsonTreeWriter& w) { w.key("big").text(large.c_str()).key("after").integer(1); },
         R"({"big":")" + large + R"(","after":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJsonTreeWriter writer;
        c.write(writer);
        const std::unique_ptr<vqJson> written = writer.finish();
        ASSERT_NE(written, nullptr);
        vqJson read;
        ASSERT_TRUE(read.parse(c.text.c_str()));
        EXPECT_EQ(described(written.get()), described(&read));
    }
}

TEST(JsonTreeWriter, ADocumentThatTextCouldNotHoldIsRefusedWithoutHarm) {
    struct Case {
        const char* name;
        std::function<void(vqJsonTreeWriter&)> write;
    };
    const Case cases[] = {
        {"a JSON value that does not read",
         [](vqJsonTreeWriter& w) { w.key("a").beginArray().integer(1).key("b").json(R"({"c":[1,)"); }},
        {"a JSON value with text after it", [](vqJsonTreeWriter& w) { w.key("a").json("1 2"); }},
        {"an empty JSON value", [](vqJsonTreeWriter& w) { w.key("a").json(""); }},
        {"nesting deeper than a document may",
         [](vqJsonTreeWriter& w) {
             for (int i = 0; i <= vqJson::kMaxDepth; ++i)
                 w.key("n").beginObject();
         }},
        {"a JSON value nested too deep inside what was written",
         [](vqJsonTreeWriter& w) {
             for (int i = 0; i < vqJson::kMaxDepth - 2; ++i)
                 w.key("n").beginObject();
             w.key("deep").json("[[[[1]]]]");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJsonTreeWriter writer;
        writer.key("first").text("kept until the end");
        c.write(writer);
        writer.key("later").integer(2).end().end();
        EXPECT_EQ(writer.finish(), nullptr);
        EXPECT_EQ(writer.finish(), nullptr) << "a spent writer stays spent";
    }
    // A writer dropped half way gives everything back (the leak check sees to it).
    vqJsonTreeWriter dropped;
    dropped.key("a").beginArray().beginObject().key("b").text("c").key("waiting");
}

TEST(JsonTreeWriter, WrittenNodesOutliveTheirDocumentAndMoveToOtherThreads) {
    std::vector<vqJsonNode*> taken;
    vqJson merged;
    for (int round = 0; round < 20; ++round) {
        vqJsonTreeWriter writer;
        writer.key("name").text("a written text").key("list").beginArray().integer(round).end();
        writer.key("child").json(R"({"a":"read text"})");
        std::unique_ptr<vqJson> document = writer.finish();
        ASSERT_NE(document, nullptr);
        taken.push_back(document->getNodeAt(0));
        ASSERT_TRUE(document->removeAt(0, false));
        merged.moveNodesFrom(nullptr, document.get());
    }
    std::vector<int> list;
    merged.getIntVector("list", &list);
    EXPECT_EQ(list, std::vector<int>{19}) << "moved members replace those of their key";
    std::thread dropper([nodes = std::move(taken)] {
        for (vqJsonNode* node : nodes) {
            EXPECT_STREQ(node->text, "a written text");
            delete node;
        }
    });
    dropper.join();
    std::string text;
    ASSERT_TRUE(merged.getObject("child", false)->toString(&text));
    EXPECT_EQ(text, R"({"a":"read text"})");
    merged.setString("name", "set later");
    EXPECT_STREQ(merged.getString("name", ""), "set later");
}

TEST(JsonTreeWriter, WritersAndParsesInterleavedOnOneThreadKeepToTheirOwnDocuments) {
    vqJsonTreeWriter outer;
    outer.key("list").beginArray().integer(1).beginObject().key("a").text("outer");
    vqJson read;
    ASSERT_TRUE(read.parse(R"({"x":[1,{"y":"read"}],"z":2})"));
    vqJsonTreeWriter inner;
    inner.key("b").beginArray().text("inner");
    vqJson refused;
    EXPECT_FALSE(refused.parse(R"({"x":[1,{"y":)"));
    outer.key("c").integer(3).end().integer(4);
    const std::unique_ptr<vqJson> innerDocument = inner.finish();
    const std::unique_ptr<vqJson> outerDocument = outer.finish();
    ASSERT_NE(innerDocument, nullptr);
    ASSERT_NE(outerDocument, nullptr);
    std::string text;
    ASSERT_TRUE(outerDocument->toString(&text));
    EXPECT_EQ(text, R"({"list":[1,{"a":"outer","c":3},4]})");
    text.clear();
    ASSERT_TRUE(innerDocument->toString(&text));
    EXPECT_EQ(text, R"({"b":["inner"]})");
    text.clear();
    ASSERT_TRUE(read.toString(&text));
    EXPECT_EQ(text, R"({"x":[1,{"y":"read"}],"z":2})");
}

}  // namespace
