#pragma once

#include "features/login/teacher/CSelectionSchoolScene.h"

// The school of the registration QR code among the schools of its county; "done" goes back to the code.
class CQRSelectionSchoolScene : public CSelectionSchoolScene {
public:
    static constexpr const char* kLayout = "ui/QRCodeGeneration/choose_school.json";

    CREATE_FUNC(CQRSelectionSchoolScene);
    // Pushes the screen for the record's county and asks for its schools.
    static void Open();
    void OnItemSelected(int id, const std::string* name, cocos2d::CCNode* cell) override;

protected:
    const Family& GetFamily() const override;
    // With a school chosen, back over the region screen to the code; else the reminder.
    void OnSkip() override;
};
