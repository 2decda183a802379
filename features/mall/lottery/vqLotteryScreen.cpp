#include "features/mall/lottery/vqLotteryScreen.h"

#include "engine/core/CCDirector.h"
#include "features/mall/lottery/vqLotteryInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

void ShowLotteryResultError(int result) {
    std::string key;
    AppendFormat(&key, "@msg_lottery_erro_%d", result);
    std::string text = GetMsgString(key.c_str());
    if (text.empty())
        FormatMsgString(&text, "@msg_lottery_erro_other", result);
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk, nullptr, nullptr);
}

void ShowLotteryPrize(CLCBase* root, const vqLotteryPrize& prize) {
    std::string won;
    FormatRscString(&won, "@lottery_win_something", prize.name.c_str());
    const std::pair<const char*, const std::string*> texts[] = {{"Label_28", &won}, {"Label_31", &prize.describe}};
    for (const auto& [name, text] : texts) {
        if (auto* label = dynamic_cast<CLCText*>(root->FindByName(name))) {
            label->SetOverflowEllipsis(true, "..");
            label->SetText(text->c_str());
        }
    }
}

bool vqLotteryScreen::InitWithLayout(const char* layout) {
    if (!CEasyScene::init() || !LoadLayoutAsControls(layout))
        return false;
    PopOnClick("Button_37");
    return true;
}

CLCBase* vqLotteryScreen::Root() const {
    return static_cast<CLCBase*>(rootControl);
}

void vqLotteryScreen::PopOnClick(const char* name) {
    if (auto* button = dynamic_cast<CLCButton*>(Root()->FindByName(name)))
        button->event.SetHandler(this, event_selector(vqLotteryScreen::onPopButton), nullptr);
}

void vqLotteryScreen::keyBackClicked() {
    Close();
}

void vqLotteryScreen::Close() {
    cocos2d::CCDirector::sharedDirector()->popScene();
}

bool vqLotteryScreen::onPopButton(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        Close();
    return true;
}
