#pragma once

// Inside base only: the tree building that vqJsonReader and vqJsonTreeWriter share. Defined here, in the
// header, so that the parser's calls into it are inlined in the reader.

#include "base/vqJson.h"
#include "base/vqJsonArena.h"
#include "base/vqJsonMemberIndex.h"
#include "base/vqJsonNode.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

// Builds a tree from the events of a JSON parser (which also names the calls), into one arena, with the rules
// of reading. The entries of every open object or array wait on one scratch stack and move into their
// container, sized once, when it closes; the root object's members join the target only on commit. A
// member's node is made when its key is read and filled when its value is.
class vqJsonTreeBuilder {
public:
    explicit vqJsonTreeBuilder(size_t textLength)
        : arena_(vqJsonArena::create(textLength)),
          lists_(takeLists()),
          stack_(lists_->stack),
          scratch_(lists_->scratch),
          hashes_(lists_->hashes) {}

    ~vqJsonTreeBuilder() {
        for (const Frame& frame : stack_) {
            delete frame.member;
        }
        for (vqJsonNode* node : scratch_) {
            delete node;
        }
        delete rootArray_;
        arena_->finishReading();
        arena_->release();
        giveBack(std::move(lists_));
    }

    vqJsonTreeBuilder(const vqJsonTreeBuilder&) = delete;
    vqJsonTreeBuilder& operator=(const vqJsonTreeBuilder&) = delete;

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
    // An integer as its text would read: those that fit 32 bits as Int, the others as Int64.
    bool Integer(int64_t value) {
        return value >= INT32_MIN && value <= INT32_MAX ? Int(static_cast<int>(value)) : Int64(value);
    }

    bool Double(double value) {
        vqJsonNode* node = nextNode();
        node->setDouble(value, 0);
        place(node);
        return true;
    }

    // Numbers are never asked for as texts.
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }

    // A text the parser decoded in place lies in the arena's copy of the document, which is ours to change;
    // any other (copy set) is copied into the arena first.
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        char* inArena = copy ? copyIntoArena(text, length) : const_cast<char*>(text);
        vqJsonNode* node = nextNode();
        if (inArena != nullptr) {
            node->adoptString(
                arena_, inArena, length,
                readWithoutEscapes(inArena, length) ? vqJsonNode::Blanks::None : vqJsonNode::Blanks::Unknown);
        } else {
            node->setString(text, length);
        }
        place(node);
        return true;
    }

    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        char* inArena = copy ? copyIntoArena(text, length) : const_cast<char*>(text);
        Frame& frame = top();
        delete frame.member;
        frame.member = vqJsonNode::createIn(arena_);
        if (inArena != nullptr) {
            frame.member->adoptKey(arena_, inArena, length);
        } else {
            frame.member->storeKey(text, length);
        }
        frame.memberHash = vqJsonMemberIndex::hashOf(text, length);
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
        Frame& frame = top();
        delete frame.member;  // a key whose value never came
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
        node->makeArrayIn(arena_);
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

    // How many objects and arrays are open.
    size_t depth() const { return stack_.size(); }
    // Whether the innermost open container is an array (whose values take no key).
    bool inArray() const { return !stack_.empty() && stack_.back().array != nullptr; }

    // A copy of the document in the arena, for the parser to decode texts into; null when out of memory.
    // The document itself must stay unchanged until its copy is read.
    char* copyOfText(const char* text, size_t length) {
        char* copy = copyIntoArena(text, length);
        if (copy != nullptr) {
            source_ = text;
            copy_ = copy;
            copyLength_ = length;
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
        const size_t needed = target->members_.size() + scratch_.size();
        if (target->members_.capacity() < needed) {
            target->members_.reserve(std::max(needed, target->members_.size() * 2));
        }
        // Into an empty object the hashes of the members added so far are known, so repeated keys are
        // compared only on equal hashes; members already there are hashed when a key meets them.
        std::vector<uint32_t>* known = nullptr;
        if (target->members_.empty()) {
            known = &lists_->commitHashes;
            known->clear();
        }
        MemberSink sink(&target->members_, known, 0);
        for (size_t i = 0; i < scratch_.size(); ++i) {
            sink.add(scratch_[i], hashes_[i]);
        }
        scratch_.clear();
        hashes_.clear();
        target->membersMoved();
    }

private:
    // Adds members to an object's list, from `start` on, with the rules of reading: a repeated key (ignoring
    // case) overwrites the first member's value in place, except that array members are always appended.
    // When the list comes with folded-key hashes (one per member), a scan compares a member only on equal
    // hash.
    class MemberSink {
    public:
        MemberSink(vqJsonNodeList* members, std::vector<uint32_t>* hashes, size_t start)
            : members_(members),
              hashes_(hashes),
              start_(start),
              seen_(members->size() > start ? ~uint64_t{0} : 0) {}

        void add(vqJsonNode* node, uint32_t hash) {
            // One bit per hash seen so far: most keys are new, and those need no search at all.
            const uint64_t bit = uint64_t{1} << (hash & 63);
            if (node->kind != vqJsonNode::kArray && (seen_ & bit) != 0) {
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
            if (index_ != nullptr) {
                index_->add(first(), count() - 1, hash);
            }
        }

    private:
        const vqJsonNode* const* first() const { return members_->data() + start_; }
        size_t count() const { return members_->size() - start_; }
        uint32_t hashAt(size_t i) const {
            return hashes_ != nullptr ? (*hashes_)[start_ + i] : vqJsonMemberIndex::hashOf(first()[i]->key);
        }

        vqJsonNode* find(const char* key, uint32_t hash) {
            if (index_ == nullptr) {
                if (count() <= vqJsonMemberIndex::kScanLimit) {
                    for (size_t i = 0; i < count(); ++i) {
                        if ((hashes_ == nullptr || hashAt(i) == hash) && first()[i]->matchesKey(key)) {
                            return (*members_)[start_ + i];
                        }
                    }
                    return nullptr;
                }
                index_ = std::make_unique<vqJsonMemberIndex>(count());
                for (size_t i = 0; i < count(); ++i) {
                    index_->add(first(), i, hashAt(i));
                }
            }
            const long found = index_->find(first(), key, hash);
            return found == vqJsonMemberIndex::kMissing ? nullptr
                                                        : (*members_)[start_ + static_cast<size_t>(found)];
        }

        vqJsonNodeList* members_;
        std::vector<uint32_t>* hashes_;
        size_t start_;
        std::unique_ptr<vqJsonMemberIndex> index_;
        uint64_t seen_;
    };

    struct Frame {
        vqJson* object;      // the object being filled; null for the root object
        vqJsonNode* array;   // the array being filled
        vqJsonNode* member;  // the member whose key was read last, waiting for its value
        uint32_t memberHash;
        MemberSink sink;
        size_t start;  // first scratch entry of this container
    };

    Frame& top() { return stack_.back(); }

    // Whether text, decoded in place in the copy of the document, stood there without an escape. The
    // decoded text is then as long as its raw form, so the document has the closing quote right after it;
    // with an escape it is shorter, and a quote at that place is an escaped one, after a backslash.
    bool readWithoutEscapes(const char* text, size_t length) const {
        if (text < copy_ || text >= copy_ + copyLength_) {
            return false;
        }
        const char* end = source_ + (text - copy_) + length;
        return *end == '"' && (length == 0 || end[-1] != '\\');
    }

    char* copyIntoArena(const char* text, size_t length) {
        char* copy = static_cast<char*>(arena_->allocate(length + 1));
        if (copy != nullptr) {
            std::memcpy(copy, text, length);
            copy[length] = '\0';
        }
        return copy;
    }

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

    // The builder's working lists. Most texts are small, so a thread keeps one set between builders instead
    // of growing new lists for every text; a builder made while another works takes a set of its own.
    struct Lists {
        std::vector<Frame> stack;
        vqJsonNodeList scratch;
        std::vector<uint32_t> hashes;  // folded-key hash of each scratch entry
        std::vector<uint32_t> commitHashes;
    };
    // Lists that grew beyond this many entries go back to the heap rather than stay with the thread.
    static constexpr size_t kKeptEntries = 4096;
    static inline thread_local std::unique_ptr<Lists> spareLists_;

    static std::unique_ptr<Lists> takeLists() {
        return spareLists_ != nullptr ? std::move(spareLists_) : std::make_unique<Lists>();
    }
    static void giveBack(std::unique_ptr<Lists> lists) {
        if (spareLists_ != nullptr || lists->scratch.capacity() > kKeptEntries ||
            lists->stack.capacity() > kKeptEntries || lists->commitHashes.capacity() > kKeptEntries) {
            return;
        }
        lists->stack.clear();
        lists->scratch.clear();
        lists->hashes.clear();
        spareLists_ = std::move(lists);
    }

    vqJsonArena* arena_;
    std::unique_ptr<Lists> lists_;
    std::vector<Frame>& stack_;
    vqJsonNodeList& scratch_;
    std::vector<uint32_t>& hashes_;
    vqJsonNode* rootArray_ = nullptr;
    // The document read last and its copy in the arena.
    const char* source_ = nullptr;
    const char* copy_ = nullptr;
    size_t copyLength_ = 0;
};
