#pragma once

#include "base/vqArray.h"
#include "base/vqJsonArena.h"
#include "base/vqJsonMemberIndex.h"
#include "base/vqJsonNode.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

using vqJsonNodeList = std::vector<vqJsonNode*, vqJsonArenaAllocator<vqJsonNode*>>;

// A host text and a port, read from a member holding "host[:port]".
struct vqHostPort {
    std::string host;
    int port = 0;
};

// The program's JSON document: an ordered object of members with typed getters that never fail (an
// absent member gives the caller's default; getters never convert between text and numbers), setters
// that create what is missing, and a compact writer. Keys are unique ignoring ASCII case, except that
// array members read from text are appended without a lookup. A large object builds a key index on its
// first look-up (see vqJsonMemberIndex). Not locked: one thread at a time.
class vqJson {
public:
    vqJson();
    ~vqJson();
    // Objects read from text live in their text's arena (see vqJsonArena); delete works for both kinds.
    // new and the destroying delete are a pair, so every delete meets memory of the kind it frees; the
    // plain delete only gives back the memory of a constructor that threw.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);
    static void operator delete(vqJson* json, std::destroying_delete_t);
    vqJson(const vqJson&) = delete;
    vqJson& operator=(const vqJson&) = delete;

    // Index of the first member whose key equals key ignoring case (a null or empty key matches the
    // key-less member); with create a missing member is appended as null.
    int indexOf(const char* key, bool create);
    vqJsonNode* findNode(const char* key, bool create);
    // The node of each of count keys, found in one pass over the members as findNode finds it (null for a
    // key no member answers to): for readers that take many members of one object. More than
    // kMaxFoundTogether keys are looked up one by one.
    void findNodes(const std::string_view* keys, size_t count, vqJsonNode** out);
    static constexpr size_t kMaxFoundTogether = 64;
    // What getInt, getInt64 and getString give for a member's node; def for a null node.
    static int IntOf(const vqJsonNode* node, int def);
    static int64_t Int64Of(const vqJsonNode* node, int64_t def);
    static const char* StringOf(const vqJsonNode* node, const char* def);
    vqJsonNode* getNodeAt(int index) const;
    // Empties the object; without deleteNodes the nodes now belong to the caller.
    void clear(bool deleteNodes);
    // Replaces a member of the node's key (the node moves to the end) and takes ownership.
    bool putNode(vqJsonNode* node);
    bool remove(const char* key, bool deleteNode);
    bool removeAt(int index, bool deleteNode);
    // Moves every member of other into the child object at key (this object for a null key).
    bool moveNodesFrom(const char* key, vqJson* other);
    // A copy made by writing this object out and reading it again. Keep a clone of a small part of a
    // large reply rather than the part itself, which keeps the whole reply's memory (see vqJsonArena).
    vqJson* clone() const;

    int getInt(const char* key, int def);
    int64_t getInt64(const char* key, int64_t def);
    bool getBool(const char* key, bool def);
    float getFloat(const char* key, float def);
    const char* getString(const char* key, const char* def);
    vqJson* getObject(const char* key, bool create);
    vqJson* getObjectPath(const char* key1, const char* key2, bool create);
    std::vector<vqJsonNode*>* getArray(const char* key);
    int getIntArray(const char* key, vqArray* out);
    int getIntVector(const char* key, std::vector<int>* out);
    int getStringVector(const char* key, std::vector<const char*>* out);
    bool getInt64Vector(const char* key, std::vector<int64_t>* out);
    int getChildInt(const char* objKey, const char* key, int def);
    int64_t getChildInt64(const char* objKey, const char* key, int64_t def);
    float getChildFloat(const char* objKey, const char* key, float def);
    const char* getChildString(const char* objKey, const char* key, const char* def);
    bool getHostPort(const char* key, vqHostPort* out, const char* defHost, int defPort);
    bool getChildHostPort(const char* objKey, const char* key, vqHostPort* out, const char* defHost,
                          int defPort);

    bool setInt(const char* key, int value);
    bool setInt64(const char* key, int64_t value);
    bool setBool(const char* key, bool value);
    bool setFloat(const char* key, float value, signed char precision = 0);
    bool setDouble(const char* key, double value, signed char precision = 0);
    // Tabs and 0x1C bytes become spaces; a null text stores "".
    bool setString(const char* key, const char* text);
    bool setStdString(const char* key, const std::string& text);
    bool setObject(const char* key, vqJson* child, bool owned);
    bool setChildInt(const char* objKey, const char* key, int value);
    bool setChildInt64(const char* objKey, const char* key, int64_t value);
    bool setChildBool(const char* objKey, const char* key, bool value);
    bool setChildString(const char* objKey, const char* key, const char* text);
    bool setChildFloat(const char* objKey, const char* key, float value);
    bool setChildIntArray(const char* objKey, const char* key, const vqArray* values);

    bool appendArrayNode(const char* key, vqJsonNode* item);
    bool appendObjectToArray(const char* key, vqJson* child, bool owned);
    bool insertObjectToArray(int index, const char* key, vqJson* child, bool owned);
    bool addIntArray(const char* key, const vqArray* values);
    bool addIntVector(const char* key, const std::vector<int>* values);
    // An empty array under key, replacing what was there.
    bool setEmptyArray(const char* key);
    bool addInt64Vector(const char* key, const std::vector<int64_t>* values);
    bool addStringVector(const char* key, const std::vector<const char*>* values);
    bool removeArrayItem(const char* key, int index);

    // Adds the members of a JSON text whose root is an object or an array. On any error (syntax,
    // trailing text, a root of another kind, nesting deeper than kMaxDepth) nothing changes.
    bool parse(const char* text);
    // Appends the compact text; false (out unchanged) when nothing would be written. An object whose only
    // member that writes anything is a key-less array is written as that array, replacing out.
    bool toString(std::string* out) const;
    // The object's text appended to out; false and nothing appended when it writes nothing.
    bool appendText(std::string* out) const;
    bool loadFromFile(const char* path);
    // Writes through a temporary file that replaces the old one only when complete.
    bool saveToFile(const char* path);
    bool parseXml(const char* xml);
    static vqJson* fromXml(const tinyxml2::XMLElement* element);

    const std::string& getPath() const;

    static constexpr int kMaxDepth = 512;

private:
    static constexpr size_t kFirstMemberRoom = 8;
    friend class vqJsonTreeBuilder;
    friend class vqJsonArena;

    // An object carved from arena (a heap object when the arena has no room).
    static vqJson* createIn(vqJsonArena* arena);
    void setPath(const char* path);
    vqJsonNode* setterNode(const char* key);
    // setString's work: the member of key holds the text up to its first NUL.
    bool setText(const char* key, const char* text, size_t length);
    // Appends a member no object holds yet; its index.
    int appendMember(vqJsonNode* node);
    // The arena the members and elements this object's setters add are carved from, made with the first.
    vqJsonArena* writeArena();
    // An array element for a setter of this object.
    vqJsonNode* newElement();
    vqJson* childForSetter(const char* objKey);
    vqJsonNode* arrayNodeFor(const char* key);
    int lookUp(const char* key);
    // One bit for each of the first count members (count at most kScanLimit) whose key length is length.
    uint32_t membersOfLength(uint8_t length, size_t count) const;
    // Drops what look-ups keep of the members after a change that moves them.
    void membersMoved() {
        index_.reset();
        lengthsKnown_ = 0;
    }
    // A key length as keyLengths_ holds it: kLongKey for any of that length or longer.
    static uint8_t shortLength(size_t length) {
        return length < kLongKey ? static_cast<uint8_t>(length) : kLongKey;
    }

    vqJsonNodeList members_;
    std::unique_ptr<vqJsonMemberIndex> index_;
    uint64_t keyChangesSeen_ = vqJsonNode::keyChanges();  // when index_ and keyLengths_ were last valid
    // The key lengths of the members a scan passes over, beside the list so that members of another length
    // are passed over without reading their nodes; the first lengthsKnown_ are filled in.
    static constexpr uint8_t kLongKey = UINT8_MAX;
    uint8_t keyLengths_[vqJsonMemberIndex::kScanLimit] = {};
    uint8_t lengthsKnown_ = 0;
    // Held apart: only documents loaded from or saved to a file have a path, and objects read from text
    // are many.
    std::unique_ptr<std::string> path_;
    vqJsonArena* arena_ = nullptr;
    vqJsonArena* writeArena_ = nullptr;
};
