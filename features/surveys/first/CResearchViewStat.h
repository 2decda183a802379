#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/scene/CHideNodeTool.h"
#include "ui/widgets/views/CEventScrollView.h"
#include "ui/widgets/views/CPageTableView.h"

#include <vector>

namespace cocos2d {
class CCLabelTTF;
class CCLayerColor;
class CCSprite;
}  // namespace cocos2d
class CFrameRichEdit;
class CResearchBaseInfo;
class CRichEdit;
class CStatNode;
class vqJson;

// One question of the statistics: its kind and flags, its numbered text, the options with the viewer's
// own marks (or his fill-ins) and a chart of how many chose each option.
class CProblemStatTableCell : public CEventScrollView {
public:
    static CProblemStatTableCell* create();
    ~CProblemStatTableCell() override;
    // False for a question of unknown kind.
    bool InitWithQuestion(vqJson* question, int index, const cocos2d::CCSize& pageSize);

    CStatNode* GetChart() const { return chart; }
    bool IsChecked(int option) const;
    CFrameRichEdit* GetFillFrame(int option) const;
    const std::vector<cocos2d::CCLabelTTF*>& GetFlagLabels() const { return flagLabels; }
    const std::vector<cocos2d::CCLabelTTF*>& GetOptionLabels() const { return optionLabels; }

private:
    CProblemStatTableCell() = default;
    void AddOption(vqJson* option, int position, float width);
    bool FinishChart(float width);
    void Layout();

    CResearchBaseInfo* record = nullptr;  // retained
    int questionType = 0;
    cocos2d::CCSize pageSize;
    float margin = 60;
    float gap = 30;
    float fontSize = 45;
    cocos2d::CCLabelTTF* kindLabel = nullptr;
    std::vector<cocos2d::CCLabelTTF*> flagLabels;
    CRichEdit* text = nullptr;
    cocos2d::CCLayerColor* textBackground = nullptr;
    std::vector<cocos2d::CCLabelTTF*> optionLabels;
    std::vector<cocos2d::CCSprite*> checkBoxes;
    std::vector<bool> checked;
    std::vector<CFrameRichEdit*> fillFrames;
    CStatNode* chart = nullptr;
};

// One page per question of the statistics document.
class CProblemStatTableView : public CPageTableView {
public:
    static CProblemStatTableView* create(const cocos2d::CCSize& size);
    int NumberOfPages() override { return static_cast<int>(questions.size()); }
    cocos2d::CCNode* CreatePageNode(int page) override { return CreatePageCell(page); }
    CProblemStatTableCell* CreatePageCell(int index);

    std::vector<vqJson*> questions;  // the document's, not owned
};

// A survey's statistics one question per page; "exchange" leads on to the list of who answered. The record
// comes in "ResearchInfo" and is held while the screen lives.
class CResearchViewStat : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ResearchScene/ResearchViewStat.json";

    static CResearchViewStat* create();
    static cocos2d::CCScene* scene();
    ~CResearchViewStat() override;

    bool init() override;
    void onEnter() override;
    bool OnPageChanged(int id, void* p1, void* page, void* userData);
    void OnBackButton(cocos2d::CCObject* sender, int event);
    void OnRespondentsButton(cocos2d::CCObject* sender, int event);

    CProblemStatTableView* GetTable() const { return table; }
    bool IsRespondentsShown() const { return respondentsShown; }

private:
    CResearchViewStat() = default;

    CResearchBaseInfo* record = nullptr;  // retained
    CProblemStatTableView* table = nullptr;
    CHideNodeTool respondentsTool;
    bool respondentsShown = false;
};
