#include "ui/widgets/vqTextEntry.h"

#include "engine/core/CCEGLView.h"
#include "engine/core/ui/TextField.h"

using namespace cocos2d;

namespace {

// Editing keys arrive as this byte followed by a code byte; a field of one line takes none of them.
constexpr char kEditCode = 0x04;
constexpr char kDeleteToStart = 0x7f;

// The length of the text without its last UTF-8 character.
size_t WithoutLastCharacter(const std::string& text) {
    size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80)
        --end;
    return end > 0 ? end - 1 : 0;
}

void ShowKeyboard(bool open) {
    if (CCEGLView* view = CCEGLView::sharedOpenGLView())
        view->setIMEKeyboardState(open);
}

}  // namespace

vqTextEntry* vqTextEntry::create(ui::TextField* field) {
    if (!field)
        return nullptr;
    auto* entry = new vqTextEntry(field);
    entry->autorelease();
    field->setTouchEnabled(true);
    field->addTouchEventListener(entry, toucheventselector(vqTextEntry::OnFieldTouched));
    return entry;
}

vqTextEntry::~vqTextEntry() {
    if (m_bAttached)
        ShowKeyboard(false);
}

bool vqTextEntry::Focus() {
    return attachWithIME();
}

void vqTextEntry::Blur() {
    detachWithIME();
}

std::string vqTextEntry::GetText() const {
    return m_pField->getStringValue();
}

void vqTextEntry::SetText(const std::string& text) {
    m_pField->setText(text);
}

void vqTextEntry::didAttachWithIME() {
    m_bAttached = true;
    ShowKeyboard(true);
}

void vqTextEntry::didDetachWithIME() {
    m_bAttached = false;
    ShowKeyboard(false);
}

void vqTextEntry::insertText(const char* text, int length) {
    std::string typed(text, static_cast<size_t>(length));
    if (typed == "\n") {
        Blur();
        Tell(kReturnKey);
        return;
    }
    if (typed.size() == 1 && typed[0] == kDeleteToStart) {
        Edit("");
        return;
    }
    if (typed == "\t") {
        if (m_pNext)
            m_pNext->Focus();
        return;
    }
    if (typed[0] == kEditCode)
        return;
    Edit(GetText() + typed);
}

void vqTextEntry::deleteBackward() {
    const std::string text = GetText();
    Edit(text.substr(0, WithoutLastCharacter(text)));
}

void vqTextEntry::Edit(const std::string& text) {
    m_pField->setText(text);
    Tell(kTextChanged);
}

// The handler may end the screen that holds this entry.
void vqTextEntry::Tell(int event) {
    if (!m_onEvent)
        return;
    retain();
    m_onEvent(this, event);
    release();
}

const char* vqTextEntry::getContentText() {
    m_strShown = GetText();
    return m_strShown.c_str();
}

void vqTextEntry::OnFieldTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Focus();
}
