#pragma once

#include "features/surveys/NewResearchSelectedOption.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCListView;
class COptionSelectInfo;
class NewResearchInfo;
class NewResearchProblemInfo;
class vqImageViewerTool;

// The answer conditions of the statistics: every choice question with its options, at most one option
// ticked per question and at most five questions. Confirm replaces the caller's conditions and sets its
// reload flag; leaving changes nothing. Made while "NewResearchInfo" (the survey), "NewResearchSelectOption"
// (the caller's NewResearchConditions) and "ForceUpdate" (the caller's bool) are set.
class NewResearchOptionSelect : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewResearch/add_condition.json";
    static constexpr size_t kMostConditions = 5;

    CREATE_FUNC(NewResearchOptionSelect);
    static cocos2d::CCScene* scene();
    ~NewResearchOptionSelect() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void LoadSelection();
    void BuildOptionList();
    bool OnOptionClicked(int id, void* p1, void* p2, void* userData);
    bool OnResetClicked(int id, void* p1, void* p2, void* userData);
    bool OnConfirmClicked(int id, void* p1, void* p2, void* userData);

    CLCListView* GetList() const { return list; }
    const NewResearchConditions& GetWorking() const { return working; }
    const std::vector<CLCCheckButton*>& GetOptionButtons() const { return buttons; }

private:
    NewResearchOptionSelect() = default;
    CLCBase* Copy(CLCBase* templ);
    // Adds the row to the list in the next place; null stays null.
    CLCBase* Append(CLCBase* row);
    void AddQuestion(const NewResearchProblemInfo& question, int number);
    void ForgetOptions();
    NewResearchConditions::iterator ConditionOf(int question);
    bool OnCloseClicked(int id, void* p1, void* p2, void* userData);

    NewResearchInfo* survey = nullptr;           // retained
    NewResearchConditions* callerList = nullptr;  // the statistics screen's
    bool* callerReload = nullptr;
    NewResearchConditions working;
    CLCListView* list = nullptr;
    CLCBase* kindTemplate = nullptr;    // retained
    CLCBase* titleTemplate = nullptr;   // retained
    CLCBase* optionTemplate = nullptr;  // retained
    CLCBase* divider = nullptr;         // retained
    std::vector<CLCCheckButton*> buttons;
    std::vector<COptionSelectInfo*> options;  // retained, one per button
    vqImageViewerTool* viewer = nullptr;      // retained
    int nextOrder = 0;
};
