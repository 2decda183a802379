#pragma once

#include "engine/core/CCLayerColor.h"

#include <functional>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CEasyScene;
class CFrameLabel;
class CListView;
class CRichEdit;
class vqJson;

// One question read-only in a list: its number, its text with the options below, and the kind,
// must-answer and anonymous labels in a column on the right. At most 99 questions are shown.
class CResearchViewCell : public cocos2d::CCLayerColor {
public:
    static constexpr int kMaxQuestions = 99;

    static CResearchViewCell* create();
    // False for the hundredth and later questions and for a question of unknown kind. With `hideAnswers`
    // no box is checked and every fill-in frame is empty.
    bool InitWithQuestion(int position, vqJson* question, float width, bool hideAnswers);
    // A new list on the screen's "main" widget with a cell per question of the document, scrolled to the
    // first; `hideAnswers` tells which questions show no answers. Null when the list cannot be made.
    static CListView* ShowQuestions(CEasyScene* screen, vqJson* document,
                                    const std::function<bool(vqJson*)>& hideAnswers,
                                    std::vector<CResearchViewCell*>* cells);

    bool IsChecked(int option) const;
    CFrameLabel* GetFillFrame(int option) const;
    cocos2d::CCLabelTTF* GetNumberLabel() const { return numberLabel; }
    const std::vector<cocos2d::CCLabelTTF*>& GetSideLabels() const { return sideLabels; }
    const std::vector<cocos2d::CCLabelTTF*>& GetOptionLabels() const { return optionLabels; }

private:
    CResearchViewCell() = default;
    void AddOption(vqJson* option, int position, bool hideAnswers);
    void Layout(float width);

    int questionType = 0;
    float margin = 40;
    float gap = 20;
    float fontSize = 35;
    float contentWidth = 0;
    cocos2d::CCLabelTTF* numberLabel = nullptr;
    std::vector<cocos2d::CCLabelTTF*> sideLabels;  // kind, then the flags
    CRichEdit* text = nullptr;
    cocos2d::CCLayerColor* textBackground = nullptr;
    std::vector<cocos2d::CCLabelTTF*> optionLabels;
    std::vector<cocos2d::CCSprite*> checkBoxes;
    std::vector<bool> checked;
    std::vector<CFrameLabel*> fillFrames;
};
