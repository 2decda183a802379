#pragma once

#include "base/vqJson.h"
#include "ui/scene/CCommonScene.h"

#include <memory>

namespace cocos2d {
class CCScene;
}

// An exam of a school target: the common screen with the top bar, the exam's name as its title and the back
// button. It asks nothing of the score service.
class vqGradeStatisticScene : public CCommonScene {
public:
    static vqGradeStatisticScene* create(int schoolId, int examId, vqJson* entry);
    static cocos2d::CCScene* scene(int schoolId, int examId, vqJson* entry);
    bool init() override;

    int schoolId() const { return m_schoolId; }
    int examId() const { return m_examId; }

private:
    vqGradeStatisticScene(int schoolId, int examId, vqJson* entry);

    int m_schoolId = 0;
    int m_examId = 0;
    std::unique_ptr<vqJson> m_entry;
};
