#pragma once

#include <rapidjson/document.h>

namespace cocos2d::ui {

// Reads values out of a RapidJSON tree without trusting its shape: a missing member, a member of
// another type or an index out of range gives the default (or an empty object), never an assert.
class DictionaryHelper {
public:
    static DictionaryHelper* shareHelper();

    // The object member `key` of root; an empty object when absent or not an object.
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& root, const char* key);
    // The element `index` of the array member `key` of root, when it is an object.
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& root, const char* key, int index);

    const char* getStringValue_json(const rapidjson::Value& root, const char* key, const char* def = nullptr);
    int getIntValue_json(const rapidjson::Value& root, const char* key, int def = 0);
    float getFloatValue_json(const rapidjson::Value& root, const char* key, float def = 0.0f);
    bool getBooleanValue_json(const rapidjson::Value& root, const char* key, bool def = false);
    // 0 when the member is absent or not an array.
    int getArrayCount_json(const rapidjson::Value& root, const char* key, int def = 0);
    int getIntValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int index, int def = 0);
    float getFloatValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int index,
                                      float def = 0.0f);
    const char* getStringValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int index,
                                             const char* def = nullptr);
    bool checkObjectExist_json(const rapidjson::Value& root, const char* key);

private:
    // The member, or null when root is not an object or has no such member.
    const rapidjson::Value* member(const rapidjson::Value& root, const char* key);
    const rapidjson::Value* element(const rapidjson::Value& root, const char* arrayKey, int index);
};

}  // namespace cocos2d::ui
