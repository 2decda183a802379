#pragma once

#include "engine/core/CCObject.h"

#include <memory>
#include <string>

class vqJson;

// One homework of a teacher's list as the server sent it (its JSON object, owned), with the row key its
// rows were given. Rows hold it, so a row scrolled in after a reload still reads a live object.
class vqHWTeacherHomework : public cocos2d::CCObject {
public:
    // A copy of the element; null when it is not an object or has no "hw_id".
    static vqHWTeacherHomework* create(vqJson* element);
    ~vqHWTeacherHomework() override;

    vqJson* json() const { return m_json.get(); }
    const std::string& id() const { return m_id; }
    // The "classarray" element of the class; null without one.
    vqJson* FindClass(int classId) const;

    int key = 0;

private:
    vqHWTeacherHomework() = default;
    std::unique_ptr<vqJson> m_json;
    std::string m_id;
};
