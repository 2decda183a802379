#include "base/vqJson.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJsonArena.h"
#include "base/vqJsonPullReader.h"
#include "base/vqJsonReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Larger documents are refused rather than read whole.
constexpr int64_t kMaxFileBytes = int64_t{1} << 30;

bool isEmptyKey(const char* key) {
    return key == nullptr || *key == '\0';
}

char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

int intOf(const vqJsonNode* node) {
    if (node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble) {
        const double value = node->value.d;
        if (std::isnan(value)) {
            return 0;
        }
        return value >= INT32_MAX ? INT32_MAX : value <= INT32_MIN ? INT32_MIN : static_cast<int>(value);
    }
    return static_cast<int>(node->getNumberAsInt64());
}

bool boolOf(const vqJsonNode* node) {
    if (node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble) {
        return node->value.d != 0.0;
    }
    return node->getNumberAsInt64() != 0;
}

// vqJsonNode::matchesKey for keys that are never null.
bool sameKey(const char* a, const char* b) {
    for (; foldAscii(*a) == foldAscii(*b); ++a, ++b) {
        if (*a == '\0') {
            return true;
        }
    }
    return false;
}

// The port after a colon, read like atoi but clamped so that a long digit run cannot overflow.
int parsePort(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int>(value);
}

template <typename Make, typename Append>
bool addElements(Make makeElement, vqJsonNode* node, size_t count, Append append) {
    for (size_t i = 0; i < count; ++i) {
        vqJsonNode* element = makeElement();
        append(element, i);
        node->appendNode(element);
    }
    return true;
}

}  // namespace

vqJson::vqJson() = default;

vqJson::~vqJson() {
    clear(true);
    if (writeArena_ != nullptr) {
        writeArena_->release();
    }
}

vqJsonArena* vqJson::writeArena() {
    if (writeArena_ == nullptr) {
        writeArena_ = vqJsonArena::createForWriting();
    }
    return writeArena_;
}

vqJsonNode* vqJson::newElement() {
    return vqJsonNode::createIn(writeArena());
}

void* vqJson::operator new(std::size_t size) {
    return vqJsonArena::allocateObject(size);
}

void vqJson::operator delete(void* memory) {
    vqJsonArena::freeObject(memory);
}

void vqJson::operator delete(vqJson* json, std::destroying_delete_t) {
    vqJsonArena::destroy(json);
}

vqJson* vqJson::createIn(vqJsonArena* arena) {
    vqJson* json = arena->make<vqJson>();
    if (json->arena_ == arena) {
        json->members_ = vqJsonNodeList(vqJsonArenaAllocator<vqJsonNode*>(arena));
    }
    return json;
}

int vqJson::lookUp(const char* key) {
    if (keyChangesSeen_ != vqJsonNode::keyChanges()) {
        // A node renamed somewhere may sit in this object.
        keyChangesSeen_ = vqJsonNode::keyChanges();
        membersMoved();
    }
    const size_t count = members_.size();
    if (count <= vqJsonMemberIndex::kScanLimit) {
        // Setters look every key up too: members of another key length are passed over, and the
        // comparison of the others stays inline.
        for (; lengthsKnown_ < count; ++lengthsKnown_) {
            keyLengths_[lengthsKnown_] = shortLength(members_[lengthsKnown_]->keyLength_);
        }
        const char* wanted = key == nullptr ? "" : key;
        const size_t length = std::strlen(wanted);
        for (uint32_t candidates = membersOfLength(shortLength(length), count); candidates != 0;
             candidates &= candidates - 1) {
            const int i = std::countr_zero(candidates);
            const char* memberKey = members_[static_cast<size_t>(i)]->key;
            if (memberKey == nullptr) {
                memberKey = "";
            }
            // Keys of one length mostly differ at once. Callers mostly spell a key as the text did: then the
            // bytes compare equal (a key of this length holds them all) before any comparison ignoring case.
            if (foldAscii(*memberKey) != foldAscii(*wanted)) {
                continue;
            }
            if ((length < kLongKey && std::memcmp(memberKey, wanted, length) == 0) ||
                sameKey(memberKey, wanted)) {
                return i;
            }
        }
        return -1;
    }
    if (index_ == nullptr) {
        index_ = std::make_unique<vqJsonMemberIndex>(count);
        for (size_t i = 0; i < count; ++i) {
            index_->add(members_.data(), i, vqJsonMemberIndex::hashOf(members_[i]->key));
        }
    }
    return static_cast<int>(index_->find(members_.data(), key, vqJsonMemberIndex::hashOf(key)));
}

uint32_t vqJson::membersOfLength(uint8_t length, size_t count) const {
    static_assert(vqJsonMemberIndex::kScanLimit == 16 && sizeof(keyLengths_) == 16);
    const uint32_t inUse = count >= 16 ? 0xFFFFu : (1u << count) - 1;
#if defined(__SSE2__)
    // All sixteen lengths in one comparison.
    const __m128i lengths = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keyLengths_));
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(length));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(lengths, wanted))) & inUse;
#else
    uint32_t found = 0;
    for (size_t i = 0; i < count; ++i) {
        found |= keyLengths_[i] == length ? 1u << i : 0u;
    }
    return found & inUse;
#endif
}

int vqJson::indexOf(const char* key, bool create) {
    const int found = lookUp(key);
    if (found >= 0 || !create) {
        return found;
    }
    return appendMember(
        vqJsonNode::createKeyed(writeArena(), key ? key : "", key ? std::strlen(key) : 0, nullptr, 0));
}

int vqJson::appendMember(vqJsonNode* node) {
    // Written objects mostly hold a handful of members: one list buffer instead of growing through 1, 2, 4.
    if (members_.capacity() == 0) {
        members_.reserve(kFirstMemberRoom);
    }
    members_.push_back(node);
    if (static_cast<size_t>(lengthsKnown_) + 1 == members_.size() &&
        lengthsKnown_ < vqJsonMemberIndex::kScanLimit) {
        keyLengths_[lengthsKnown_++] = shortLength(node->keyLength_);
    }
    if (index_ != nullptr) {
        index_->add(members_.data(), members_.size() - 1, vqJsonMemberIndex::hashOf(node->key));
    }
    return static_cast<int>(members_.size() - 1);
}

vqJsonNode* vqJson::findNode(const char* key, bool create) {
    const int index = indexOf(key, create);
    return index < 0 ? nullptr : members_[static_cast<size_t>(index)];
}

void vqJson::findNodes(const std::string_view* keys, size_t count, vqJsonNode** out) {
    std::fill(out, out + count, nullptr);
    if (count > kMaxFoundTogether) {
        for (size_t k = 0; k < count; ++k) {
            out[k] = findNode(std::string(keys[k]).c_str(), false);
        }
        return;
    }
    // The keys by length and first letter, so that each member is compared only with those that may match
    // it; a key's chain runs to the later keys of its slot.
    constexpr size_t kSlots = 64;
    const auto slotOf = [](size_t length, char first) {
        return (length * 7 + static_cast<unsigned char>(foldAscii(first))) % kSlots;
    };
    int8_t heads[kSlots];
    std::fill(std::begin(heads), std::end(heads), int8_t{-1});
    int8_t chain[kMaxFoundTogether];
    for (size_t k = count; k-- > 0;) {
        const size_t slot = slotOf(keys[k].size(), keys[k].empty() ? '\0' : keys[k][0]);
        chain[k] = heads[slot];
        heads[slot] = static_cast<int8_t>(k);
    }
    size_t left = count;
    for (vqJsonNode* member : members_) {
        const size_t length = member->keyLength_;
        const char* memberKey = member->key == nullptr ? "" : member->key;
        for (int k = heads[slotOf(length, *memberKey)]; k >= 0; k = chain[k]) {
            // A long key's clamped length matches no wanted one; the bytes mostly compare equal as spelt
            // before any comparison ignoring case.
            const std::string_view wanted = keys[k];
            if (out[k] != nullptr || wanted.size() != length ||
                (std::memcmp(memberKey, wanted.data(), length) != 0 &&
                 !vqJsonPullReader::sameKey(std::string_view(memberKey, length), wanted))) {
                continue;
            }
            out[k] = member;
            if (--left == 0) {
                return;
            }
            break;
        }
    }
}

vqJsonNode* vqJson::getNodeAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= members_.size()) {
        return nullptr;
    }
    return members_[static_cast<size_t>(index)];
}

void vqJson::clear(bool deleteNodes) {
    if (deleteNodes) {
        vqJsonArena::destroyAll<vqJsonNode>(members_);
    }
    members_.clear();
    membersMoved();
    // An object written again and again (a record saved on every change) carves the same memory each time.
    if (deleteNodes && writeArena_ != nullptr) {
        writeArena_->rewind();
    }
}

bool vqJson::putNode(vqJsonNode* node) {
    if (node == nullptr) {
        return false;
    }
    removeAt(indexOf(node->key ? node->key : "", false), true);
    appendMember(node);
    return true;
}

bool vqJson::remove(const char* key, bool deleteNode) {
    removeAt(indexOf(key, false), deleteNode);
    return true;
}

bool vqJson::removeAt(int index, bool deleteNode) {
    if (index < 0 || static_cast<size_t>(index) >= members_.size()) {
        return false;
    }
    if (deleteNode) {
        delete members_[static_cast<size_t>(index)];
    }
    members_.erase(members_.begin() + index);
    membersMoved();
    return true;
}

bool vqJson::moveNodesFrom(const char* key, vqJson* other) {
    if (other == nullptr) {
        return false;
    }
    vqJson* target = this;
    if (key != nullptr) {
        const vqJsonNode* node = findNode(key, false);
        target = node ? node->getObject() : nullptr;
        if (target == nullptr) {
            return false;
        }
    }
    if (target == other) {
        return true;
    }
    // Only array members read from text may share a key: without them an empty target takes the list as it
    // stands, with no look-ups.
    const bool uniqueKeys =
        std::none_of(other->members_.begin(), other->members_.end(),
                     [](const vqJsonNode* node) { return node->kind == vqJsonNode::kArray; });
    if (target->members_.empty() && uniqueKeys) {
        target->members_.assign(other->members_.begin(), other->members_.end());
        target->membersMoved();
    } else {
        for (vqJsonNode* node : other->members_) {
            target->putNode(node);
        }
    }
    other->members_.clear();
    other->membersMoved();
    return true;
}

vqJson* vqJson::clone() const {
    auto* copy = new vqJson();
    std::string text;
    if (toString(&text)) {
        copy->parse(text.c_str());
    }
    return copy;
}

int vqJson::IntOf(const vqJsonNode* node, int def) {
    return node ? intOf(node) : def;
}

int64_t vqJson::Int64Of(const vqJsonNode* node, int64_t def) {
    return node ? node->getNumberAsInt64() : def;
}

const char* vqJson::StringOf(const vqJsonNode* node, const char* def) {
    if (node == nullptr) {
        return def;
    }
    return node->kind == vqJsonNode::kString && node->text != nullptr ? node->text : "";
}

int vqJson::getInt(const char* key, int def) {
    return IntOf(findNode(key, false), def);
}

int64_t vqJson::getInt64(const char* key, int64_t def) {
    return Int64Of(findNode(key, false), def);
}

bool vqJson::getBool(const char* key, bool def) {
    const vqJsonNode* node = findNode(key, false);
    return node ? boolOf(node) : def;
}

float vqJson::getFloat(const char* key, float def) {
    const vqJsonNode* node = findNode(key, false);
    return node ? node->getFloat() : def;
}

const char* vqJson::getString(const char* key, const char* def) {
    return StringOf(findNode(key, false), def);
}

vqJson* vqJson::getObject(const char* key, bool create) {
    vqJsonNode* node = findNode(key, create);
    if (node == nullptr) {
        return nullptr;
    }
    if (node->kind == vqJsonNode::kObject) {
        return node->value.object;
    }
    if (!create) {
        return nullptr;
    }
    node->setObject(new vqJson(), true);
    return node->value.object;
}

vqJson* vqJson::getObjectPath(const char* key1, const char* key2, bool create) {
    vqJson* first = getObject(key1, create);
    return first ? first->getObject(key2, create) : nullptr;
}

std::vector<vqJsonNode*>* vqJson::getArray(const char* key) {
    vqJsonNode* node = findNode(key, false);
    return node && node->kind == vqJsonNode::kArray ? node->getArray() : nullptr;
}

int vqJson::getIntArray(const char* key, vqArray* out) {
    std::vector<int> values;
    const int count = getIntVector(key, &values);
    if (out != nullptr) {
        for (const int value : values) {
            vq_array_append(out, &value);
        }
    }
    return count;
}

int vqJson::getIntVector(const char* key, std::vector<int>* out) {
    const std::vector<vqJsonNode*>* elements = getArray(key);
    int count = 0;
    if (elements != nullptr && out != nullptr) {
        for (const vqJsonNode* element : *elements) {
            if (element->kind == vqJsonNode::kInt || element->kind == vqJsonNode::kInt64) {
                out->push_back(static_cast<int>(element->value.i64));
                ++count;
            }
        }
    }
    return count;
}

int vqJson::getStringVector(const char* key, std::vector<const char*>* out) {
    const std::vector<vqJsonNode*>* elements = getArray(key);
    int count = 0;
    if (elements != nullptr && out != nullptr) {
        for (const vqJsonNode* element : *elements) {
            if (element->kind == vqJsonNode::kString) {
                out->push_back(element->text ? element->text : "");
                ++count;
            }
        }
    }
    return count;
}

bool vqJson::getInt64Vector(const char* key, std::vector<int64_t>* out) {
    vqJsonNode* node = findNode(key, true);
    if (node == nullptr || node->kind != vqJsonNode::kArray || out == nullptr) {
        return false;
    }
    for (const vqJsonNode* element : *node->getArray()) {
        out->push_back(element->getNumberAsInt64());
    }
    return true;
}

int vqJson::getChildInt(const char* objKey, const char* key, int def) {
    vqJson* child = getObject(objKey, false);
    return child ? child->getInt(key, def) : def;
}

int64_t vqJson::getChildInt64(const char* objKey, const char* key, int64_t def) {
    vqJson* child = getObject(objKey, false);
    return child ? child->getInt64(key, def) : def;
}

float vqJson::getChildFloat(const char* objKey, const char* key, float def) {
    vqJson* child = getObject(objKey, false);
    return child ? child->getFloat(key, def) : def;
}

const char* vqJson::getChildString(const char* objKey, const char* key, const char* def) {
    vqJson* child = getObject(objKey, false);
    return child ? child->getString(key, def) : def;
}

bool vqJson::getHostPort(const char* key, vqHostPort* out, const char* defHost, int defPort) {
    if (out == nullptr) {
        return true;
    }
    std::string text = getString(key, "");
    if (text.empty()) {
        text = defHost ? defHost : "";
    }
    size_t start = 0;
    if (text.rfind("http://", 0) == 0) {
        start = 7;
    } else if (text.rfind("https://", 0) == 0) {
        start = 8;
    }
    const size_t colon = text.find(':', start);
    if (colon == std::string::npos) {
        out->host = text;
        out->port = defPort;
        return true;
    }
    out->host = text.substr(0, colon);
    const int port = parsePort(text.c_str() + colon + 1);
    out->port = port == 0 ? defPort : port;
    return true;
}

bool vqJson::getChildHostPort(const char* objKey, const char* key, vqHostPort* out, const char* defHost,
                              int defPort) {
    vqJson* child = getObject(objKey, false);
    if (child != nullptr) {
        return child->getHostPort(key, out, defHost, defPort);
    }
    if (out != nullptr) {
        out->host = defHost ? defHost : "";
        out->port = defPort;
    }
    return true;
}

vqJsonNode* vqJson::setterNode(const char* key) {
    return findNode(key ? key : "", true);
}

bool vqJson::setInt(const char* key, int value) {
    setterNode(key)->setInt(value);
    return true;
}

bool vqJson::setInt64(const char* key, int64_t value) {
    setterNode(key)->setInt64(value);
    return true;
}

bool vqJson::setBool(const char* key, bool value) {
    setterNode(key)->setBool(value);
    return true;
}

bool vqJson::setFloat(const char* key, float value, signed char precision) {
    vqJsonNode* node = setterNode(key);
    node->setFloat(value);
    node->precision = precision;
    return true;
}

bool vqJson::setDouble(const char* key, double value, signed char precision) {
    setterNode(key)->setDouble(value, precision);
    return true;
}

bool vqJson::setString(const char* key, const char* text) {
    return setText(key, text, text ? std::strlen(text) : 0);
}

bool vqJson::setStdString(const char* key, const std::string& text) {
    return setText(key, text.c_str(), text.size());
}

bool vqJson::setText(const char* key, const char* text, size_t length) {
    const int found = lookUp(key ? key : "");
    if (found >= 0) {
        members_[static_cast<size_t>(found)]->setString(text, length);
        return true;
    }
    if (text == nullptr) {
        text = "";
        length = 0;
    } else if (const void* nul = std::memchr(text, '\0', length)) {
        length = static_cast<size_t>(static_cast<const char*>(nul) - text);
    }
    appendMember(
        vqJsonNode::createKeyed(writeArena(), key ? key : "", key ? std::strlen(key) : 0, text, length));
    return true;
}

bool vqJson::setObject(const char* key, vqJson* child, bool owned) {
    setterNode(key)->setObject(child, owned);
    return true;
}

vqJson* vqJson::childForSetter(const char* objKey) {
    vqJsonNode* node = setterNode(objKey);
    if (node->kind != vqJsonNode::kObject) {
        node->setObject(new vqJson(), true);
    }
    return node->value.object;
}

bool vqJson::setChildInt(const char* objKey, const char* key, int value) {
    return childForSetter(objKey)->setInt(key, value);
}

bool vqJson::setChildInt64(const char* objKey, const char* key, int64_t value) {
    return childForSetter(objKey)->setInt64(key, value);
}

bool vqJson::setChildBool(const char* objKey, const char* key, bool value) {
    return childForSetter(objKey)->setBool(key, value);
}

bool vqJson::setChildString(const char* objKey, const char* key, const char* text) {
    return childForSetter(objKey)->setString(key, text);
}

bool vqJson::setChildFloat(const char* objKey, const char* key, float value) {
    return childForSetter(objKey)->setFloat(key, value, 0);
}

bool vqJson::setChildIntArray(const char* objKey, const char* key, const vqArray* values) {
    return childForSetter(objKey)->addIntArray(key, values);
}

vqJsonNode* vqJson::arrayNodeFor(const char* key) {
    return setterNode(key);
}

bool vqJson::appendArrayNode(const char* key, vqJsonNode* item) {
    arrayNodeFor(key)->appendNode(item);
    return true;
}

bool vqJson::appendObjectToArray(const char* key, vqJson* child, bool owned) {
    vqJsonNode* element = newElement();
    element->setObject(child, owned);
    arrayNodeFor(key)->appendNode(element);
    return true;
}

bool vqJson::insertObjectToArray(int index, const char* key, vqJson* child, bool owned) {
    vqJsonNode* element = newElement();
    element->setObject(child, owned);
    arrayNodeFor(key)->insertNode(index, element);
    return true;
}

bool vqJson::addIntArray(const char* key, const vqArray* values) {
    if (values == nullptr || values->count < 0 || (values->count > 0 && values->data == nullptr)) {
        return false;
    }
    const int* data = static_cast<const int*>(values->data);
    return addElements([this] { return newElement(); }, arrayNodeFor(key), static_cast<size_t>(values->count),
                       [data](vqJsonNode* element, size_t i) { element->setInt(data[i]); });
}

bool vqJson::addIntVector(const char* key, const std::vector<int>* values) {
    if (values == nullptr) {
        return false;
    }
    return addElements([this] { return newElement(); }, arrayNodeFor(key), values->size(),
                       [values](vqJsonNode* element, size_t i) { element->setInt((*values)[i]); });
}

bool vqJson::setEmptyArray(const char* key) {
    vqJsonNode* node = arrayNodeFor(key);
    node->clearValue();
    node->makeArray();
    return true;
}

bool vqJson::addInt64Vector(const char* key, const std::vector<int64_t>* values) {
    if (values == nullptr) {
        return false;
    }
    return addElements([this] { return newElement(); }, arrayNodeFor(key), values->size(),
                       [values](vqJsonNode* element, size_t i) { element->setInt64((*values)[i]); });
}

bool vqJson::addStringVector(const char* key, const std::vector<const char*>* values) {
    if (values == nullptr) {
        return false;
    }
    if (values->empty()) {
        return true;
    }
    return addElements([this] { return newElement(); }, arrayNodeFor(key), values->size(),
                       [values](vqJsonNode* element, size_t i) { element->setString((*values)[i]); });
}

bool vqJson::removeArrayItem(const char* key, int index) {
    vqJsonNode* node = findNode(key, false);
    return node != nullptr && node->removeItem(index);
}

bool vqJson::parse(const char* text) {
    return vqJsonReader::read(text, this);
}

bool vqJson::appendText(std::string* out) const {
    if (members_.size() == 1 && isEmptyKey(members_[0]->key) && members_[0]->kind == vqJsonNode::kArray) {
        return members_[0]->appendText(out);
    }
    const size_t start = out->size();
    out->push_back('{');
    int written = 0;
    const vqJsonNode* firstWritten = nullptr;
    size_t firstValueAt = 0;
    for (const vqJsonNode* node : members_) {
        const size_t mark = out->size();
        if (written > 0) {
            out->push_back(',');
        }
        vqJsonNode::appendQuotedText(out, node->key ? node->key : "");
        out->push_back(':');
        const size_t valueAt = out->size();
        if (node->appendText(out)) {
            if (written == 0) {
                firstWritten = node;
                firstValueAt = valueAt;
            }
            ++written;
        } else {
            out->resize(mark);
        }
    }
    if (written == 0) {
        out->resize(start);
        return false;
    }
    // Members that write nothing do not count: the text must read back as what it shows, and a lone
    // key-less member written as an array (an array, or an object that is itself written as one) reads
    // back as that array.
    if (written == 1 && isEmptyKey(firstWritten->key) && (*out)[firstValueAt] == '[') {
        out->erase(start, firstValueAt - start);
        return true;
    }
    out->push_back('}');
    return true;
}

bool vqJson::toString(std::string* out) const {
    if (out == nullptr) {
        return false;
    }
    const size_t start = out->size();
    if (!appendText(out)) {
        return false;
    }
    if ((*out)[start] == '[') {
        out->erase(0, start);
    }
    return true;
}

void vqJson::setPath(const char* path) {
    if (path_ == nullptr) {
        path_ = std::make_unique<std::string>();
    }
    *path_ = path ? path : "";
}

const std::string& vqJson::getPath() const {
    static const std::string kNone;
    return path_ != nullptr ? *path_ : kNone;
}

bool vqJson::loadFromFile(const char* path) {
    setPath(path);
    VQFILE* file = vq_fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    int64_t size = -1;
    if (vq_fseek(file, 0, SEEK_END) == 0) {
        size = vq_ftell(file);
    }
    char* buffer = nullptr;
    // A folder opens too and reports a size near the largest offset.
    if (size >= 0 && size <= kMaxFileBytes && vq_fseek(file, 0, SEEK_SET) == 0) {
        buffer = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1));
    }
    const bool complete = buffer != nullptr && vq_fread(buffer, 1, size, file) == size;
    vq_fclose(file);
    bool parsed = false;
    if (complete) {
        buffer[size] = '\0';
        parsed = parse(buffer);
    }
    std::free(buffer);
    return parsed;
}

bool vqJson::saveToFile(const char* path) {
    if (path != nullptr) {
        setPath(path);
    }
    if (getPath().empty()) {
        return false;
    }
    std::string text;
    toString(&text);
    return vq_write_file(path_->c_str(), text.data(), static_cast<int64_t>(text.size()));
}
