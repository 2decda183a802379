/*
 * Runs the two text editors that change one CLCText value in place. InitEditor loads the layout
 * and ties the leave and save buttons; the first onEnter then fills title, hint and edit from the
 * target and calls OnEditorShown, which the rich editor uses to start its character counter.
 * Saving writes the trimmed text straight into the retained target and pops the screen, while
 * leaving or going back pops it with the target untouched. The static create functions run the
 * layout step before handing a screen out, so onEnter relies on widgets that were already checked.
 */
#include "features/login/registration/vqPersonalInfoEditor.h"

#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

// Resolved both when saving and when filling the edit, so a value saved as empty is recognised as
// empty the next time it is edited.
constexpr const char* kNoneText = "@btntxt_common_none";

// Hands the creation reference to the autorelease pool; whoever wants the screen longer must
// retain it.
template <class Screen>
Screen* Kept(Screen* screen) {
    screen->autorelease();
    return screen;
}

// Ends a failed creation. Null is accepted because create makes no screen at all without a target;
// otherwise the release drops the creation reference, and the destructor gives the target back.
template <class Screen>
Screen* Dropped(Screen* screen) {
    if (screen)
        screen->release();
    return nullptr;
}

}  // namespace

vqPersonalInfoEditor::vqPersonalInfoEditor(std::string title, CLCText* target, int maxLength)
    : m_strTitle(std::move(title)), m_pTarget(target), m_nMaxLength(maxLength) {
    // The constructor does not test the target, so create must rule out null before calling it.
    // The destructor makes the matching release.
    m_pTarget->retain();
}

vqPersonalInfoEditor::~vqPersonalInfoEditor() {
    m_pTarget->release();
}

std::string vqPersonalInfoEditor::SavedText(const std::string& typed) {
    const size_t first = typed.find_first_not_of(" \t");
    // Covers both an empty text and one made only of spaces and tabs, so the substr below has at
    // least one character to keep.
    if (first == std::string::npos)
        return GetRscString(kNoneText, "");
    // Blanks inside the text stay. For two spaces, "ab c" and a tab, first is 2 and the last kept
    // index is 5, so 5 - 2 + 1 = 4 characters remain: "ab c".
    return typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
}

bool vqPersonalInfoEditor::InitEditor(const char* layout, const char* editName) {
    if (!CEasyScene::init() || !LoadLayoutAsControls(layout))
        return false;
    CLCBase* leave = CLCBase::AsControl(FindControl("Button_2"));
    CLCBase* save = CLCBase::AsControl(FindControl("Button_4"));
    m_pEdit = dynamic_cast<CLCEdit*>(FindControl(editName));
    // "Label_5" is tested here although it is not stored: onEnter looks it up again and uses the
    // result without a null check.
    if (!leave || !save || !m_pEdit || !dynamic_cast<CLCText*>(FindControl("Label_5"))) {
        CCLog("personal information: %s lacks its widgets", layout);
        return false;
    }
    leave->event.SetHandler(this, event_selector(vqPersonalInfoEditor::OnLeave), nullptr);
    save->event.SetHandler(this, event_selector(vqPersonalInfoEditor::OnSave), nullptr);
    return true;
}

void vqPersonalInfoEditor::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // A later entry keeps what the user has typed so far; filling again would overwrite it with
    // the target's old text.
    if (!first)
        return;
    dynamic_cast<CLCText*>(FindControl("Label_5"))->SetText(m_strTitle.c_str());
    m_pEdit->SetMaxTextCount(m_nMaxLength);
    std::string hint;
    FormatRscString(&hint, "@register_place_holder", m_strTitle.c_str());
    m_pEdit->SetHint(hint.c_str());
    const std::string current = m_pTarget->text;
    // The none text is shown as an empty edit, so the user need not delete it before typing.
    m_pEdit->SetText(current == GetRscString(kNoneText, "") ? "" : current.c_str());
    OnEditorShown();
}

bool vqPersonalInfoEditor::OnLeave(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        vqSideScene::Pop(this);
    return true;
}

bool vqPersonalInfoEditor::OnSave(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return true;
    const char* typed = m_pEdit->GetText();
    // A null from the edit counts as empty and so becomes the none text. The target is written
    // before the pop, while this screen is still in use.
    m_pTarget->SetText(SavedText(typed ? typed : "").c_str());
    vqSideScene::Pop(this);
    return true;
}

void vqPersonalInfoEditor::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}

vqMdfPersonalInfoEditScene* vqMdfPersonalInfoEditScene::create(const std::string& title, CLCText* target,
                                                               int maxLength) {
    auto* screen = target ? new vqMdfPersonalInfoEditScene(title, target, maxLength) : nullptr;
    // A null target, a missing layout and a missing widget all end the same way, with null for the
    // caller.
    return screen && screen->initScreen() ? Kept(screen) : Dropped(screen);
}

CCScene* vqMdfPersonalInfoEditScene::scene(const std::string& title, CLCText* target, int maxLength) {
    vqMdfPersonalInfoEditScene* screen = create(title, target, maxLength);
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

bool vqMdfPersonalInfoEditScene::initScreen() {
    if (!InitEditor(kLayout, "phone"))
        return false;
    // These labels are optional here: one that is missing is skipped and the screen still opens.
    for (const char* note : {"Label_8", "Label_8_1"}) {
        if (auto* text = dynamic_cast<CLCText*>(FindControl(note)))
            text->SetText("");
    }
    return true;
}

vqMdfPersonalInfoRichEditScene* vqMdfPersonalInfoRichEditScene::create(const std::string& title,
                                                                       CLCText* target, int maxLength) {
    auto* screen = target ? new vqMdfPersonalInfoRichEditScene(title, target, maxLength) : nullptr;
    return screen && screen->initScreen() ? Kept(screen) : Dropped(screen);
}

CCScene* vqMdfPersonalInfoRichEditScene::scene(const std::string& title, CLCText* target, int maxLength) {
    vqMdfPersonalInfoRichEditScene* screen = create(title, target, maxLength);
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

bool vqMdfPersonalInfoRichEditScene::initScreen() {
    if (!InitEditor(kLayout, "TextField_10"))
        return false;
    m_pCounter = dynamic_cast<CLCText*>(FindControl("Label_11"));
    // The counter is required, since ShowCounter uses it unchecked on every change of the edit.
    if (!m_pCounter) {
        CCLog("personal information: %s lacks its counter", kLayout);
        return false;
    }
    m_pCounter->SetText("");
    return true;
}

std::string vqMdfPersonalInfoRichEditScene::CounterText(int maxLength, const char* text) {
    // Null counts as no characters. With a maximum of 50 and a text of three characters the
    // counter shows 47, however many bytes those characters take; a text over the maximum gives a
    // negative number.
    return std::to_string(maxLength - vq_utf8_char_count(text ? text : ""));
}

void vqMdfPersonalInfoRichEditScene::OnEditorShown() {
    // The handler is attached after onEnter has put the initial text in, so the first count is
    // shown by the direct call below and later ones by the change event.
    GetEdit()->event.SetHandler(this, event_selector(vqMdfPersonalInfoRichEditScene::OnEditEvent), nullptr);
    ShowCounter();
}

void vqMdfPersonalInfoRichEditScene::ShowCounter() {
    m_pCounter->SetText(CounterText(GetMaxLength(), GetEdit()->GetText()).c_str());
}

bool vqMdfPersonalInfoRichEditScene::OnEditEvent(int id, void*, void*, void*) {
    if (id == CLCEdit::kEventChanged)
        ShowCounter();
    return true;
}
