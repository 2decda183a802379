/*
 * Keeps one homework as a private copy of its JSON object, so it outlives the reply it came from,
 * and finds a class's entry in it.
 */
#include "features/homework/teacher/vqHWTeacherHomework.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <vector>

vqHWTeacherHomework* vqHWTeacherHomework::create(vqJson* element) {
    const char* id = element ? element->getString("hw_id", "") : "";
    // The id is what the list tells duplicates by, so an element without one is refused.
    if (!element || !id || !*id)
        return nullptr;
    auto* homework = new vqHWTeacherHomework();
    homework->m_json.reset(element->clone());
    homework->m_id = id;
    homework->autorelease();
    return homework;
}

vqHWTeacherHomework::~vqHWTeacherHomework() = default;

vqJson* vqHWTeacherHomework::FindClass(int classId) const {
    std::vector<vqJsonNode*>* classes = m_json->getArray("classarray");
    if (!classes)
        return nullptr;
    for (vqJsonNode* node : *classes) {
        // Entries that are not objects are passed over.
        vqJson* entry = node ? node->getObject() : nullptr;
        if (entry && entry->getInt("class_id", 0) == classId)
            return entry;
    }
    return nullptr;
}
