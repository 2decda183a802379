/*
 * Builds the close dialog from a JSON layout and runs it on top of a scene. Show creates it and
 * hands over two callbacks; taps change m_choice, which ShowChoice copies back to the check boxes,
 * and the buttons lead to Apply or Cancel. On a close, Apply also ends the dialog; as a settings
 * page it stays open until Cancel. Current finds the dialog by its tag, which lets callers keep to
 * one at a time.
 */
#include "app/window/vqCloseDialog.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/GUIReader.h"
#include "engine/core/ui/Label.h"
#include "runtime/vqTextTables.h"

#include <utility>

using namespace cocos2d;

namespace {

constexpr int kDialogZOrder = 10000;
constexpr int kDialogTag = 0x436c6f73;

// Texts of the two modes: caption, first and second button.
struct ModeTexts {
    const char* caption;
    const char* apply;
    const char* close;
};
constexpr ModeTexts kOnCloseTexts = {"@closewnd_caption", "@btntxt_ok", "@btntxt_cancel"};
constexpr ModeTexts kSettingsTexts = {"@closewnd_settings_caption", "@btntxt_apply", "@btntxt_close"};

// The labels beside the three check boxes. This desktop has no tray: hiding the window minimises it.
constexpr std::pair<const char*, const char*> kChoiceTexts[] = {
    {"Label_hide", "@closewnd_minimise"}, {"Label_quit", "@closewnd_quit"}, {"Label_noask", "@closewnd_noask"}};

ui::CheckBox* checkBox(ui::TouchGroup* group, const char* name) {
    return dynamic_cast<ui::CheckBox*>(group->getWidgetByName(name));
}

}  // namespace

vqCloseDialog* vqCloseDialog::Show(Mode mode, const vqCloseSettings& current, ApplyHandler onApply,
                                   EndHandler onEnd) {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // With no scene running yet, the dialog goes on the one on top of the stack; with neither,
    // Show returns null and the callbacks are never called.
    if (!scene)
        scene = CCDirector::sharedDirector()->getSceneStackTopScene();
    auto* dialog = new vqCloseDialog();
    if (!scene || !dialog->initWith(mode, current)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    dialog->m_onApply = std::move(onApply);
    dialog->m_onEnd = std::move(onEnd);
    scene->addChild(dialog, kDialogZOrder, kDialogTag);
    return dialog;
}

vqCloseDialog* vqCloseDialog::Current() {
    CCDirector* director = CCDirector::sharedDirector();
    // Looks in both places where Show may have put the dialog. The cast rules out another kind of
    // child with the same tag.
    for (CCScene* scene : {director->getRunningScene(), director->getSceneStackTopScene()}) {
        if (auto* dialog = scene ? dynamic_cast<vqCloseDialog*>(scene->getChildByTag(kDialogTag)) : nullptr)
            return dialog;
    }
    return nullptr;
}

bool vqCloseDialog::initWith(Mode mode, const vqCloseSettings& current) {
    if (!TouchGroup::init())
        return false;
    ui::Widget* root = ui::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    if (!root) {
        CCLog("close dialog: cannot load %s", kLayout);
        return false;
    }
    addWidget(root);
    m_pHide = checkBox(this, "CheckBox_hide");
    m_pQuit = checkBox(this, "CheckBox_quit");
    m_pNoAsk = checkBox(this, "CheckBox_noask");
    auto* apply = dynamic_cast<ui::Button*>(getWidgetByName("Button_ok"));
    auto* close = dynamic_cast<ui::Button*>(getWidgetByName("Button_cancel"));
    auto* caption = dynamic_cast<ui::Label*>(getWidgetByName("Label_title"));
    ui::Widget* panel = getWidgetByName("Panel_dlg");
    // Whatever is dereferenced later without a check must exist here. The choice labels are
    // optional and are skipped below when missing.
    if (!m_pHide || !m_pQuit || !m_pNoAsk || !apply || !close || !caption || !panel) {
        CCLog("close dialog: %s lacks its widgets", kLayout);
        return false;
    }
    // The dimmed backdrop covers the whole window whatever its shape; the dialog sits in its middle.
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    root->setSize(win);
    panel->setPosition(CCPoint(win.width / 2, win.height / 2));

    m_mode = mode;
    m_choice = current;
    const ModeTexts& texts = mode == Mode::Settings ? kSettingsTexts : kOnCloseTexts;
    caption->setText(GetMsgString(texts.caption, ""));
    apply->setTitleText(GetRscString(texts.apply, ""));
    close->setTitleText(GetRscString(texts.close, ""));
    apply->addTouchEventListener(this, toucheventselector(vqCloseDialog::OnButton));
    close->addTouchEventListener(this, toucheventselector(vqCloseDialog::OnButton));
    for (const auto& [name, text] : kChoiceTexts) {
        if (auto* label = dynamic_cast<ui::Label*>(getWidgetByName(name)))
            label->setText(GetRscString(text, ""));
    }
    for (ui::CheckBox* box : {m_pHide, m_pQuit, m_pNoAsk})
        box->addEventListenerCheckBox(this, checkboxselectedeventselector(vqCloseDialog::OnChoice));
    ShowChoice();
    return true;
}

// m_choice is the one source for all three boxes: hide and quit show opposite values, and the
// no-ask box shows prompt inverted. Code that changes m_choice has to call this afterwards.
void vqCloseDialog::ShowChoice() {
    m_pHide->setSelectedState(!m_choice.quitOnClose);
    m_pQuit->setSelectedState(m_choice.quitOnClose);
    m_pNoAsk->setSelectedState(!m_choice.prompt);
}

void vqCloseDialog::ChooseQuit(bool quit) {
    m_choice.quitOnClose = quit;
    ShowChoice();
}

void vqCloseDialog::SetAskAgain(bool ask) {
    m_choice.prompt = ask;
    ShowChoice();
}

// The two choices behave as radio buttons: a tap selects its own and never clears it.
void vqCloseDialog::OnChoice(CCObject* sender, ui::CheckBoxEventType type) {
    // Only the no-ask box heeds the event type: ticked turns prompt off. The other two are redrawn
    // from m_choice, which restores a mark that the tap has just removed.
    if (sender == m_pHide)
        ChooseQuit(false);
    else if (sender == m_pQuit)
        ChooseQuit(true);
    else if (sender == m_pNoAsk)
        SetAskAgain(type != ui::CHECKBOX_STATE_EVENT_SELECTED);
}

void vqCloseDialog::OnButton(CCObject* sender, int type) {
    // A touch sends several events; only its completed end counts as a press.
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    if (sender == getWidgetByName("Button_ok"))
        Apply();
    else
        Cancel();
}

void vqCloseDialog::Apply() {
    if (m_onApply)
        m_onApply(m_choice);
    // The choice is handed over for saving before this point, because the end handler may quit the
    // program.
    if (m_mode == Mode::OnClose)
        End(m_choice.quitOnClose ? kQuit : kHide);
}

void vqCloseDialog::Cancel() {
    End(kCancel);
}

void vqCloseDialog::End(Answer answer) {
    // Removal may drop the last reference to the dialog, so this one keeps the object alive until
    // the handler has returned.
    retain();
    // Moving the handler out makes it run at most once, even if End is entered again. It runs
    // after the removal, when Current() no longer finds this dialog and a new one may be opened.
    EndHandler onEnd = std::move(m_onEnd);
    m_onEnd = nullptr;
    removeFromParentAndCleanup(true);
    if (onEnd)
        onEnd(answer);
    release();
}
