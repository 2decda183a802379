/*
 * Finds the controls of the shared search layout and turns their raw events into steps for the
 * screen. The bar does its own part first, such as emptying the field or popping the screen, and
 * the returned step tells the caller what is left to do. bind must have succeeded before the step
 * methods run, since they use the controls without a check. Only the row templates are held by
 * reference; the other controls are plain pointers, good while the screen keeps them.
 */
#include "features/chat/screens/vqChatSearchBar.h"

#include "engine/core/CCCommon.h"
#include "features/chat/screens/vqChatEntry.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <iterator>

namespace {

// bind fails unless it finds every one of these, so a name added here must exist in the layout
// too.
constexpr const char* kTemplates[] = {"panel_search_0", "Panel_19",         "button_new_friends_0",
                                      "Panel_19_0",     "panel_search_0_0", "Panel_19_1"};

}  // namespace

vqChatSearchBar::~vqChatSearchBar() {
    // Gives back the reference held on each template, so pointers from rowTemplate must not be
    // used after the bar is gone. A copied bar would release them twice, which is why copying is
    // deleted.
    for (auto& [name, held] : m_templates)
        held->release();
}

bool vqChatSearchBar::bind(CEasyScene* screen, cocos2d::CCObject* target, SEL_EventHandler onField,
                           SEL_EventHandler onButton, SEL_EventHandler onList) {
    // The cast turns a control of another class into null, so the check below catches a wrong type
    // as well as a missing control.
    field = dynamic_cast<CLCEdit*>(screen->FindControl("search"));
    clear = CLCBase::AsControl(screen->FindControl("Button_close"));
    CLCBase* cancel = CLCBase::AsControl(screen->FindControl("cancel"));
    list = dynamic_cast<CLCListView*>(screen->FindControl("ListView_11"));
    empty = screen->FindControl("Label_66_0");
    for (const char* name : kTemplates) {
        // Only templates that were found are added, so comparing the sizes below shows whether one
        // is missing.
        if (CLCBase* held = CLCBase::TakeOut(list ? list->FindByName(name) : nullptr))
            m_templates.emplace_back(name, held);
    }
    if (!field || !clear || !cancel || !list || !list->listView || !empty ||
        m_templates.size() != std::size(kTemplates)) {
        cocos2d::CCLog("chat: %s lacks its widgets", kLayout);
        return false;
    }
    // Handlers are set only after the check, so a failed bind leaves no events wired to the
    // target.
    clear->setVisible(false);
    empty->setVisible(false);
    // Both buttons report to the same handler; the user data is what buttonStep tells them apart
    // by.
    clear->event.SetHandler(target, onButton, reinterpret_cast<void*>(kClear));
    cancel->event.SetHandler(target, onButton, reinterpret_cast<void*>(kCancel));
    field->event.SetHandler(target, onField, nullptr);
    list->event.SetHandler(target, onList, nullptr);
    return true;
}

CLCBase* vqChatSearchBar::rowTemplate(const char* name) const {
    for (const auto& [held, control] : m_templates) {
        if (held == name)
            return control;
    }
    return nullptr;
}

std::string vqChatSearchBar::text() const {
    const char* typed = field ? field->GetText() : nullptr;
    // A std::string must not be built from null, so a null text becomes an empty one.
    return typed ? typed : "";
}

void vqChatSearchBar::clearField() {
    field->SetPlainText(std::string());
    field->Focus();
    clear->setVisible(false);
}

vqChatSearchBar::FieldStep vqChatSearchBar::fieldStep(int id) {
    // The return key asks for Search even when the field is empty, so a screen's search must cope
    // with an empty text.
    if (id == CRichEdit::kEventEnter)
        return FieldStep::Search;
    if (id != CLCEdit::kEventChanged)
        return FieldStep::None;
    const bool typed = !text().empty();
    clear->setVisible(typed);
    return typed ? FieldStep::Search : FieldStep::Empty;
}

vqChatSearchBar::ButtonStep vqChatSearchBar::buttonStep(int id, void* userData, cocos2d::CCNode* screen) {
    if (id != CLCButton::kEventClicked)
        return ButtonStep::None;
    if (reinterpret_cast<intptr_t>(userData) == kCancel) {
        // The screen may be gone after this call, so no member is touched between it and the
        // return.
        vqChatEntry::PopScreen(screen);
        return ButtonStep::Cancel;
    }
    clearField();
    return ButtonStep::Clear;
}
