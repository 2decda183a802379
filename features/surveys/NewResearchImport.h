#pragma once

#include "features/surveys/NewResearchSurveyScene.h"

#include <string>

// Adds questions to the survey being composed ("NewResearchInfo") from a text file the user picks; the
// template of the format can be downloaded. The screen closes once the file is imported.
class NewResearchImport : public NewResearchSurveyScene {
public:
    static constexpr const char* kLayout = "ui/NewResearch/bulk_import.json";
    static constexpr const char* kTemplate = "surveytemplate.txt";
    static constexpr long long kMaxBytes = 1ll << 20;

    CREATE_FUNC(NewResearchImport);
    static cocos2d::CCScene* scene();

    bool init() override;
    void onEnter() override;
    bool SetReturnFileName(const char* path) override;

    // Reads the chosen file into the survey; false (with the questions read so far kept) at a fault.
    bool ImportFile();
    void ChooseFile(const std::string& path);
    const std::string& GetChosenPath() const { return chosenPath; }

private:
    NewResearchImport() = default;
    void InitControls();
    bool OnButton(int id, void* p1, void* p2, void* userData);

    std::string chosenPath;
};
