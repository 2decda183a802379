#pragma once

#include "ui/widgets/controls/CLCSelectKPBase.h"

// The textbook picker of ordinary courses: five rows (course, book version, volume, chapter, section)
// while editing, a one-line path otherwise. Building checks in the background that the remembered
// choices are still in the catalogue; a choice the server no longer knows is reset.
class CLCSelectKP : public CLCSelectKPBase {
public:
    // Course ids from this one up belong to the knowledge-point tree picker.
    static constexpr int kTreeCourseStart = 10010000;
    static constexpr int kAllStages = 23;
    static constexpr int kManageAppId = 11;
    static constexpr int kOtherSubject = 1;

    CREATE_FUNC(CLCSelectKP);
    CLCSelectKP();

    // The school stages whose courses the user may choose: every stage for managers and for users
    // without a stage of their own.
    static int StageMaskOfUser();

    bool Setup(const char* settingsSection, float fontSize, float width) override;
    bool BuildContent() override;
    bool OnRowClicked(int row) override;
    void ShowCourseMenu();
    std::string GetChapterName() { return GetLevelName(kChapter); }
    std::string GetSectionName() { return GetLevelName(kSection); }
    // The path from the level (0: the path start level) down to the deepest selected one.
    std::string GetPathText(int fromLevel);
    // False while a background request runs or was just sent.
    bool EnsureCatalogue() { return CheckSelectedLevels(); }

    int stageMask = 0;

protected:
    std::string ShownText() override { return GetPathText(0); }
};
