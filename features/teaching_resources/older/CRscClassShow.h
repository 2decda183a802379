#pragma once

#include "ui/scene/CCommonScene.h"

#include <vector>

namespace cocos2d {
class CCArray;
}
class CLCBase;
class CLCClickList;
class CLCClickText;
class CLCListView;
class CNewTestItemInfo;

// One question of a list full-window for teaching in class ("RscProblemList", "RscProblemCurNo"): its
// content, its answer (folded on a maximised window until tapped) and, after its link, the explanation.
// Previous and next replace the screen, so that stepping never stacks screens.
class CRscClassShow : public CCommonScene {
public:
    static constexpr float kMaximisedFontScale = 1.5f;

    // Null without the list or with an index past it.
    static CRscClassShow* create();
    // Made from the named parameters and pushed in a new scene; false when it could not be made.
    static bool Push();
    ~CRscClassShow() override;
    bool init() override;
    void onEnter() override;

    void OnPrevButton(cocos2d::CCObject* sender, int event) override;
    void OnNextButton(cocos2d::CCObject* sender, int event) override;
    // Replaces the running scene by the question at index; false (nothing happens) outside the list.
    bool OpenQuestion(int index);
    bool OnExplainClicked(int id, void* p1, void* p2, void* userData);

    int GetCurrent() const { return current; }
    float GetContentFontSize() const { return contentFontSize; }
    CLCListView* GetList() const { return listView; }
    CLCClickList* GetAnswer() const { return answer; }
    CLCClickText* GetExplainLink() const { return explainLink; }

private:
    CRscClassShow() = default;
    CNewTestItemInfo* Question() const;
    void Build();
    void AddRow(CLCBase* row);
    void AddSpacer();
    void AddAnswer(CNewTestItemInfo* question);
    void AddExplanation(CNewTestItemInfo* question);

    cocos2d::CCArray* questions = nullptr;  // retained
    int current = 0;
    float contentFontSize = 45;
    bool built = false;
    int nextPosition = 0;
    CLCListView* listView = nullptr;
    CLCClickList* answer = nullptr;
    CLCClickText* explainLink = nullptr;
    std::vector<CLCBase*> explanation;  // retained until shown
};
