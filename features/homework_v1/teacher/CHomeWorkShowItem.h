#pragma once

#include "engine/core/ccMacros.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CCommonScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CListView;
class CLCBase;
class CLCClickText;
class CHWItemInfo;
class CHWItemShowInfo;
class CHWInfo;
class HWItemResultsLoader;
class HWPupilAnswersLoader;
class HWRedFlowers;

// One item's results for the sender: the item with its key and explanation, the pupils' answers in
// groups by answer with their chart, and the class's pupils without an answer; steps to the previous and
// next items. In full screen keys, explanations and wrong answers wait behind a tap. Made while
// "HomeWorkInfo" and "ItemShow" are published.
class CHomeWorkShowItem : public CCommonScene {
public:
    CREATE_FUNC(CHomeWorkShowItem);
    static cocos2d::CCScene* scene();
    // Makes the results view of that item of the record and pushes it; false when it is not made.
    static bool Push(CHWInfo* record, CHWItemShowInfo* shown);
    ~CHomeWorkShowItem() override;

    bool init() override;
    void onEnter() override;
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;
    void OnPrevButton(cocos2d::CCObject* sender, int event) override;
    void OnNextButton(cocos2d::CCObject* sender, int event) override;

    void BuildContent();
    bool OpenNeighbourItem(CHWItemInfo* item);
    bool ReplaceWithItem(CHWItemShowInfo* shown);
    bool OpenPupil(int id);
    bool OnGroupListEvent(int id, void* p1, void* p2, void* userData);
    bool OnFillAnswerEvent(int id, void* p1, void* p2, void* userData);
    bool OnShowExplanation(int id, void* p1, void* p2, void* userData);
    bool OnShowWrongFills(int id, void* p1, void* p2, void* userData);
    bool OnMenuResult(int id, void* p1, void* p2, void* userData);
    // A flower tap beside one pupil's upload answer.
    bool OnFlowerIconEvent(int id, void* p1, void* p2, void* userData);

    bool AddUploadAnswers(cocos2d::CCArray* controls);
    bool AddJudgeGroups(cocos2d::CCArray* controls);
    bool AddChoiceGroups(cocos2d::CCArray* controls);
    bool AddMultiChoiceGroups(cocos2d::CCArray* controls);
    bool AddFillGroups(cocos2d::CCArray* controls);

    // The neighbour of the shown item among the record's items (-1 before, +1 after); null at the ends.
    CHWItemInfo* Neighbour(int step) const;

    CHWInfo* record = nullptr;        // retained
    CHWItemShowInfo* shown = nullptr;  // retained
    CListView* listView = nullptr;
    bool fullScreen = false;
    float scale = 1;
    float contentFontSize = 35;
    int nextSortGroup = 0;
    int nextSortIndex = 0;
    // Controls kept back in full screen until their line is tapped.
    cocos2d::CCArray* hiddenExplanation = nullptr;
    cocos2d::CCArray* hiddenWrongFills = nullptr;
    CLCClickText* explanationLine = nullptr;
    CLCClickText* wrongFillsLine = nullptr;
    HWRedFlowers* flowers = nullptr;  // retained

private:
    CHomeWorkShowItem() = default;
    void Place(cocos2d::CCArray* controls, CLCBase* control);
    void AddSpacer(cocos2d::CCArray* controls);
    void AddGroupList(cocos2d::CCArray* controls, const std::string& caption, const std::vector<int>& users,
                      bool correct);
    void AddChart(cocos2d::CCArray* controls, bool multi);
    void AddNoAnswerList(cocos2d::CCArray* controls);
    void ShowHidden(cocos2d::CCArray* hidden);
    std::string GroupCaption(const std::string& label, bool correct) const;

    HWItemResultsLoader* loader = nullptr;  // retained
    HWPupilAnswersLoader* pupilLoader = nullptr;  // retained
};
