#pragma once

#include "base/vqArray.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

class vqJson;
class vqJsonArena;

// One member of a vqJson object or one element of an array. Callers read kind, key, value, text and
// elements directly.
class vqJsonNode {
public:
    enum Kind : uint8_t {
        kNull = 0,
        kInt = 1,
        kBool = 2,
        kFloat = 3,
        kString = 4,
        kObject = 5,
        kArray = 6,
        kInt64 = 7,
        kDouble = 8,
    };

    union Value {
        int64_t i64;
        double d;
        bool b;
        vqJson* object;
    };

    vqJsonNode()
        : key(nullptr), value{}, text(nullptr), elements(nullptr), kind(kNull), owned(0), precision(0) {}
    // Most nodes read from text hold nothing of their own; those end without a call.
    ~vqJsonNode() {
        if (kind == kObject || elements != nullptr || (key != nullptr && !keyInArena_) ||
            (text != nullptr && !textInArena_)) {
            releaseAll();
        }
    }
    // Nodes read from text live in their text's arena (see vqJsonArena); delete works for both kinds.
    // new and the destroying delete are a pair, as for vqJson.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);
    static void operator delete(vqJsonNode* node, std::destroying_delete_t);
    vqJsonNode(const vqJsonNode&) = delete;
    vqJsonNode& operator=(const vqJsonNode&) = delete;

    // Whether this member answers to key: equal ignoring ASCII case, and a null or empty key matches a
    // member without a key.
    bool matchesKey(const char* key) const;
    // Renaming a node that may already sit in an object tells every object's look-up index to re-read
    // its keys.
    void setKey(const char* key);
    void setKey(const char* key, size_t length);
    // Counts renames through setKey, on every thread.
    static uint64_t keyChanges() { return keyChanges_.load(std::memory_order_relaxed); }
    void setInt(int value);
    void setInt64(int64_t value);
    void setBool(bool value);
    // Kind float, keeping the node's precision.
    void setFloat(float value);
    void setDouble(double value, signed char precision);
    // Copies the text up to its first NUL; tabs and 0x1C bytes become spaces. Null stores "".
    void setString(const char* text);
    void setString(const char* text, size_t length);
    // An owned child is deleted with the node; a null child stores a new empty owned object.
    void setObject(vqJson* child, bool owned);
    // Turns the node into an array (clearing another kind first) and appends item, whose ownership
    // passes; a null item leaves an empty array.
    void appendNode(vqJsonNode* item);
    void insertNode(int index, vqJsonNode* item);
    bool removeItem(int index);
    // The element list, created empty on first use, whatever the kind.
    std::vector<vqJsonNode*>* getArray();
    vqJson* getObject() const;
    // Numbers of any numeric kind, converted; 0 for the other kinds.
    float getFloat() const;
    int64_t getNumberAsInt64() const;
    double getNumberAsDouble() const;
    bool getIntVector(std::vector<int>* out) const;
    bool getIntArray(vqArray* out) const;
    // The value as JSON text; empty for a node written as nothing (null, empty object, no text).
    std::string toString() const;
    // Appends the value text; false (and nothing appended) when the node writes nothing.
    bool appendText(std::string* out) const;
    void clearValue() {
        if (kind == kObject || elements != nullptr) {
            releaseValue();
        }
    }
    // Appends text as a JSON string literal.
    static void appendQuotedText(std::string* out, const char* text);
    // Moves the value of other into this node (keeping this node's key); other is left null.
    void takeValueFrom(vqJsonNode* other);

    const char* key;
    Value value;
    char* text;
    std::vector<vqJsonNode*>* elements;
    uint8_t kind;
    uint8_t owned;
    signed char precision;

private:
    friend class vqJson;
    friend class vqJsonTreeBuilder;
    friend class vqJsonArena;

    // setKey for a node that no object holds yet.
    void storeKey(const char* key, size_t length);
    // A node whose key, and string value when text is not null, lie in the node's own piece of memory: carved
    // from arena when it has room, else one heap block instead of one each for the node, its key and its
    // text.
    static vqJsonNode* createKeyed(vqJsonArena* arena, const char* key, size_t keyLength, const char* text,
                                   size_t textLength);
    // A node carved from arena (a heap node when the arena has no room).
    static vqJsonNode* createIn(vqJsonArena* arena);
    // setKey and setString for a NUL-terminated text that already lies in arena: a node of that arena
    // keeps it where it is (turning tabs and 0x1C bytes into spaces there), a heap node takes a copy.
    void adoptKey(vqJsonArena* arena, char* key, size_t length);
    // Texts read without an escape cannot hold a tab or a 0x1C byte: the parser refuses raw control bytes.
    enum class Blanks : uint8_t { None, Unknown };
    void adoptString(vqJsonArena* arena, char* text, size_t length, Blanks blanks);
    static void blankTabs(char* target, const char* source, size_t length);
    void releaseValue();
    void releaseAll();
    void freeKey() {
        if (!keyInArena_) {
            std::free(const_cast<char*>(key));
        }
        key = nullptr;
        keyInArena_ = false;
        keyLength_ = 0;
    }
    static uint16_t clampedLength(size_t length) {
        return length < kLongKey ? static_cast<uint16_t>(length) : kLongKey;
    }
    void freeText() {
        if (!textInArena_) {
            std::free(text);
        }
        text = nullptr;
        textInArena_ = false;
    }
    void makeArray();
    // makeArray for a node being read: the list itself is carved from arena when the node lies there.
    void makeArrayIn(vqJsonArena* arena);
    void freeElements();

    static inline std::atomic<uint64_t> keyChanges_{0};

    // Kept next to the public fields above so that a node stays small. A key or text "in arena" is not the
    // node's to free: it lies in the node's arena or in the node's own piece of memory.
    bool keyInArena_ = false;
    bool textInArena_ = false;
    bool elementsInArena_ = false;
    // The key's length, or kLongKey for any longer: objects pass over members of another length without
    // comparing their keys. Keys change only through the calls above.
    uint16_t keyLength_ = 0;
    static constexpr uint16_t kLongKey = UINT16_MAX;
    vqJsonArena* arena_ = nullptr;
};
