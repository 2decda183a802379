/*
 * Builds the shared pieces of comment and reply cells from a user id, a time and a count. Header
 * joins Avatar, NameLabel and TimeText into one row, while IconWithCount stands on its own. Names
 * come from the name service, so a header can be shown before the name is known. Header applies
 * the design scale itself; the other functions take finished sizes from their caller.
 */
#include "features/training/comments/vqTrainingCommentCells.h"

#include "base/vqDateTime.h"
#include "engine/core/CCSprite.h"
#include "features/training/vqTrainingLabel.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/CDynaTextMng.h"
#include "ui/common/CLayoutNodeTool.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/nodes/vqNodeRow.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kName = {43, 43, 43};
constexpr ccColor3B kGrey = {102, 102, 102};

}  // namespace

namespace vqTrainingCommentCells {

CCNode* Avatar(int userId, float side) {
    CLCImage* logo = CLCImage::create();
    if (!logo)
        return nullptr;
    logo->InitWithRect(CCSize(side, side), CCPointZero, ccc3(255, 255, 255));
    logo->SetUserLogo(userId, false);
    return logo;
}

// A display name, fetched when missing and filled in when it arrives.
CVQLabelTTF* NameLabel(int id, bool isGroup, float fontSize, float width, const ccColor3B& colour) {
    bool stale = false;
    const std::string name = GetNameServices().GetDisplayName(id, isGroup, true, &stale);
    // The fetch is given no callback, because the label is bound to the text manager below to
    // receive the name later.
    if (stale)
        GetNameServices().FetchIdInfo(id, isGroup, nullptr, nullptr, nullptr);
    CVQLabelTTF* label = TrainingLabel(name, fontSize, width, colour);
    if (label)
        if (CDynaTextMng* texts = CDynaTextMng::Registered())
            texts->BindLabelTTF(label);
    return label;
}

std::string TimeText(int64_t written) {
    char text[128] = "";
    // An unknown time, stored as 0, leaves the buffer as the empty string it started with.
    if (written > 0)
        vq_format_relative_time(text, &written, true, true);
    return text;
}

// Avatar at the left, the name with the time beside it, and an optional second line under the name.
CCNode* Header(int userId, int64_t written, CCNode* secondLine) {
    const float s = GetScreenStateServices().GetDesignScale();
    const float g = 40 * s;
    CCNode* avatar = Avatar(userId, 96 * s);
    CCLayer* nameLine =
        vqNodeRow({NameLabel(userId, false, 35 * s, 0, kName), TrainingLabel(TimeText(written), 30 * s, 0, kGrey)}, g);
    CLayoutNodeTool* block = CLayoutNodeTool::create();
    block->AddNode(nameLine);
    if (secondLine)
        block->AddNode(secondLine);
    CCLayer* names = block->BuildLayer(20 * s, 0, nullptr);
    CCLayer* header = vqNodeRow({avatar, names}, g);
    // Top-aligned: the row centres its nodes, so each is lifted to the top.
    const float height = vqShownHeight(header);
    // In a row 96 high, names 60 high sit centred from 18 to 78; adding (96 - 60) / 2 = 18 brings
    // their top to 96. An avatar as high as the row moves by 0.
    for (CCNode* node : {avatar, static_cast<CCNode*>(names)})
        if (node)
            node->setPositionY(node->getPositionY() + (height - vqShownHeight(node)) / 2);
    return header;
}

CCNode* IconWithCount(const char* icon, const std::string& count, float iconHeight, float fontSize,
                      const ccColor3B& colour, float gap) {
    CCSprite* picture = CCSprite::create(icon);
    // One factor taken from the height keeps the proportions: a picture 100 high asked to be 50 is
    // scaled by 0.5. The test keeps out a picture that failed to load and a division by zero.
    if (picture && picture->getContentSize().height > 0)
        picture->setScale(iconHeight / picture->getContentSize().height);
    CCNode* label = count.empty() ? nullptr : TrainingLabel(count, fontSize, 0, colour);
    return vqNodeRow({picture, label}, gap);
}

}  // namespace vqTrainingCommentCells

