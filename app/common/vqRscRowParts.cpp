#include "app/public/vqRscRowParts.h"

#include "app/public/CNewRscInfo.h"
#include "base/vqJson.h"
#include "runtime/vqNameServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

const ccColor3B kLinkColour = {64, 64, 255};
const ccColor3B kCaptionColour = {128, 128, 128};
const ccColor3B kAlertColour = {255, 0, 0};
const ccColor3B kBandColour = {211, 211, 211};

float Scale() {
    return static_cast<float>(StdFontSize(1000)) / 1000.0f;
}

std::string NameOf(int userId) {
    return userId ? GetNameServices().GetDisplayName(userId, false, true, nullptr) : std::string();
}

CLCText* CaptionedText(const char* caption, const std::string& text, const ccColor3B& colour, float size,
                       float width) {
    CLCText* row = CLCText::create();
    row->InitText(text.c_str(), size, 0, colour, width);
    row->multiLine = true;
    row->SetCaption(caption, false, size, kCaptionColour);
    return row;
}

}  // namespace

CLCBase* vqRscRowParts::MakeVideo(CNewRscInfo* record, float width, SEL_EventHandler onTap) {
    vqJson summary;
    vqJson* video = !record->video_id.empty() && summary.parse(record->summary.c_str())
                        ? summary.getObject("video", false)
                        : nullptr;
    CLCVideo* control = video ? CLCVideo::create() : nullptr;
    if (!control || !control->InitFromJson(video, width))
        return nullptr;
    control->event.SetHandler(record, onTap, nullptr);
    return control;
}

CLCBase* vqRscRowParts::Gap(float width) {
    CLCEmpty* gap = CLCEmpty::create();
    gap->Init(std::max(1.0f, 2 * Scale()), width);
    return gap;
}

CLCBase* vqRscRowParts::ClosingBand() {
    return CLCEmpty::CreateSeparator(60 * Scale(), kBandColour);
}

CLCClickText* vqRscRowParts::MakeLink(const char* text, float fontSize, float width) {
    CLCClickText* link = CLCClickText::create();
    link->InitText(text, 1.2f * fontSize, 0, kLinkColour, width);
    return link;
}

void vqRscRowParts::AppendStateRows(CNewRscInfo* record, std::vector<CLCBase*>* rows, float fontSize,
                                    float width) {
    const std::string state = record->GetStateText();
    if (!state.empty()) {
        rows->push_back(CaptionedText("@hw_stu_status", state, kAlertColour, fontSize, width));
        rows->push_back(Gap(width));
    }
    if (record->template_state != CNewRscInfo::kRejectedState)
        return;
    std::string reason = record->reject;
    if (record->show_auditor && record->audit_user_id != 0)
        reason += " " + NameOf(record->audit_user_id);
    rows->push_back(CaptionedText("@rsc_reject_reason", reason, {33, 33, 33}, fontSize, width));
    rows->push_back(Gap(width));
}
