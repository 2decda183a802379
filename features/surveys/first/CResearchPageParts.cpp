/*
 * Builds the small cocos2d nodes that question pages are put together from, reading the question's
 * JSON where one is passed in. The methods are static and keep no state between calls. Order
 * matters only for FitToContent, which measures a text that must already hold its content. The
 * kind and flag labels are all made through Label, and QuestionText is ContentText with a number
 * as its prefix.
 */
#include "features/surveys/first/CResearchPageParts.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "features/surveys/first/CRshStatistics.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "宋体";
constexpr int kReadOnlyFlags = 32;

}  // namespace

CCLabelTTF* CResearchPageParts::Label(const std::string& text, float size, ccColor3B colour, float width) {
    // A height of 0 leaves the label free to grow with its wrapped lines. Both forms are
    // autoreleased, so the caller must add or retain the result.
    CCLabelTTF* label =
        width > 0 ? CCLabelTTF::create(text.c_str(), kFont, size, CCSize(width, 0), kCCTextAlignmentLeft)
                  : CCLabelTTF::create(text.c_str(), kFont, size);
    label->setColor(colour);
    label->setAnchorPoint(ccp(0, 1));
    return label;
}

CCLabelTTF* CResearchPageParts::KindLabel(int questionType, float size) {
    switch (questionType) {
        case CRshStatistics::kSingle:
            return Label(GetRscString("@labeltxt_research_singleselect", ""), size, kGrey);
        case CRshStatistics::kMultiple:
            return Label(GetRscString("@labeltxt_research_multiselect", ""), size, kRed);
        case CRshStatistics::kFillIn:
            return Label(GetRscString("@labeltxt_research_fill", ""), size, kGrey);
        default:
            return nullptr;
    }
}

std::vector<CCLabelTTF*> CResearchPageParts::FlagLabels(vqJson* question, float size, ccColor3B must,
                                                        ccColor3B anonymous) {
    std::vector<CCLabelTTF*> labels;
    // Each flag is tested on its own: a tag with both gives two labels, must-answer first, and a
    // missing tag reads as 0 and gives an empty list.
    const int tag = question->getInt("tag", 0);
    if (tag & 1)
        labels.push_back(Label(GetRscString("@labeltxt_research_mustdo", ""), size, must));
    if (tag & CRshStatistics::kAnonymousTag)
        labels.push_back(Label(GetRscString("@labeltxt_research_cryptonym", ""), size, anonymous));
    return labels;
}

CRichEdit* CResearchPageParts::QuestionText(vqJson* question, int index, float width, float height,
                                            float size) {
    // The index counts from 0, so the first question is led by "1.".
    return ContentText(question, std::to_string(index + 1) + ".", width, height, size);
}

CRichEdit* CResearchPageParts::ContentText(vqJson* question, const std::string& prefix, float width,
                                           float height, float size) {
    CRichEdit* text = CRichEdit::create();
    text->InitWithStyle(CCSize(width, height), kReadOnlyFlags);
    text->SetFontSize(size);
    const std::string content = question->getString("content", "");
    if (!content.empty() && content[0] == '<') {
        // Only the content is handed to the parser; the prefix is set separately beforehand.
        text->SetText(prefix.c_str());
        text->ParseRichText(content.c_str(), static_cast<int>(content.size()));
    } else {
        text->SetText((prefix + content).c_str());
    }
    return text;
}

void CResearchPageParts::FitToContent(CRichEdit* text, float size) {
    // At size 30 the floor is 36: content 20 high gives 36, content 90 high gives 90. The width is
    // left as it was.
    const float height = std::max(size * 1.2f, text->getContainer()->getContentSize().height);
    text->setViewSize(CCSize(text->getViewSize().width, height));
    text->Relayout(false);
}

CCSprite* CResearchPageParts::CheckBox(bool single, bool pressed, float size) {
    const char* picture = single ? (pressed ? "images/checkbox/rpress.png" : "images/checkbox/rnormal.png")
                                 : (pressed ? "images/checkbox/lpress.png" : "images/checkbox/lnormal.png");
    CCSprite* box = CCSprite::create(picture);
    // A picture that can't be loaded gives null; an empty sprite then stands in, so that the calls
    // below have a node to work on.
    if (!box)
        box = CCSprite::create();
    // A size of 48 gives a scale of 0.5.
    box->setScale(size / 96);
    box->setAnchorPoint(ccp(0, 0.5f));
    return box;
}
