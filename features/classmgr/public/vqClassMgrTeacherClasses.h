#pragma once

#include "engine/core/CCObject.h"
#include "features/classmgr/public/vqClassMgrPendingAnswer.h"
#include "features/classmgr/public/vqClassMgrSchoolGrades.h"

#include <functional>
#include <vector>

// The classes of a teacher as class management reads them ("/platform/class/getteacherclasslist"), for
// other features. The answer comes while this object lives; a failed list is answered empty. UI thread only.
class vqClassMgrTeacherClasses : public cocos2d::CCObject {
public:
    static vqClassMgrTeacherClasses* create(int teacherId);
    ~vqClassMgrTeacherClasses() override;

    // The asking screen hears whether the list came (see vqClassMgrPendingAnswer); false when nothing was
    // sent.
    bool Request(cocos2d::CCObject* owner, std::function<void(bool loaded)> done);
    std::vector<vqClassMgrClassEntry> Classes() const;

    void OnClasses(int status, int userValue);

private:
    explicit vqClassMgrTeacherClasses(int teacherId);

    cocos2d::CCObject* m_teacher;  // the teacher record, retained
    vqClassMgrPendingAnswer m_answer;
};
