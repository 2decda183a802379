#pragma once

#include "engine/core/CCRetained.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>

class CMoocInfo;
class vqJson;

// One lesson of the course detail's directory: its name and the user's progress, else its duration; a tap
// fires kEventItemTouch. It builds again when the course's progress of its lesson changes.
class CMoocDirItem : public CLCBase {
public:
    static CMoocDirItem* create();

    // The lesson object (copied) at its index in the course's lesson list.
    void SetLesson(CMoocInfo* course, vqJson* lesson, int index, float width);
    bool BuildContent() override;
    void visit() override;
    void OnRowTouch(cocos2d::CCNode* node, int phase);

    // Free for everybody: a free course, a course free for this user, or a lesson marked free.
    static bool IsFreeLesson(const CMoocInfo& course, int lessonTag);
    bool IsFreeLesson() const;
    // The text right of the name: the progress, else the duration, else the unknown-duration text.
    std::string StateText() const;
    int GetIndex() const { return m_index; }
    const std::string& GetName() const { return m_name; }

private:
    cocos2d::CCRetained<CMoocInfo> m_course;
    std::string m_name;
    int m_index = 0;
    int m_tag = 0;
    int64_t m_durationMs = 0;
    int m_builtProgress = 0;
};
