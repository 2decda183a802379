/*
 * Moves values between homework records and JSON objects so that odd input does not stop a read: a
 * missing member, a wrong kind or an object that does not write gives null, an empty value or a
 * skipped element. The functions keep no state between calls. SetId and Text work as a pair for
 * ids: "12" is stored as a number and read back as "12".
 */
#include "features/homework/record/vqHomeworkJson.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace vqHomeworkJson {
namespace {

bool IsWholeNumber(const vqJsonNode* node) {
    return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64);
}

bool ParseDecimal(const std::string& text, int64_t* out) {
    // The longest 64-bit value, "-9223372036854775808", has 20 characters.
    if (text.empty() || text.size() > 20)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (!digit && !(i == 0 && text[i] == '-' && text.size() > 1))
            return false;
    }
    // The server's ids are written without leading zeros: "007" stays text.
    const size_t first = text[0] == '-' ? 1 : 0;
    if (text[first] == '0' && text.size() > first + 1)
        return false;
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // id. "9223372036854775808" is one too large and stays text.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return false;
    *out = value;
    return true;
}

}  // namespace

vqJson* Copy(vqJson* object) {
    std::string text;
    if (!object || !object->toString(&text))
        return nullptr;
    auto* copy = new vqJson();
    if (copy->parse(text.c_str()))
        return copy;
    delete copy;
    return nullptr;
}

std::string Text(vqJson* json, const char* key) {
    const vqJsonNode* node = json ? json->findNode(key, false) : nullptr;
    if (node && node->kind == vqJsonNode::kString)
        return node->text ? node->text : "";
    return IsWholeNumber(node) ? std::to_string(node->getNumberAsInt64()) : std::string();
}

std::vector<int> Ints(vqJson* json, const char* key) {
    std::vector<int> values;
    std::vector<vqJsonNode*>* elements = json ? json->getArray(key) : nullptr;
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        const vqJsonNode* element = (*elements)[i];
        if (!IsWholeNumber(element))
            continue;
        const int64_t value = element->getNumberAsInt64();
        // A value such as 3000000000 is skipped; the cast alone would turn it into another number.
        if (value >= INT_MIN && value <= INT_MAX)
            values.push_back(static_cast<int>(value));
    }
    return values;
}

void SetInts(vqJson* json, const char* key, const std::vector<int>& values) {
    if (values.empty())
        json->setEmptyArray(key);
    else
        json->addIntVector(key, &values);
}

vqJson* ObjectAt(const std::vector<vqJsonNode*>& elements, size_t index) {
    const vqJsonNode* element = index < elements.size() ? elements[index] : nullptr;
    return element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
}

std::string ArrayText(const std::vector<vqJson*>& objects) {
    std::string text = "[";
    bool first = true;
    for (vqJson* object : objects) {
        // Taken before the comma, so that cutting back removes the comma along with any
        // half-written element. Objects A, unwritable, B give "[A,B]", and an unwritable first one
        // leaves no leading comma.
        const size_t mark = text.size();
        if (!first)
            text += ',';
        // Written in place: an element that cannot be written is taken back out.
        if (!object || !object->appendText(&text)) {
            text.resize(mark);
            continue;
        }
        first = false;
    }
    return text + "]";
}

void SetId(vqJson* json, const char* key, const std::string& id) {
    int64_t number = 0;
    if (ParseDecimal(id, &number))
        json->setInt64(key, number);
    else
        json->setStdString(key, id);
}

}  // namespace vqHomeworkJson
