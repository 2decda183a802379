/*
 * Keeps a post in step with the text field and the label button of a publishing screen, and runs
 * the actions of its two screen buttons. Bind stores the widgets and the post as plain pointers
 * and has to succeed before the text and label methods are used. Edits are copied into the post as
 * they come, and a label comes back from the pop-up through ChooseLabel. TakeText checks the label
 * and reads the text once more.
 */
#include "features/classmoments/publish/vqClassMomentsPostForm.h"

#include "features/classmoments/publish/vqClassMomentsLabelPopup.h"
#include "features/classmoments/publish/vqClassMomentsPost.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

using namespace cocos2d;

namespace {

constexpr int kOkButton = 1000;
constexpr int kEditorStyle = 32;
constexpr ccColor3B kHintColor{166, 166, 166};

}  // namespace

vqClassMomentsPostForm::~vqClassMomentsPostForm() {
    if (m_pPopup)
        m_pPopup->release();
}

bool vqClassMomentsPostForm::Bind(CCNode* screen, CLCEdit* text, CLCBase* labelButton,
                                  vqClassMomentsPost* post) {
    if (!text)
        return false;
    m_pScreen = screen;
    m_pText = text;
    m_pLabelButton = labelButton;
    m_pPost = post;
    text->SetMaxTextCount(kMaxTextCount);
    text->SetInputOption(kEditorStyle);
    text->event.SetHandler(this, event_selector(vqClassMomentsPostForm::onTextEvent), nullptr);
    if (labelButton)
        labelButton->event.SetHandler(this, event_selector(vqClassMomentsPostForm::onLabelButton), nullptr);
    return true;
}

void vqClassMomentsPostForm::BindButtons(CLCBase* back, CLCBase* ok, std::function<void()> onBack,
                                         std::function<void()> onOk) {
    // The buttons get the addresses of these members as event data, which lets both share
    // onScreenButton. The parameters would not do, as they end with this call. A later BindButtons
    // replaces what the buttons run.
    m_onBack = std::move(onBack);
    m_onOk = std::move(onOk);
    if (back)
        back->event.SetHandler(this, event_selector(vqClassMomentsPostForm::onScreenButton), &m_onBack);
    if (ok)
        ok->event.SetHandler(this, event_selector(vqClassMomentsPostForm::onScreenButton), &m_onOk);
}

bool vqClassMomentsPostForm::onScreenButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const auto* action = static_cast<const std::function<void()>*>(userData);
    if (action && *action)
        (*action)();
    return true;
}

bool vqClassMomentsPostForm::onTextEvent(int id, void*, void*, void*) {
    if (id == CLCEdit::kEventPasteAddress)
        return false;
    // The null test is needed because a std::string must not be assigned from a null pointer.
    if (id == CLCEdit::kEventChanged)
        m_pPost->text = m_pText->GetText() ? m_pText->GetText() : "";
    return true;
}

bool vqClassMomentsPostForm::onLabelButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    OpenLabels();
    return true;
}

void vqClassMomentsPostForm::OpenLabels() {
    if (!m_pPopup) {
        m_pPopup = vqClassMomentsLabelPopup::create();
        // create returns an autoreleased object, so without this reference the pointer would
        // dangle once the pool is drained. The pop-up is then kept for later openings.
        m_pPopup->retain();
    }
    m_pPopup->Open(m_pScreen, vqClassMomentsLabelPopup::Use::Publish, m_pPost->label,
                   [this](int label) { ChooseLabel(label); });
}

bool vqClassMomentsPostForm::CloseLabels() {
    // False means that there was nothing to close, whether the pop-up was never made or is already
    // shut.
    if (!m_pPopup || !m_pPopup->IsOpen())
        return false;
    m_pPopup->Close();
    return true;
}

void vqClassMomentsPostForm::ShowTexts(CLCText* title, const char* titleKey, const char* hintKey) {
    if (title)
        title->SetText(GetRscString(titleKey));
    const char* hint = GetRscString(hintKey);
    // The editor may be null; the hint is stored in placeholder either way.
    if (CRichEdit* editor = m_pText->GetEditor())
        editor->SetPlaceHolder(hint, kHintColor);
    m_pText->placeholder = hint;
}

void vqClassMomentsPostForm::ChooseLabel(int label) {
    // A number out of range counts as no label: 21 becomes 0, and Caption then gives the default
    // text.
    m_pPost->label = label >= 0 && label <= vqClassMomentsPost::kMaxLabel ? label : 0;
    if (auto* caption = FindChildAs<CLCText>(m_pLabelButton, "Label_20"))
        caption->SetText(vqClassMomentsLabelPopup::Caption(m_pPost->label).c_str());
}

bool vqClassMomentsPostForm::TakeText() {
    // Only category 100 needs a label. When it is refused here, the post keeps the text of the
    // last change event.
    if (m_pPost->IsGrowthRecord() && m_pPost->label == 0) {
        ShowOkBox(RscMessage("@classspace_pub_label_empty"));
        return false;
    }
    m_pPost->text = m_pText->GetText() ? m_pText->GetText() : "";
    return true;
}

void vqClassMomentsPostForm::ShowOkBox(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", kOkButton}});
}

const char* vqClassMomentsPostForm::RscMessage(const char* key) {
    const char* text = GetRscString(key, "");
    // A table text that starts with "@" is itself a key, looked up among the messages. An empty
    // text has its terminator at place 0 and is returned as it is.
    return text[0] == '@' ? GetMsgString(text) : text;
}
