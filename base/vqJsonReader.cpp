#include "base/vqJsonReader.h"

#include "base/vqJson.h"

#include <rapidjson/reader.h>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Objects up to this size find duplicate keys by scanning; larger ones through a folded-key index, so a
// huge object still reads in linear time.
constexpr size_t kScanLimit = 16;

std::string foldedKey(const char* key) {
    std::string folded = key ? key : "";
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text after a UTF-8 byte order mark, or null when the text cannot hold a JSON object or array.
const char* startOfDocument(const char* text) {
    if (text == nullptr || *text == '\0') {
        return nullptr;
    }
    if (std::strncmp(text, "\xEF\xBB\xBF", 3) == 0) {
        text += 3;
    }
    const char* first = text;
    while (isJsonSpace(*first)) {
        ++first;
    }
    return (*first == '{' || *first == '[') ? text : nullptr;
}

}  // namespace

// Adds members to an object's list, from `start` on, with the rules of reading: a repeated key (ignoring
// case) overwrites the first member's value in place, except that array members are always appended.
class vqJsonReader::MemberSink {
public:
    MemberSink(std::vector<vqJsonNode*>* members, size_t start) : members_(members), start_(start) {}

    void add(vqJsonNode* node) {
        if (node->kind != vqJsonNode::kArray) {
            if (vqJsonNode* earlier = find(node->key)) {
                earlier->takeValueFrom(node);
                delete node;
                return;
            }
        }
        members_->push_back(node);
        remember(members_->size() - 1);
    }

private:
    vqJsonNode* find(const char* key) {
        if (index_ == nullptr) {
            if (members_->size() - start_ <= kScanLimit) {
                for (size_t i = start_; i < members_->size(); ++i) {
                    if ((*members_)[i]->matchesKey(key)) {
                        return (*members_)[i];
                    }
                }
                return nullptr;
            }
            buildIndex();
        }
        const auto found = index_->find(foldedKey(key));
        return found == index_->end() ? nullptr : (*members_)[found->second];
    }

    void buildIndex() {
        index_ = std::make_unique<std::unordered_map<std::string, size_t>>();
        for (size_t i = start_; i < members_->size(); ++i) {
            index_->emplace(foldedKey((*members_)[i]->key), i);
        }
    }

    void remember(size_t position) {
        if (index_ != nullptr) {
            index_->emplace(foldedKey((*members_)[position]->key), position);
        }
    }

    std::vector<vqJsonNode*>* members_;
    size_t start_;
    std::unique_ptr<std::unordered_map<std::string, size_t>> index_;
};

// Builds the tree from the parser's events. The entries of every open object or array wait on one
// scratch stack and move into their container, sized once, when it closes; the root object's members
// join the target only when the whole text has been accepted.
class vqJsonReader::TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
public:
    ~TreeBuilder() {
        for (vqJsonNode* node : scratch_) {
            delete node;
        }
        delete rootArray_;
    }

    bool Null() {
        if (top().array != nullptr) {
            scratch_.push_back(new vqJsonNode());
        }
        return true;
    }

    bool Bool(bool value) {
        vqJsonNode* node = newNode();
        node->setBool(value);
        place(node);
        return true;
    }

    bool Int(int value) { return integer(value, true); }
    bool Uint(unsigned value) { return integer(value, value <= INT32_MAX); }
    bool Int64(int64_t value) { return integer(value, false); }
    // At 2^63 and above the bits are kept as they are.
    bool Uint64(uint64_t value) { return integer(static_cast<int64_t>(value), false); }

    bool Double(double value) {
        vqJsonNode* node = newNode();
        node->setDouble(value, 0);
        place(node);
        return true;
    }

    bool String(const char* text, rapidjson::SizeType length, bool) {
        vqJsonNode* node = newNode();
        node->setString(text, length);
        place(node);
        return true;
    }

    bool Key(const char* text, rapidjson::SizeType length, bool) {
        top().key.assign(text, length);
        return true;
    }

    bool StartObject() {
        if (stack_.size() >= vqJson::kMaxDepth) {
            return false;
        }
        vqJson* child = nullptr;
        if (!stack_.empty()) {
            child = new vqJson();
            vqJsonNode* node = newNode();
            node->setObject(child, true);
            place(node);
        }
        stack_.push_back(Frame{child, nullptr, {}, MemberSink(&scratch_, scratch_.size()), scratch_.size()});
        return true;
    }

    bool EndObject(rapidjson::SizeType) {
        const Frame& frame = top();
        if (frame.object != nullptr) {
            moveEntries(frame.start, &frame.object->members_);
        }
        stack_.pop_back();
        return true;
    }

    bool StartArray() {
        if (stack_.size() >= vqJson::kMaxDepth) {
            return false;
        }
        vqJsonNode* node = newNode();
        node->appendNode(nullptr);
        if (stack_.empty()) {
            rootArray_ = node;
        } else {
            place(node);
        }
        stack_.push_back(Frame{nullptr, node, {}, MemberSink(&scratch_, scratch_.size()), scratch_.size()});
        return true;
    }

    bool EndArray(rapidjson::SizeType) {
        moveEntries(top().start, top().array->getArray());
        stack_.pop_back();
        return true;
    }

    // Hands the accepted members to target, keeping the reading rules against its own members.
    void commit(vqJson* target) {
        if (rootArray_ != nullptr) {
            target->putNode(rootArray_);
            rootArray_ = nullptr;
            return;
        }
        MemberSink sink(&target->members_, 0);
        for (vqJsonNode* node : scratch_) {
            sink.add(node);
        }
        scratch_.clear();
    }

private:
    struct Frame {
        vqJson* object;     // the object being filled; null for the root object
        vqJsonNode* array;  // the array being filled
        std::string key;
        MemberSink sink;
        size_t start;       // first scratch entry of this container
    };

    Frame& top() { return stack_.back(); }

    void moveEntries(size_t start, std::vector<vqJsonNode*>* into) {
        into->assign(scratch_.begin() + static_cast<std::ptrdiff_t>(start), scratch_.end());
        scratch_.resize(start);
    }

    // A node keyed with the pending key when it goes into an object.
    vqJsonNode* newNode() {
        auto* node = new vqJsonNode();
        if (!stack_.empty() && top().array == nullptr) {
            node->setKey(top().key.data(), top().key.size());
        }
        return node;
    }

    // Integers inside objects are all 64-bit; inside arrays those that fit 32 bits are kept as int.
    bool integer(int64_t value, bool fits32) {
        vqJsonNode* node = newNode();
        if (top().array != nullptr && fits32) {
            node->setInt(static_cast<int>(value));
        } else {
            node->setInt64(value);
        }
        place(node);
        return true;
    }

    void place(vqJsonNode* node) {
        Frame& frame = top();
        if (frame.array != nullptr || frame.object == nullptr) {
            scratch_.push_back(node);  // array elements, and root members, which are merged on commit
        } else {
            frame.sink.add(node);
        }
    }

    std::vector<Frame> stack_;
    std::vector<vqJsonNode*> scratch_;
    vqJsonNode* rootArray_ = nullptr;
};

bool vqJsonReader::read(const char* text, vqJson* target) {
    const char* document = startOfDocument(text);
    if (document == nullptr || target == nullptr) {
        return false;
    }
    TreeBuilder builder;
    rapidjson::Reader reader;
    rapidjson::StringStream stream(document);
    // Iterative parsing keeps deep texts off the call stack. (The library's full-precision number path is
    // not used: it misbehaves on zeros such as 0.0e-30.)
    if (reader.Parse<rapidjson::kParseIterativeFlag>(stream, builder).IsError()) {
        return false;
    }
    builder.commit(target);
    return true;
}
