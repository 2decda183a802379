/*
 * Parses JSON through RapidJSON's event reader and assembles the values itself. TreeHandler keeps
 * a stack of open objects and arrays; a finished value goes into the innermost one, or becomes the
 * root when none is open. read() swaps that root into the document only after the whole text has
 * parsed.
 */
#include "engine/core/ui/LayoutJsonReader.h"

#include <rapidjson/reader.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d::ui {

namespace {

using rapidjson::SizeType;
using rapidjson::Value;

// Builds the tree from the parser's events on a stack of its own; refusing a level beyond the limit also
// bounds the parser's recursion.
class TreeHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeHandler> {
public:
    TreeHandler(rapidjson::Document::AllocatorType* allocator, size_t maxDepth)
        : allocator_(*allocator), maxDepth_(maxDepth) {}

    bool Null() { return add(Value()); }
    bool Bool(bool b) { return add(Value(b)); }
    bool Int(int i) { return add(Value(i)); }
    bool Uint(unsigned u) { return add(Value(u)); }
    bool Int64(int64_t i) { return add(Value(i)); }
    bool Uint64(uint64_t u) { return add(Value(u)); }
    bool Double(double d) { return add(Value(d)); }
    // The text is copied into the document's allocator, because the buffer it points into is gone
    // once read() returns.
    bool String(const char* text, SizeType length, bool) { return add(Value(text, length, allocator_)); }
    bool Key(const char* text, SizeType length, bool) {
        // The key waits in its own level until the value is complete, so keys of nested objects
        // cannot overwrite it.
        open_.back().key.SetString(text, length, allocator_);
        return true;
    }
    bool StartObject() { return push(rapidjson::kObjectType); }
    bool EndObject(SizeType) { return pop(); }
    bool StartArray() { return push(rapidjson::kArrayType); }
    bool EndArray(SizeType) { return pop(); }

    Value& root() { return root_; }

private:
    struct Level {
        Value value;
        Value key;
    };

    bool add(Value value) {
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (Level& level = open_.back(); level.value.IsObject()) {
            level.value.AddMember(level.key, value, allocator_);
        } else {
            level.value.PushBack(value, allocator_);
        }
        return true;
    }

    bool push(rapidjson::Type type) {
        // Returning false ends the parse with an error. With a limit of 2, {"a": [1]} passes and
        // {"a": [[1]]} is refused.
        if (open_.size() >= maxDepth_)
            return false;
        open_.push_back(Level{Value(type), Value()});
        return true;
    }

    bool pop() {
        // Moved out before pop_back() destroys the level; add() then sees the parent as the
        // innermost one.
        Value done = std::move(open_.back().value);
        open_.pop_back();
        return add(std::move(done));
    }

    rapidjson::Document::AllocatorType& allocator_;
    size_t maxDepth_;
    std::vector<Level> open_;
    Value root_;
};

}  // namespace

bool LayoutJsonReader::read(std::string_view text, int maxDepth, rapidjson::Document* doc) {
    // Parsed in place from a copy of its own: the parser then needs no buffer of its own either.
    std::string copy(text);
    // The in-situ stream needs writable text ending in a zero, which the string copy provides and
    // a string_view does not.
    rapidjson::InsituStringStream stream(copy.data());
    TreeHandler handler(&doc->GetAllocator(), maxDepth > 0 ? static_cast<size_t>(maxDepth) : 0);
    rapidjson::Reader reader;
    if (reader.Parse<rapidjson::kParseInsituFlag>(stream, handler).IsError())
        return false;
    // The values already live in doc's allocator, so swapping is enough and nothing is copied.
    static_cast<Value&>(*doc).Swap(handler.root());
    return true;
}

}  // namespace cocos2d::ui
