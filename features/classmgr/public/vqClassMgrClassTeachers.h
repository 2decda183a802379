#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

// One teacher of a class.
struct vqClassTeacher {
    int userId = 0;
    std::string name;
};

// The teachers of one class as class management reads them ("/platform/class/getteacherlist"), for other
// features. The answer comes while this object lives; a failed list is answered empty. UI thread only.
class vqClassMgrClassTeachers : public cocos2d::CCObject {
public:
    static vqClassMgrClassTeachers* create(int classId);
    ~vqClassMgrClassTeachers() override;

    // done hears whether the list came; false when nothing was sent.
    bool Request(std::function<void(bool loaded)> done);
    bool IsLoaded() const { return m_loaded; }
    const std::vector<vqClassTeacher>& Teachers() const { return m_teachers; }

    void OnTeachers(int status, int userValue);

private:
    explicit vqClassMgrClassTeachers(int classId);

    cocos2d::CCObject* m_class;  // the class record, retained
    std::function<void(bool)> m_done;
    std::vector<vqClassTeacher> m_teachers;
    bool m_loaded = false;
};
