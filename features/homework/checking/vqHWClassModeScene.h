#pragma once

#include "features/homework/checking/vqHWQuestionSet.h"
#include "ui/scene/CCommonScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include "engine/core/ccTypes.h"

#include <map>
#include <string>
#include <vector>

class CLCBase;
class CLCLayout;
class CLCListView;
class vqHWTopicItem;
class vqHomework;
class vqTopicObject;

// Shows a homework's questions one at a time in large type to a class: the question, then buttons that
// reveal its answer (not for subjective questions) and its explanation. The main window takes the
// desktop's work area while it is shown and gets its first size back when it closes.
class vqHWClassModeScene : public CCommonScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/NewHomeWork/9x16/zy_zhengquelv_dz.json";
    static constexpr const char* kOkImage = "ui/NewHomeWork/tcktms01.png";
    static constexpr int kAppId = 1146;
    enum RowKind { kQuestionRow = 1, kAnswerRow = 2, kExplanationRow = 3 };
    enum Revealed { kAnswerRevealed = 1, kExplanationRevealed = 2 };
    // Tag of the revealed answer's text in its row.
    static constexpr int kAnswerText = 20;

    // Null without a homework or questions, for an index out of range or when the layout lacks a widget.
    static cocos2d::CCScene* scene(vqHomework* homework, const std::vector<vqTopicObject*>& questions,
                                   int index);
    static vqHWClassModeScene* create(vqHomework* homework, const std::vector<vqTopicObject*>& questions,
                                      int index);

    ~vqHWClassModeScene() override;
    bool init() override;
    void onEnter() override;
    void OnBackButton(cocos2d::CCObject* sender, int event) override;
    void OnOkButton(cocos2d::CCObject* sender, int event) override;
    void OnPrevButton(cocos2d::CCObject* sender, int event) override;
    void OnNextButton(cocos2d::CCObject* sender, int event) override;

    void ShowQuestion(int index);

    // Cell delegate: rows keep the order they were added in.
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }
    float MeasureCell(vqListViewCellNodeData* data, cocos2d::CCNode* node) override;

    // What tests read.
    int GetCurrent() const { return current; }
    CLCListView* GetList() const { return list; }
    int RevealedOf(vqTopicObject* question) const;
    bool IsPrevEnabled();
    bool IsNextEnabled();
    static constexpr cocos2d::ccColor3B kDimmedTitleColor = {140, 170, 200};

private:
    vqHWClassModeScene();
    bool TakeTemplates();
    void StyleBarButtons();
    void EnableBarButton(const char* name, bool enabled);
    CLCLayout* MakeQuestionRow(vqTopicObject* question);
    CLCLayout* MakeRevealRow(vqTopicObject* question, int kind);
    void ShowAnswerIn(CLCLayout* inner, vqTopicObject* question);
    float AddRowText(CLCLayout* inner, const std::string& text, float x, cocos2d::ccColor3B colour, int tag);
    void AddExplanation(CLCLayout* row, CLCLayout* inner, vqTopicObject* question);
    void RefreshRow(int kind);
    bool OnRevealEvent(int id, void* sender, void* p2, void* userData);

    vqHWQuestionSet set;
    int current = 0;
    CLCListView* list = nullptr;
    CLCBase* answerTemplate = nullptr;       // retained
    CLCBase* explanationTemplate = nullptr;  // retained
    std::map<vqTopicObject*, int> revealed;
    std::map<int, vqHWTopicItem*> shownRows;  // by kind, while the question is shown
    float largeFont = 120;
    float margin = 0;
    cocos2d::ccColor3B barTitleColor = {255, 255, 255};
};
