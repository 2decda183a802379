/*
 * Holds one JSON value with an optional key, converts it between number kinds and writes it back
 * as JSON text. Keys, texts and element lists lie on the heap or in memory the node must not free
 * itself, and a flag beside each pointer tells the free helpers which. The value setters first run
 * clearValue, which ends child nodes and an owned object but keeps the text buffer and the list
 * for reuse. The adopt calls keep memory of the node's own arena in place and copy for other
 * nodes; takeValueFrom follows the same rule when a value moves.
 */
#include "base/vqJsonNode.h"

#include "base/vqJson.h"
#include "base/vqJsonArena.h"
#include "base/vqText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Large enough for any finite double in "%f" form with up to 127 decimals.
constexpr size_t kNumberBufferSize = 512;
// INT64_MAX has no exact double and would round up to this same value, so the limit itself is
// already out of range and comparisons have to exclude it.
constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63

void appendInteger(std::string* out, int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room and its error code needs no test.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out->append(buffer, result.ptr);
}

// The same digits as printf's "%.*f", without its locale and format parsing.
void appendFixed(std::string* out, double value, int decimals) {
    char buffer[kNumberBufferSize];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc()) {
        out->append(buffer, result.ptr);
    }
}

// The range test comes first because casting a double outside int64_t is undefined; NaN fails it
// too. 3.0 survives the round trip and counts as whole, 2.5 comes back as 2.0 and does not.
bool isWholeInt64(double value) {
    return value > -kInt64Limit && value < kInt64Limit &&
           static_cast<double>(static_cast<int64_t>(value)) == value;
}

// The bytes a text cannot hold as they are, and the NUL at its end: each ends a run copied as it stands.
constexpr std::array<bool, 256> kEndsRun = [] {
    std::array<bool, 256> ends{};
    // Index 0 falls in this range, which lets appendQuotedText scan without a length: the NUL
    // stops its inner loop.
    for (size_t c = 0; c < 0x20; ++c) {
        ends[c] = true;
    }
    ends['"'] = true;
    ends['\\'] = true;
    return ends;
}();

}  // namespace

// Every output must read back as it was: quotes and backslashes are escaped, line feeds written as \n and
// every other control byte as \u00XX.
void vqJsonNode::appendQuotedText(std::string* out, const char* text) {
    out->push_back('"');
    const char* run = text;
    const char* p = text;
    for (;; ++p) {
        while (!kEndsRun[static_cast<unsigned char>(*p)]) {
            ++p;
        }
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\0') {
            break;
        }
        // The plain bytes before c go out in one piece and run moves past c, so only the escape
        // stands for it. For a"b this appends a, then \", and the append after the loop adds b.
        out->append(run, p);
        run = p + 1;
        if (c == '"' || c == '\\') {
            out->push_back('\\');
            out->push_back(static_cast<char>(c));
        } else if (c == '\n') {
            out->append("\\n");
        } else {
            char escaped[6];
            out->append(escaped, static_cast<size_t>(vq_hex_byte(c, escaped, "\\u00", true)));
        }
    }
    out->append(run, p);
    out->push_back('"');
}

namespace {

// Clamps before casting, since a double outside int64_t has no defined cast: 1e300 gives INT64_MAX
// and -1e300 gives INT64_MIN. NaN would pass both comparisons, so it is caught first.
int64_t saturatedInt64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kInt64Limit) {
        return INT64_MAX;
    }
    if (value <= -kInt64Limit) {
        return INT64_MIN;
    }
    return static_cast<int64_t>(value);
}

bool isEmptyKey(const char* key) {
    return key == nullptr || *key == '\0';
}

// Folds the same letters as the hash in vqJsonMemberIndex and leaves bytes of 0x80 and above
// alone. The two must agree: keys that match here but hash differently would be missed by the
// index.
char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isFloating(uint8_t kind) {
    return kind == vqJsonNode::kFloat || kind == vqJsonNode::kDouble;
}

bool isInteger(uint8_t kind) {
    return kind == vqJsonNode::kInt || kind == vqJsonNode::kInt64;
}

}  // namespace

void vqJsonNode::releaseAll() {
    // Has to run before freeElements: it ends the element nodes, while freeElements drops only the
    // list that points to them.
    clearValue();
    freeKey();
    freeText();
    freeElements();
}

void vqJsonNode::freeElements() {
    // A carved list still owns a heap buffer for its pointers, so its destructor must run even
    // though the vector object's own bytes belong to the arena.
    if (elementsInArena_) {
        elements->~vector();
    } else {
        delete elements;
    }
    elements = nullptr;
    elementsInArena_ = false;
}

void* vqJsonNode::operator new(std::size_t size) {
    return vqJsonArena::allocateObject(size);
}

void vqJsonNode::operator delete(void* memory) {
    vqJsonArena::freeObject(memory);
}

// A destroying delete receives the node before its destructor has run, so ending the node and
// giving back its memory are both left to vqJsonArena::destroy.
void vqJsonNode::operator delete(vqJsonNode* node, std::destroying_delete_t) {
    vqJsonArena::destroy(node);
}

vqJsonNode* vqJsonNode::createIn(vqJsonArena* arena) {
    return arena->make<vqJsonNode>();
}

bool vqJsonNode::matchesKey(const char* wanted) const {
    if (isEmptyKey(key) || isEmptyKey(wanted)) {
        return isEmptyKey(key) && isEmptyKey(wanted);
    }
    const char* a = key;
    const char* b = wanted;
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (foldAscii(*a) != foldAscii(*b)) {
            return false;
        }
    }
    // The loop stops at the first NUL of either key, and the keys are equal only when both end
    // there: ab against abc compares NUL with c and fails.
    return *a == *b;
}

void vqJsonNode::setKey(const char* newKey) {
    setKey(newKey, newKey ? std::strlen(newKey) : 0);
}

void vqJsonNode::setKey(const char* newKey, size_t length) {
    // Counts each call, even one that stores the same key again. Relaxed order is enough for the
    // count alone; it does not publish the new key to other threads.
    keyChanges_.fetch_add(1, std::memory_order_relaxed);
    storeKey(newKey, length);
}

// The old key is freed before the copy, so newKey must not point into it. A null newKey, or a
// failed allocation, leaves the node without a key.
void vqJsonNode::storeKey(const char* newKey, size_t length) {
    freeKey();
    if (newKey == nullptr) {
        return;
    }
    char* target = static_cast<char*>(std::malloc(length + 1));
    if (target == nullptr) {
        return;
    }
    std::memcpy(target, newKey, length);
    target[length] = '\0';
    key = target;
    keyLength_ = clampedLength(length);
}

vqJsonNode* vqJsonNode::createKeyed(vqJsonArena* arena, const char* newKey, size_t keyLength,
                                    const char* newText, size_t textLength) {
    const size_t textRoom = newText != nullptr ? textLength + 1 : 0;
    const size_t size = sizeof(vqJsonNode) + keyLength + 1 + textRoom;
    void* carved = arena != nullptr ? arena->allocate(size) : nullptr;
    // Placement new goes around the class's operator new because the block is larger than the
    // node. Key id with text abc needs sizeof(vqJsonNode) + 3 + 4 bytes: the key at tail, the text
    // at tail + 3. Only a carved node records the arena and takes a reference to it.
    auto* node = ::new (carved != nullptr ? carved : vqJsonArena::allocateObject(size)) vqJsonNode();
    if (carved != nullptr) {
        node->arena_ = arena;
        arena->retain();
    }
    char* tail = reinterpret_cast<char*>(node + 1);
    std::memcpy(tail, newKey, keyLength);
    tail[keyLength] = '\0';
    node->key = tail;
    // Set for a heap block too: the key is part of that block and must not be passed to free.
    node->keyInArena_ = true;
    node->keyLength_ = clampedLength(keyLength);
    if (newText != nullptr) {
        char* target = tail + keyLength + 1;
        blankTabs(target, newText, textLength);
        node->text = target;
        node->textInArena_ = true;
        node->kind = kString;
    }
    return node;
}

void vqJsonNode::adoptKey(vqJsonArena* arena, char* newKey, size_t length) {
    // A node outside this arena holds no reference to it, so the key could vanish under the node;
    // it takes a heap copy instead.
    if (arena_ != arena) {
        storeKey(newKey, length);
        return;
    }
    freeKey();
    key = newKey;
    keyInArena_ = true;
    keyLength_ = clampedLength(length);
}

// Leaves kind as it was, so a caller that goes on using the node must set the new one. Nulling the
// object pointer keeps a second call from deleting the child again. The list is emptied whatever
// the kind, because getArray can create one on any node.
void vqJsonNode::releaseValue() {
    if (kind == kObject) {
        if (owned) {
            delete value.object;
        }
        value.object = nullptr;
    }
    if (elements != nullptr) {
        vqJsonArena::destroyAll<vqJsonNode>(*elements);
        elements->clear();
    }
}

void vqJsonNode::setInt(int newValue) {
    clearValue();
    value.i64 = newValue;
    kind = kInt;
}

void vqJsonNode::setInt64(int64_t newValue) {
    clearValue();
    value.i64 = newValue;
    kind = kInt64;
}

void vqJsonNode::setBool(bool newValue) {
    clearValue();
    // Clears all eight bytes first, so nothing of an earlier number stays behind the one-byte
    // bool.
    value.i64 = 0;
    value.b = newValue;
    kind = kBool;
}

void vqJsonNode::setFloat(float newValue) {
    clearValue();
    value.d = newValue;
    kind = kFloat;
}

void vqJsonNode::setDouble(double newValue, signed char newPrecision) {
    clearValue();
    value.d = newValue;
    precision = newPrecision;
    kind = kDouble;
}

void vqJsonNode::setString(const char* newText) {
    setString(newText, newText ? std::strlen(newText) : 0);
}

void vqJsonNode::setString(const char* newText, size_t length) {
    clearValue();
    kind = kString;
    if (newText == nullptr) {
        length = 0;
    } else if (const void* nul = std::memchr(newText, '\0', length)) {
        length = static_cast<size_t>(static_cast<const char*>(nul) - newText);
    }
    // Memory inside an arena or the node's own block cannot go to realloc, so it is only forgotten
    // and realloc starts from null.
    if (textInArena_) {
        text = nullptr;
        textInArena_ = false;
    }
    char* grown = static_cast<char*>(std::realloc(text, length + 1));
    // When realloc fails the old buffer is still valid and becomes the empty string; without one,
    // text stays null and appendText writes nothing.
    if (grown == nullptr) {
        if (text != nullptr) {
            text[0] = '\0';
        }
        return;
    }
    blankTabs(grown, newText, length);
    text = grown;
}

void vqJsonNode::adoptString(vqJsonArena* arena, char* newText, size_t length, Blanks blanks) {
    if (arena_ != arena) {
        setString(newText, length);
        return;
    }
    clearValue();
    kind = kString;
    freeText();
    // With Blanks::None the text is not touched at all, so the caller must already have put the
    // NUL at its end.
    if (blanks != Blanks::None) {
        blankTabs(newText, newText, length);
    }
    text = newText;
    textInArena_ = true;
}

void vqJsonNode::blankTabs(char* target, const char* source, size_t length) {
    if (target != source) {
        std::memcpy(target, source, length);
    }
    target[length] = '\0';
    // Texts rarely hold either byte, and memchr skips long runs without them quickly.
    for (const char blanked : {'\t', '\x1C'}) {
        char* end = target + length;
        // p need not advance after a hit: the byte is a space by then, so the next memchr from the
        // same place moves on.
        for (char* p = target;
             (p = static_cast<char*>(std::memchr(p, blanked, static_cast<size_t>(end - p)))) != nullptr;) {
            *p = ' ';
        }
    }
}

void vqJsonNode::setObject(vqJson* child, bool isOwned) {
    // Deletes a child the node already owns, so passing that same child in again would store a
    // dangling pointer.
    clearValue();
    if (child == nullptr) {
        child = new vqJson();
        isOwned = true;
    }
    value.object = child;
    owned = isOwned ? 1 : 0;
    kind = kObject;
}

void vqJsonNode::makeArray() {
    // A node that is already an array keeps its items. For another kind the list is emptied first,
    // so items put there earlier through getArray are destroyed, not taken over.
    if (kind != kArray) {
        clearValue();
        kind = kArray;
    }
    if (elements == nullptr) {
        elements = new std::vector<vqJsonNode*>();
    }
}

void vqJsonNode::makeArrayIn(vqJsonArena* arena) {
    // Only an untouched node of this arena gets a carved list. When the arena has no room,
    // elements stays null and makeArray puts the list on the heap.
    if (arena_ == arena && kind == kNull && elements == nullptr) {
        if (void* place = arena->allocate(sizeof(std::vector<vqJsonNode*>))) {
            elements = ::new (place) std::vector<vqJsonNode*>();
            elementsInArena_ = true;
        }
    }
    makeArray();
}

void vqJsonNode::appendNode(vqJsonNode* item) {
    makeArray();
    if (item != nullptr) {
        elements->push_back(item);
    }
}

void vqJsonNode::insertNode(int index, vqJsonNode* item) {
    makeArray();
    if (item == nullptr) {
        return;
    }
    // An index outside the list appends: with three items, -1 and 3 both add at the end, while 0
    // puts the item in front.
    if (index < 0 || static_cast<size_t>(index) >= elements->size()) {
        elements->push_back(item);
    } else {
        elements->insert(elements->begin() + index, item);
    }
}

bool vqJsonNode::removeItem(int index) {
    if (kind != kArray || elements == nullptr || index < 0 ||
        static_cast<size_t>(index) >= elements->size()) {
        return false;
    }
    // The item is deleted with its whole subtree, and later items move down one place, so a loop
    // that removes while counting up must stay at the same index.
    delete (*elements)[static_cast<size_t>(index)];
    elements->erase(elements->begin() + index);
    return true;
}

std::vector<vqJsonNode*>* vqJsonNode::getArray() {
    // kind is not changed, so items added to a list made here are written only once the node is an
    // array.
    if (elements == nullptr) {
        elements = new std::vector<vqJsonNode*>();
    }
    return elements;
}

vqJson* vqJsonNode::getObject() const {
    return kind == kObject ? value.object : nullptr;
}

int64_t vqJsonNode::getNumberAsInt64() const {
    if (isInteger(kind)) {
        return value.i64;
    }
    if (isFloating(kind)) {
        return saturatedInt64(value.d);
    }
    return kind == kBool ? (value.b ? 1 : 0) : 0;
}

double vqJsonNode::getNumberAsDouble() const {
    if (isInteger(kind)) {
        return static_cast<double>(value.i64);
    }
    if (isFloating(kind)) {
        return value.d;
    }
    return kind == kBool ? (value.b ? 1.0 : 0.0) : 0.0;
}

float vqJsonNode::getFloat() const {
    return static_cast<float>(getNumberAsDouble());
}

bool vqJsonNode::getIntVector(std::vector<int>* out) const {
    if (kind != kArray || out == nullptr) {
        return false;
    }
    if (elements != nullptr) {
        for (const vqJsonNode* element : *elements) {
            // Adds after what out already holds. A number beyond int keeps its low 32 bits, so
            // 4294967297 arrives as 1, and an element that is no number or bool adds 0.
            out->push_back(static_cast<int>(element->getNumberAsInt64()));
        }
    }
    return true;
}

bool vqJsonNode::getIntArray(vqArray* out) const {
    if (kind != kArray || out == nullptr) {
        return false;
    }
    if (elements != nullptr) {
        for (const vqJsonNode* element : *elements) {
            const int number = static_cast<int>(element->getNumberAsInt64());
            vq_array_append(out, &number);
        }
    }
    return true;
}

void vqJsonNode::takeValueFrom(vqJsonNode* other) {
    // The old value goes first, so other must be neither this node nor anything below it, or it
    // would be destroyed before it is read.
    clearValue();
    freeElements();
    freeText();
    value = other->value;
    text = other->text;
    textInArena_ = other->textInArena_;
    elements = other->elements;
    elementsInArena_ = other->elementsInArena_;
    kind = other->kind;
    owned = other->owned;
    precision = other->precision;
    // Both nodes point to the same text, list and child at this moment; other must let go of them
    // or its destructor would free them a second time.
    other->value.i64 = 0;
    other->text = nullptr;
    other->textInArena_ = false;
    other->elements = nullptr;
    other->elementsInArena_ = false;
    other->kind = kNull;
    other->owned = 0;
    // A text carved from another arena would not keep that arena alive, and one in a heap node's own block
    // goes with that node: take a heap copy. (A node carved from this node's arena holds a reference, so its
    // text lasts.)
    if (textInArena_ && (other->arena_ != arena_ || other->arena_ == nullptr)) {
        const size_t length = std::strlen(text);
        char* copy = static_cast<char*>(std::malloc(length + 1));
        if (copy != nullptr) {
            std::memcpy(copy, text, length + 1);
        }
        text = copy;
        textInArena_ = false;
    }
    // Likewise the element list, whose items keep their own arenas.
    if (elementsInArena_ && other->arena_ != arena_) {
        std::vector<vqJsonNode*>* carved = elements;
        // Moving takes over the pointer buffer, so the items stay where they are and only the
        // vector object changes place.
        elements = new std::vector<vqJsonNode*>(std::move(*carved));
        carved->~vector();
        elementsInArena_ = false;
    }
}

std::string vqJsonNode::toString() const {
    std::string out;
    appendText(&out);
    return out;
}

bool vqJsonNode::appendText(std::string* out) const {
    switch (kind) {
        case kInt:
            appendInteger(out, static_cast<int32_t>(value.i64));
            return true;
        case kInt64:
            appendInteger(out, value.i64);
            return true;
        case kBool:
            out->append(value.b ? "true" : "false");
            return true;
        case kFloat:
            if (!std::isfinite(value.d)) {
                return false;
            }
            // Whole floats are written without a point: 3.0 gives 3, while 2.5 with precision 0
            // gives 2.500000. NaN and infinities have no JSON form and were turned away above.
            if (isWholeInt64(value.d)) {
                appendInteger(out, static_cast<int64_t>(value.d));
            } else {
                appendFixed(out, value.d, precision != 0 ? precision : 6);
            }
            return true;
        case kDouble:
            if (!std::isfinite(value.d)) {
                return false;
            }
            // Six decimals whatever precision holds, and whole values are not shortened: 3.0 gives
            // 3.000000.
            appendFixed(out, value.d, 6);
            return true;
        case kString:
            if (text == nullptr) {
                return false;
            }
            appendQuotedText(out, text);
            return true;
        case kObject:
            return value.object != nullptr && value.object->appendText(out);
        case kArray: {
            out->push_back('[');
            bool first = true;
            if (elements != nullptr) {
                for (const vqJsonNode* element : *elements) {
                    // Remembers the length before the comma, so an element that writes nothing
                    // takes its comma back with it. The elements null, 5, null, 7 give [5,7];
                    // later items therefore change position, and an array of nulls gives [].
                    const size_t mark = out->size();
                    if (!first) {
                        out->push_back(',');
                    }
                    if (element->appendText(out)) {
                        first = false;
                    } else {
                        out->resize(mark);
                    }
                }
            }
            out->push_back(']');
            return true;
        }
        default:
            return false;
    }
}
