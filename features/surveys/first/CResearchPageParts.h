#pragma once

#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CRichEdit;
class vqJson;

// The pieces the question pages of the first-design screens are made of: the kind and flag labels, the
// numbered question text and the check boxes.
class CResearchPageParts {
public:
    static constexpr cocos2d::ccColor3B kGrey = {128, 128, 128};
    static constexpr cocos2d::ccColor3B kRed = {255, 0, 0};
    static constexpr cocos2d::ccColor3B kBlack = {0, 0, 0};

    // Anchored at its top left; a width above 0 wraps the text.
    static cocos2d::CCLabelTTF* Label(const std::string& text, float size, cocos2d::ccColor3B colour,
                                      float width = 0);
    // Single choice and fill-in in grey, multiple choice in red; null for an unknown kind.
    static cocos2d::CCLabelTTF* KindLabel(int questionType, float size);
    // The must-answer and anonymous labels the question's tag asks for, in the colours given.
    static std::vector<cocos2d::CCLabelTTF*> FlagLabels(vqJson* question, float size, cocos2d::ccColor3B must,
                                                        cocos2d::ccColor3B anonymous);
    // The question's number and text, read-only; markup begins with a tag, anything else is plain text.
    static CRichEdit* QuestionText(vqJson* question, int index, float width, float height, float size);
    // The same led by `prefix` (none: the text alone).
    static CRichEdit* ContentText(vqJson* question, const std::string& prefix, float width, float height,
                                  float size);
    // As high as its content, at least one line.
    static void FitToContent(CRichEdit* text, float size);
    // The round (single choice) or square box, plain or pressed, scaled to the text size.
    static cocos2d::CCSprite* CheckBox(bool single, bool pressed, float size);
};
