/*
 * Makes the row groups that the lesson and teacher pages have in common and appends them to the
 * caller's array. A group without content adds nothing, not even its spacer, so callers need not
 * test for it first. Sizes follow the current design scale.
 */
#include "features/training/detail/vqTrainingPageRows.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

using namespace cocos2d;

namespace vqTrainingPageRows {
namespace {

constexpr ccColor3B kCaption = {128, 128, 128};
constexpr ccColor3B kSeparator = {236, 236, 236};
constexpr float kStripCardSide = 250;

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

}  // namespace

void AddSpacer(CCArray* rows, float height) {
    rows->addObject(CLCEmpty::CreateSeparator(height, kSeparator));
}

CLCMultiNodeButton* AddTeacherStrip(CCArray* rows, const std::vector<CTrainingTeacherInfo*>& teachers) {
    // The test comes before the spacer, so an empty list leaves no gap behind, and the caller
    // learns from the null that there is no strip to attach a handler to.
    if (teachers.empty())
        return nullptr;
    const float s = Scale();
    AddSpacer(rows, 20 * s);
    CLCMultiNodeButton* strip = CLCMultiNodeButton::create();
    strip->SetCaption("@tr_s_teachers", true, 35 * s, kCaption);
    // Items keep the teacher's index even when an earlier teacher makes no card. With three
    // teachers and no card for the second, the strip holds two items with the values 0 and 2.
    strip->itemSpacing = 40 * s;
    // A teacher without a portrait makes no card and takes no place in the strip.
    for (size_t i = 0; i < teachers.size(); ++i)
        if (CCNode* card = CTrainingTeacherInfo::CreateTeacherNode(teachers[i], kStripCardSide))
            strip->AddNode(card, static_cast<int>(i));
    rows->addObject(strip);
    return strip;
}

void AddIntro(CCArray* rows, const std::string& intro, float width) {
    if (intro.empty())
        return;
    vqJson content;
    // Text that does not parse, a missing list and an empty list are treated alike, and the rows
    // stay untouched.
    std::vector<vqJsonNode*>* items = content.parse(intro.c_str()) ? content.getArray("list") : nullptr;
    if (!items || items->empty())
        return;
    AddSpacer(rows, 20 * Scale());
    // Counts the controls made, not the entries read, so entries that yield no control do not use
    // up the limit. After 500 the remaining entries are passed over without building anything.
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
