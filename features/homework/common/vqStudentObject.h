#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class vqJson;

// One student, or one grouped entry, of the homework views: the user id and the pinyin initials of the
// display name, with the figures the views fill in themselves.
class vqStudentObject : public cocos2d::CCObject {
public:
    // A new record; with JSON its id is "user_id" and its initials those of that user's display name, whose
    // fetch is queued when the name is missing or stale.
    static vqStudentObject* createFromJson(vqJson* json);

    vqStudentObject();
    ~vqStudentObject() override;
    vqStudentObject(const vqStudentObject&) = delete;
    vqStudentObject& operator=(const vqStudentObject&) = delete;

    // The views' own objects for this entry (created empty).
    cocos2d::CCArray* GetObjects() const { return m_pObjects; }

    int id = 0;
    int32_t reserved = 0;
    float average = 0;
    int count = 0;
    std::string initials;
    std::vector<float> rates;
    // The wrong-question book's figures: answers counted, right ones in percent, mastered share (0 to 1).
    int64_t total = 0;
    double correctRate = 0;
    double masteryRate = 0;

private:
    cocos2d::CCArray* m_pObjects = nullptr;
};
