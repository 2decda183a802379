/*
 * Adds a text input to the bottom sheet and reports what was typed. ShowEdit stores the looked-up
 * strings and calls Show, which comes back to BuildContent for the input row and to AfterShow for
 * its focus. The OK button and the Enter key both end in OnOk, but the button closes the sheet
 * through the base class, while Enter closes it a frame later through CloseAfterEnter.
 * CreateInputEdit is a separate helper that shares no state with the class.
 */
#include "ui/widgets/popups/CBottomPopEdit.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/popups/CBottomListView.h"

using namespace cocos2d;

namespace {

constexpr float kEditFontFactor = 1.2f;
constexpr float kInputFontFactor = 1.5f;
constexpr int kEnterEvent = 103;

// Null and blank text give an empty string. Inner spaces stay: in "  a b " the first kept index is
// 2 and the last 4, so three characters, "a b", are returned.
std::string Trimmed(const char* value) {
    std::string text = value ? value : "";
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

CBottomPopEdit* CBottomPopEdit::create() {
    auto* pop = new CBottomPopEdit();
    pop->autorelease();
    return pop;
}

// Both strings must be set before Show, because BuildContent reads them during that call.
bool CBottomPopEdit::ShowEdit(const char* hintText, const char* value, int flags) {
    hint = GetRscString(hintText);
    text = GetRscString(value);
    return Show(flags);
}

bool CBottomPopEdit::BuildContent() {
    CListView* list = GetListView()->GetListView();
    CLCEdit* control = CLCEdit::create();
    control->editable = true;
    control->fontSize = kEditFontFactor * static_cast<float>(StdFontSize(35));
    control->baseFontSize = static_cast<float>(StdFontSize(35));
    control->InitWithContent(nullptr, list->getViewSize().width);
    control->SetHint(hint.c_str());
    control->SetMaxLength(kMaxInput);
    control->SetText(text.c_str());
    control->Build();
    list->AddNode(control);
    // Not retained here: the pointer is good only as long as the list keeps the row.
    edit = control;
    return true;
}

// Show calls this last, with the sheet already up. The handler is attached only now, so events
// from building the row do not reach OnEditEvent.
bool CBottomPopEdit::AfterShow() {
    edit->SetTouchPriority(kBarTouchPriority);
    edit->event.SetHandler(this, event_selector(CBottomPopEdit::OnEditEvent), nullptr);
    edit->Build();
    edit->Focus();
    return true;
}

bool CBottomPopEdit::OnOk() {
    // Kept in a member because the event passes a bare pointer to its characters. The next OnOk
    // overwrites it, so a listener that needs the text longer must copy it.
    answer = Trimmed(edit ? edit->GetText() : nullptr);
    // False keeps the sheet open after a tap on OK and stops Enter from scheduling the close.
    if (answer.empty())
        return false;
    Fire(kOk, this, const_cast<char*>(answer.c_str()));
    return true;
}

bool CBottomPopEdit::OnEditEvent(int id, void*, void*, void*) {
    // An Enter that arrives after the sheet has gone is ignored, so the answer is not fired again.
    if (id != kEnterEvent || !IsHeld())
        return false;
    // The editor is still delivering its key: the sheet closes on the next frame.
    if (OnOk())
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(CBottomPopEdit::CloseAfterEnter), this, 0, 0, 0, false);
    return true;
}

void CBottomPopEdit::CloseAfterEnter(float) {
    // Nothing to do once the sheet has gone some other way.
    if (IsHeld())
        CloseSheet();
}

// The editor comes back neither built nor added to a parent; both are left to the caller. With
// maxLength 0 the editor's own limit is not touched.
CLCEdit* CreateInputEdit(const char* hint, const char* text, float width, int maxLength) {
    CLCEdit* edit = CLCEdit::create();
    edit->editable = true;
    edit->fontSize = kInputFontFactor * static_cast<float>(StdFontSize(35));
    edit->baseFontSize = static_cast<float>(StdFontSize(35));
    edit->maxLines = 1;
    edit->InitWithContent(nullptr, width);
    edit->SetHint(hint);
    edit->SetText(text);
    if (maxLength != 0)
        edit->SetMaxLength(maxLength);
    return edit;
}
