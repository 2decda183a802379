#include "ui/scene/vqNoGapSwitch.h"

#include "base/vqJson.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor4B kSeparatorColor{0xF5, 0xF5, 0xF5, 255};
constexpr ccColor3B kTextColor{0x80, 0x80, 0x80};
constexpr float kMinFontSize = 0.01f;

}  // namespace

CLCSwitchs* CreateNoGapSwitch(bool on, float fontSize) {
    CLCSwitchs* noGap = CLCSwitchs::create();
    noGap->fontSize = fontSize < kMinFontSize ? static_cast<float>(StdFontSize(35)) : fontSize;
    noGap->SetItemImages("images/checkbox/normal1.png", "images/checkbox/press1.png");
    noGap->AddItem("@lc_nogap", on, 0);
    return noGap;
}

CLCSwitchs* AddNoGapSwitch(CListView* list, bool on, float fontSize) {
    const float width = list->getViewSize().width;
    const float line = std::max(1.0f, 2 * GetScreenStateServices().GetDesignScale());
    list->AddNode(CCLayerColor::create(kSeparatorColor, width, line));
    CLCSwitchs* noGap = CreateNoGapSwitch(on, fontSize);
    noGap->InitSwitchs(false, width);
    noGap->SetTextColor(kTextColor);
    noGap->Build();
    list->AddNode(noGap);
    return noGap;
}

void SaveNoGapChoice(CLCSwitchs* noGap, vqJson* json) {
    const bool on = noGap && noGap->GetItemCount() > 0 && noGap->GetItem(0)->selected;
    if (on && json)
        json->setInt("nogap", 1);
    vqSettingsDocumentServices& app = GetSettingsDocumentServices();
    if (vqJson* settings = app.GetSettingsDocument()) {
        settings->setChildInt("setting", "nogap", on ? 1 : 0);
        app.SaveSettingsDocument();
    }
}
