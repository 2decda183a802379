#include "features/training/detail/vqTrainingPageRows.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "features/training/vqTrainingLabel.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/CLayoutNodeTool.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

using namespace cocos2d;

namespace vqTrainingPageRows {
namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kCaption = {128, 128, 128};
constexpr ccColor3B kSeparator = {236, 236, 236};
constexpr ccColor3B kPlaceholder = {211, 211, 211};

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

CCNode* Portrait(const CTrainingTeacherInfo* teacher, float side) {
    CDownloadImageNode* portrait = teacher->portrait.empty() ? nullptr : CDownloadImageNode::create();
    if (portrait && portrait->InitWithColour(CCSize(side, side), teacher->portrait.c_str(), teacher->portraitWidth,
                                             teacher->portraitHeight, kPlaceholder)) {
        portrait->StartTask();
        return portrait;
    }
    const ccColor4B grey = {kPlaceholder.r, kPlaceholder.g, kPlaceholder.b, 255};
    return CCLayerColor::create(grey, side, side);
}

}  // namespace

void AddSpacer(CCArray* rows, float height) {
    rows->addObject(CLCEmpty::CreateSeparator(height, kSeparator));
}

CCNode* TeacherCard(const CTrainingTeacherInfo* teacher, float side) {
    CLayoutNodeTool* card = CLayoutNodeTool::create();
    card->AddNode(Portrait(teacher, side));
    card->AddNode(TrainingLabel(teacher->name, 30 * Scale(), side, kText));
    return card->BuildLayer(10 * Scale(), 0, nullptr);
}

CLCMultiNodeButton* AddTeacherStrip(CCArray* rows, const std::vector<CTrainingTeacherInfo*>& teachers) {
    if (teachers.empty())
        return nullptr;
    const float s = Scale();
    AddSpacer(rows, 20 * s);
    CLCMultiNodeButton* strip = CLCMultiNodeButton::create();
    strip->SetCaption("@tr_s_teachers", true, 35 * s, kCaption);
    strip->itemSpacing = 40 * s;
    for (size_t i = 0; i < teachers.size(); ++i)
        if (teachers[i])
            strip->AddNode(TeacherCard(teachers[i], 250 * s), static_cast<int>(i));
    rows->addObject(strip);
    return strip;
}

void AddIntro(CCArray* rows, const std::string& intro, float width) {
    if (intro.empty())
        return;
    vqJson content;
    std::vector<vqJsonNode*>* items = content.parse(intro.c_str()) ? content.getArray("list") : nullptr;
    if (!items || items->empty())
        return;
    AddSpacer(rows, 20 * Scale());
    size_t made = 0;
    for (vqJsonNode* item : *items) {
        vqJson* object = item ? item->getObject() : nullptr;
        CLCBase* control = object && made < kMaxIntroControls ? CLCBase::CreateFromJson(object, width) : nullptr;
        if (!control)
            continue;
        control->setOpacity(255);
        rows->addObject(control);
        ++made;
    }
}

}  // namespace vqTrainingPageRows
