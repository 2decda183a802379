#pragma once

#include "features/surveys/NewResearchCoverPage.h"
#include "ui/scene/CEasyScene.h"

class CLCListView;
class NewResearchInfo;

// The cover page of a survey as its respondents will see it, rebuilt from the record at every entry.
// Opened from the editor with "NewResearchStatus" 1, its start button opens the answering screen in the
// same mode; any other status leaves the start button inert and "Button_51" closes the view. Made while
// "NewResearchInfo" (and "NewResearchStatus") are set.
class NewResearchShowMainInfo : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewResearch/profile.json";
    static constexpr int kFromEditor = 1;

    CREATE_FUNC(NewResearchShowMainInfo);
    static cocos2d::CCScene* scene();
    ~NewResearchShowMainInfo() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    bool LoadTemplates();
    void BuildPage();
    bool OnStartClicked(int id, void* p1, void* p2, void* userData);

    CLCListView* GetList() const { return list; }

private:
    NewResearchShowMainInfo() = default;
    bool OnCloseClicked(int id, void* p1, void* p2, void* userData);

    NewResearchInfo* info = nullptr;  // retained
    int status = 0;
    CLCListView* list = nullptr;
    NewResearchCoverPage cover;
};
