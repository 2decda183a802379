/*
 * Checks the text form of the messages exchanged with a page, and the release pool that frees such
 * objects. FromText reads a text and leaves type 0 when it cannot accept it; ToText writes the
 * messages made by the New functions. Tests that make messages this way drain the pool before they
 * end. The pool tests count destructions to pin down what happens to objects that join the pool or
 * die while a drain is running.
 */
#include "base/vqJson.h"
#include "browser/vqCallJsJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Absent params and params that write as nothing both give an empty string, so the caller has to
// check the pointer separately.
std::string paramsText(const vqCallJsJson& message) {
    std::string text;
    if (message.params)
        message.params->toString(&text);
    return text;
}

// What a page's text reads as: type, callback, module, method and params.
TEST(BridgeMessageText, ReadsPageTexts) {
    struct Case {
        const char* text;
        int type;
        const char* callback;
        const char* module;
        const char* method;
        const char* params;  // null: no params
    } cases[] = {
        {R"({"type":1,"callback":"7","module":"theAppObject","method":"f","params":{"a":1}})", 1, "7",
         "theAppObject", "f", R"({"a":1})"},
        {R"({"type":1,"module":"m","method":"f","params":"{\"a\":1}"})", 1, "", "m", "f", R"({"a":1})"},
        {R"({"type":1,"module":"m","method":"f","params":"not json"})", 1, "", "m", "f", ""},
        {R"({"type":1,"module":"m","method":"f","params":[1,2]})", 1, "", "m", "f", "[1,2]"},
        {R"({"type":1,"module":"m","method":"f","params":5})", 1, "", "m", "f", nullptr},
        {R"({"type":1,"module":"m","method":"f","params":null})", 1, "", "m", "f", nullptr},
        {R"({"type":-5,"module":"m"})", 0, "", "m", "", nullptr},
        {R"({"module":"m"})", 0, "", "m", "", nullptr},
        {R"({"type":3,"method":"close"})", 3, "", "", "close", nullptr},
        {R"({"type":2,"callback":12})", 2, "", "", "", nullptr},
        {"not json", 0, "", "", "", nullptr},
        {R"({"type":1,"module":"m")", 0, "", "", "", nullptr},
        {"", 0, "", "", "", nullptr},
    };
    // Some rows differ only slightly. A string that is not JSON still gives a params object, with
    // empty text, while a number or null gives none. A negative type becomes 0 but the module is
    // kept, whereas a text cut off before its last brace loses its module too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vqCallJsJson message;
        message.FromText(c.text);
        EXPECT_EQ(message.type, c.type);
        EXPECT_EQ(message.callback, c.callback);
        EXPECT_EQ(message.module, c.module);
        EXPECT_EQ(message.method, c.method);
        EXPECT_EQ(message.params != nullptr, c.params != nullptr);
        if (c.params) {
            EXPECT_EQ(paramsText(message), c.params);
        }
    }
}

// An empty params object is left out just like a null one. In NewCall the id 1 becomes
// "callback":"1", while 0 writes no callback at all.
TEST(BridgeMessageText, WritesOnlyTheFieldsThatAreSet) {
    vqJson code;
    code.setInt("code", 0);
    vqJson empty;
    std::string text;
    EXPECT_EQ(vqCallJsJson::NewResult("12", &code)->ToText(&text), R"({"type":2,"callback":"12","params":{"code":0}})");
    EXPECT_EQ(vqCallJsJson::NewEvent("foreground", nullptr)->ToText(&text), R"({"type":3,"method":"foreground"})");
    EXPECT_EQ(vqCallJsJson::NewEvent("foreground", &empty)->ToText(&text), R"({"type":3,"method":"foreground"})");
    EXPECT_EQ(vqCallJsJson::NewCall("m", "f", &code, 1)->ToText(&text),
              R"({"type":1,"callback":"1","module":"m","method":"f","params":{"code":0}})");
    EXPECT_EQ(vqCallJsJson::NewCall("m", "f", nullptr, 0)->ToText(&text), R"({"type":1,"module":"m","method":"f"})");
    // Drains while code and empty, from which the messages were made, are still alive.
    vqDrainReleasePool();
}

// Quotes, backslashes, line separators and CJK text come back as the page sent them.
TEST(BridgeMessageText, KeepsTextThroughARoundTrip) {
    // U+2028 is the delicate character: JSON allows it unescaped in a string, but older JavaScript
    // takes it for the end of a line.
    const std::string value = "say \"hi\" \\ back\u2028line 课堂";
    vqJson params;
    params.setStdString("text", value);
    std::string text;
    vqCallJsJson::NewResult("3", &params)->ToText(&text);
    vqCallJsJson read;
    read.FromText(text.c_str());
    ASSERT_NE(read.params, nullptr);
    EXPECT_EQ(read.params->getString("text", ""), value);
    vqDrainReleasePool();
}

TEST(BridgeMessageText, DropsTextsWithTooManyValues) {
    std::string text = R"({"type":1,"module":"m","method":"f","params":{"a":[)";
    // kMaxValues zeros here and one more below put the array alone over the limit, however the
    // surrounding fields are counted.
    for (size_t i = 0; i < vqCallJsJson::kMaxValues; ++i)
        text += "0,";
    text += "0]}}";
    vqCallJsJson message;
    message.FromText(text.c_str());
    EXPECT_EQ(message.type, 0);
    EXPECT_EQ(message.params, nullptr);

    // 100000 brackets that are never closed. A parser that recursed for each could exhaust the
    // stack, so it matters that FromText returns at all.
    std::string deep(100000, '[');
    vqCallJsJson nested;
    nested.FromText(deep.c_str());
    EXPECT_EQ(nested.type, 0);
}

// Counts its destruction and can, from its destructor, put one object into the pool or release
// another, which changes the pool's objects in the middle of a drain.
class Counted : public vqBaseObject {
public:
    explicit Counted(int* destroyed) : m_destroyed(destroyed) {}
    ~Counted() override {
        ++*m_destroyed;
        if (m_pLater)
            m_pLater->autorelease();
        if (m_pOwned)
            m_pOwned->release();
    }
    int* m_destroyed;
    vqBaseObject* m_pLater = nullptr;
    vqBaseObject* m_pOwned = nullptr;  // released with this object
};

// An object autoreleased while the pool drains is released by the next drain, not forgotten.
TEST(BridgeReleasePool, ReleasesObjectsAddedDuringADrainAtTheNext) {
    int destroyed = 0;
    auto* later = new Counted(&destroyed);
    auto* first = new Counted(&destroyed);
    // The first drain destroys first, whose destructor only then autoreleases later. It has to
    // wait for the second drain, so the count goes from 1 to 2.
    first->m_pLater = later;
    first->autorelease();
    first->autorelease();
    vqDrainReleasePool();
    EXPECT_EQ(destroyed, 1);
    vqDrainReleasePool();
    EXPECT_EQ(destroyed, 2);
}

// An object that goes while the pool drains, released by another one of the pool, is not released again.
TEST(BridgeReleasePool, AnObjectGoneDuringTheDrainIsNotReleasedTwice) {
    int destroyed = 0;
    auto* owner = new Counted(&destroyed);
    auto* owned = new Counted(&destroyed);
    owned->retain();
    owner->m_pOwned = owned;
    owner->autorelease();
    owned->autorelease();
    // Gives up the creating reference and leaves the retained one, which the destructor of owner
    // releases. The drain thus destroys owned through owner, and the pool has to pass over its own
    // entry for owned.
    owned->release();
    vqDrainReleasePool();
    EXPECT_EQ(destroyed, 2);
    // Must find neither object any more.
    vqDrainReleasePool();
}

}  // namespace
