#pragma once

#include "ui/scene/CEasyScene.h"

class vqSchoolMngData;

// The choice between adding one teacher by mobile number and importing many from a spreadsheet.
// UI thread only.
class vqAddTeacherMngScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/tjcy.json";

    static vqAddTeacherMngScene* create();
    bool init() override;

    bool onChoice(int id, void* p1, void* p2, void* userData);

    // Set by the opener right after creation; not retained: the teacher list holds it.
    vqSchoolMngData* pageData = nullptr;

private:
    vqAddTeacherMngScene() = default;
};
