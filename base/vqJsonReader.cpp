#include "base/vqJsonReader.h"

#include "base/vqJson.h"
#include "base/vqJsonArena.h"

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

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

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
// When the list comes with folded-key hashes (one per member), a member is compared only on equal hash.
class vqJsonReader::MemberSink {
public:
    MemberSink(vqJsonNodeList* members, std::vector<uint32_t>* hashes, size_t start)
        : members_(members), hashes_(hashes), start_(start) {}

    void add(vqJsonNode* node, uint32_t hash) {
        // One bit per hash seen so far: most keys are new, and those need no search at all.
        const uint64_t bit = uint64_t{1} << (hash & 63);
        if (node->kind != vqJsonNode::kArray && (hashes_ == nullptr || (seen_ & bit) != 0)) {
            if (vqJsonNode* earlier = find(node->key, hash)) {
                earlier->takeValueFrom(node);
                delete node;
                return;
            }
        }
        seen_ |= bit;
        members_->push_back(node);
        if (hashes_ != nullptr) {
            hashes_->push_back(hash);
        }
        remember(members_->size() - 1);
    }

private:
    vqJsonNode* find(const char* key, uint32_t hash) {
        if (index_ == nullptr) {
            if (members_->size() - start_ <= kScanLimit) {
                for (size_t i = start_; i < members_->size(); ++i) {
                    if ((hashes_ == nullptr || (*hashes_)[i] == hash) && (*members_)[i]->matchesKey(key)) {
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

    vqJsonNodeList* members_;
    std::vector<uint32_t>* hashes_;
    size_t start_;
    std::unique_ptr<std::unordered_map<std::string, size_t>> index_;
    uint64_t seen_ = 0;
};

// Builds the tree from the parser's events. The entries of every open object or array wait on one
// scratch stack and move into their container, sized once, when it closes; the root object's members
// join the target only when the whole text has been accepted. A member's node is made when its key is
// read and filled when its value is.
class vqJsonReader::TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
public:
    explicit TreeBuilder(size_t textLength) : arena_(vqJsonArena::create(textLength)) {}

    ~TreeBuilder() {
        for (const Frame& frame : stack_) {
            delete frame.member;
        }
        for (vqJsonNode* node : scratch_) {
            delete node;
        }
        delete rootArray_;
        arena_->finishReading();
        arena_->release();
    }

    bool Null() {
        if (top().array != nullptr) {
            push(vqJsonNode::createIn(arena_), 0);
        } else {
            delete takeMember();  // a null member is left out
        }
        return true;
    }

    bool Bool(bool value) {
        vqJsonNode* node = nextNode();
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
        vqJsonNode* node = nextNode();
        node->setDouble(value, 0);
        place(node);
        return true;
    }

    // Texts and keys come decoded in place in the arena's copy of the document, which is ours to change.
    bool String(const char* text, rapidjson::SizeType length, bool) {
        vqJsonNode* node = nextNode();
        node->adoptString(arena_, const_cast<char*>(text), length);
        place(node);
        return true;
    }

    bool Key(const char* text, rapidjson::SizeType length, bool) {
        Frame& frame = top();
        frame.member = vqJsonNode::createIn(arena_);
        frame.member->adoptKey(arena_, const_cast<char*>(text), length);
        frame.memberHash = foldedHash(text, length);
        return true;
    }

    bool StartObject() {
        if (stack_.size() >= vqJson::kMaxDepth) {
            return false;
        }
        vqJson* child = nullptr;
        if (!stack_.empty()) {
            child = vqJson::createIn(arena_);
            vqJsonNode* node = nextNode();
            node->setObject(child, true);
            place(node);
        }
        pushFrame(child, nullptr);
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
        vqJsonNode* node = nextNode();
        node->appendNode(nullptr);
        if (stack_.empty()) {
            rootArray_ = node;
        } else {
            place(node);
        }
        pushFrame(nullptr, node);
        return true;
    }

    bool EndArray(rapidjson::SizeType) {
        moveEntries(top().start, top().array->getArray());
        stack_.pop_back();
        return true;
    }

    // A copy of the document in the arena, for the parser to decode texts into; null when out of memory.
    char* copyOfText(const char* text, size_t length) {
        char* copy = static_cast<char*>(arena_->allocate(length + 1));
        if (copy != nullptr) {
            std::memcpy(copy, text, length + 1);
        }
        return copy;
    }

    // Hands the accepted members to target, keeping the reading rules against its own members.
    void commit(vqJson* target) {
        if (rootArray_ != nullptr) {
            target->putNode(rootArray_);
            rootArray_ = nullptr;
            return;
        }
        MemberSink sink(&target->members_, nullptr, 0);
        for (vqJsonNode* node : scratch_) {
            sink.add(node, 0);
        }
        scratch_.clear();
        hashes_.clear();
    }

private:
    struct Frame {
        vqJson* object;      // the object being filled; null for the root object
        vqJsonNode* array;   // the array being filled
        vqJsonNode* member;  // the member whose key was read last, waiting for its value
        uint32_t memberHash;
        MemberSink sink;
        size_t start;  // first scratch entry of this container
    };

    // FNV-1a over the ASCII-folded key, so that keys equal ignoring case hash alike.
    static uint32_t foldedHash(const char* text, size_t length) {
        uint32_t hash = 2166136261u;
        for (size_t i = 0; i < length && text[i] != '\0'; ++i) {
            const char c = text[i];
            hash =
                (hash ^ static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c)) * 16777619u;
        }
        return hash;
    }

    Frame& top() { return stack_.back(); }

    void pushFrame(vqJson* object, vqJsonNode* array) {
        stack_.push_back(Frame{object, array, nullptr, 0, MemberSink(&scratch_, &hashes_, scratch_.size()),
                               scratch_.size()});
    }

    void push(vqJsonNode* node, uint32_t hash) {
        scratch_.push_back(node);
        hashes_.push_back(hash);
    }

    template <typename List>
    void moveEntries(size_t start, List* into) {
        into->assign(scratch_.begin() + static_cast<std::ptrdiff_t>(start), scratch_.end());
        scratch_.resize(start);
        hashes_.resize(start);
    }

    vqJsonNode* takeMember() {
        vqJsonNode* member = top().member;
        top().member = nullptr;
        return member;
    }

    // The node for the next value: the waiting member inside an object, a new key-less node otherwise.
    vqJsonNode* nextNode() {
        vqJsonNode* member = stack_.empty() ? nullptr : takeMember();
        return member != nullptr ? member : vqJsonNode::createIn(arena_);
    }

    // Integers inside objects are all 64-bit; inside arrays those that fit 32 bits are kept as int.
    bool integer(int64_t value, bool fits32) {
        vqJsonNode* node = nextNode();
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
            push(node, frame.memberHash);  // array elements, and root members, which are merged on commit
        } else {
            frame.sink.add(node, frame.memberHash);
        }
    }

    vqJsonArena* arena_;
    std::vector<Frame> stack_;
    vqJsonNodeList scratch_;
    std::vector<uint32_t> hashes_;  // folded-key hash of each scratch entry
    vqJsonNode* rootArray_ = nullptr;
};

bool vqJsonReader::read(const char* text, vqJson* target) {
    const char* document = startOfDocument(text);
    if (document == nullptr || target == nullptr) {
        return false;
    }
    const size_t length = std::strlen(document);
    TreeBuilder builder(length);
    char* copy = builder.copyOfText(document, length);
    if (copy == nullptr) {
        return false;
    }
    rapidjson::Reader reader;
    rapidjson::InsituStringStream stream(copy);
    // Texts are decoded in place, so nodes keep them where they lie. The builder refuses nesting beyond
    // kMaxDepth, which bounds the parser's recursion. (The library's full-precision number path is not
    // used: it misbehaves on zeros such as 0.0e-30.)
    if (reader.Parse<rapidjson::kParseInsituFlag>(stream, builder).IsError()) {
        return false;
    }
    builder.commit(target);
    return true;
}
