/*
 * Builds a student record from the name known at that moment and owns the array the views fill.
 */
#include "features/homework/common/vqStudentObject.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextUtilities.h"

using namespace cocos2d;

vqStudentObject* vqStudentObject::createFromJson(vqJson* json) {
    auto* student = new vqStudentObject();
    student->autorelease();
    if (!json)
        return student;
    student->id = json->getInt("user_id", 0);
    bool stale = false;
    const std::string name = GetNameServices().GetDisplayName(student->id, false, true, &stale);
    // The fetch gets no receiver, so a name arriving later does not change the initials set below.
    if (stale || name.empty())
        GetNameServices().FetchIdInfo(student->id, false, nullptr, nullptr, nullptr);
    student->initials = GetPinyinInitialsUtf8(name, '#');
    return student;
}

// The array comes autoreleased; this reference keeps it until the destructor.
vqStudentObject::vqStudentObject() : m_pObjects(CCArray::create()) {
    m_pObjects->retain();
}

vqStudentObject::~vqStudentObject() {
    m_pObjects->release();
}
