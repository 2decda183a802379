/*
 * Reads typed values from a RapidJSON tree without failing on absent or mistyped data. The getters
 * find a value through member or element, check or convert its type, and otherwise return the
 * caller's default. Sub-dictionary lookups return an empty object instead, so they can be chained
 * and the default still comes out at the end. Nothing is copied out but numbers and booleans:
 * strings and objects point into the tree, which must outlive them.
 */
#include "engine/core/ui/DictionaryHelper.h"

#include <cmath>
#include <limits>

namespace cocos2d::ui {

namespace {
// One static object serves every failed lookup, so the returned reference stays valid after the
// call.
const rapidjson::Value& emptyObject() {
    static const rapidjson::Value empty(rapidjson::kObjectType);
    return empty;
}

// Accepts fractional numbers and cuts them towards zero: 2.9 gives 2 and -2.9 gives -2. On failure
// out isn't touched.
bool toInt(const rapidjson::Value& value, int& out) {
    if (value.IsInt()) {
        out = value.GetInt();
        return true;
    }
    if (value.IsNumber()) {
        const double d = value.GetDouble();
        // Checked before the cast, because converting a double outside int's range is undefined;
        // 3000000000 is refused and the caller's default is used.
        if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool toFloat(const rapidjson::Value& value, float& out) {
    if (!value.IsNumber())
        return false;
    const double d = value.GetDouble();
    // The range check comes first for the same reason: a finite double such as 1e300 doesn't fit a
    // float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(d);
    return true;
}
}  // namespace

DictionaryHelper* DictionaryHelper::shareHelper() {
    static DictionaryHelper helper;
    return &helper;
}

const rapidjson::Value* DictionaryHelper::member(const rapidjson::Value& root, const char* key) {
    // FindMember requires an object, so a root of another type is treated as having no such key.
    if (!key || !root.IsObject())
        return nullptr;
    auto it = root.FindMember(key);
    return it == root.MemberEnd() ? nullptr : &it->value;
}

// Returns null unless the key holds an array and the index lies in it: for three elements, 0 to 2.
// Negative indexes are ruled out before the cast to the unsigned SizeType.
const rapidjson::Value* DictionaryHelper::element(const rapidjson::Value& root, const char* arrayKey,
                                                  int index) {
    const rapidjson::Value* array = member(root, arrayKey);
    if (!array || !array->IsArray() || index < 0 ||
        static_cast<rapidjson::SizeType>(index) >= array->Size()) {
        return nullptr;
    }
    return &(*array)[static_cast<rapidjson::SizeType>(index)];
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& root,
                                                                const char* key) {
    const rapidjson::Value* value = member(root, key);
    // A member of another type, such as a string or an array, counts as absent here.
    return value && value->IsObject() ? *value : emptyObject();
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& root, const char* key,
                                                                int index) {
    const rapidjson::Value* value = element(root, key, index);
    return value && value->IsObject() ? *value : emptyObject();
}

// The default is handed back as the same pointer, so it may be null if the caller can deal with
// that.
const char* DictionaryHelper::getStringValue_json(const rapidjson::Value& root, const char* key,
                                                  const char* def) {
    const rapidjson::Value* value = member(root, key);
    return value && value->IsString() ? value->GetString() : def;
}

int DictionaryHelper::getIntValue_json(const rapidjson::Value& root, const char* key, int def) {
    const rapidjson::Value* value = member(root, key);
    int out = def;
    return value && toInt(*value, out) ? out : def;
}

float DictionaryHelper::getFloatValue_json(const rapidjson::Value& root, const char* key, float def) {
    const rapidjson::Value* value = member(root, key);
    float out = def;
    return value && toFloat(*value, out) ? out : def;
}

bool DictionaryHelper::getBooleanValue_json(const rapidjson::Value& root, const char* key, bool def) {
    const rapidjson::Value* value = member(root, key);
    // Only true and false count; a number such as 1 gives the default.
    return value && value->IsBool() ? value->GetBool() : def;
}

int DictionaryHelper::getArrayCount_json(const rapidjson::Value& root, const char* key, int def) {
    const rapidjson::Value* value = member(root, key);
    // An empty array gives 0, not the default, so a default of -1 tells "no array" from "no
    // elements".
    return value && value->IsArray() ? static_cast<int>(value->Size()) : def;
}

int DictionaryHelper::getIntValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int index,
                                                int def) {
    const rapidjson::Value* value = element(root, arrayKey, index);
    int out = def;
    return value && toInt(*value, out) ? out : def;
}

float DictionaryHelper::getFloatValueFromArray_json(const rapidjson::Value& root, const char* arrayKey,
                                                    int index, float def) {
    const rapidjson::Value* value = element(root, arrayKey, index);
    float out = def;
    return value && toFloat(*value, out) ? out : def;
}

const char* DictionaryHelper::getStringValueFromArray_json(const rapidjson::Value& root, const char* arrayKey,
                                                           int index, const char* def) {
    const rapidjson::Value* value = element(root, arrayKey, index);
    return value && value->IsString() ? value->GetString() : def;
}

// Tells only that the key is there: a member holding JSON null counts as existing, though the
// typed getters return their default for it.
bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& root, const char* key) {
    return member(root, key) != nullptr;
}

}  // namespace cocos2d::ui
