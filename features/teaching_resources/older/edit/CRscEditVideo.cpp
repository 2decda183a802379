#include "features/teaching_resources/older/edit/CRscEditVideo.h"

#include "base/vqJson.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCVideo.h"

namespace {

constexpr cocos2d::ccColor3B kCaptionColour = {128, 128, 128};

}  // namespace

CRscEditWeiKe* CRscEditWeiKe::create() {
    auto* kind = new CRscEditWeiKe();
    kind->SetAddCaption("@rsc_edit_add_problem_weike");
    kind->autorelease();
    return kind;
}

CRscEditLuKe* CRscEditLuKe::create() {
    auto* kind = new CRscEditLuKe();
    kind->SetAddCaption("");
    kind->autorelease();
    return kind;
}

bool CRscEditVideo::CreateVideoControl(vqJson* json) {
    video = CLCVideo::create();
    if (!video)
        return false;
    video->editable = true;
    vqJson* stored = json ? json->getObject("video", false) : nullptr;
    const bool loaded = stored && video->InitFromJson(stored, owner->getViewSize().width);
    video->SetCaption("@weike_edit_src", true, captionFontSize, kCaptionColour);
    if (!loaded)
        video->ResetBeforeInit();
    AddControl(video);
    return true;
}

bool CRscEditVideo::SaveToJson(vqJson* json, const char* key) {
    if (!CRscEditProblem::SaveToJson(json, key))
        return false;
    return video->SaveToJson(json->getObject(key, true), "video");
}

bool CRscEditVideo::IsEmpty() {
    return video->IsEmpty();
}

bool CRscEditVideo::HasEmptyPart() {
    return video->IsEmpty() || CRscEditProblem::HasEmptyPart();
}
