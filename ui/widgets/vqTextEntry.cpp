#include "ui/widgets/vqTextEntry.h"

#include "base/vqText.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/ui/TextField.h"
#include "runtime/CPlatformInterface.h"

using namespace cocos2d;

namespace {

// Editing keys arrive as this byte followed by a code byte: the field takes select all, copy, cut and
// paste, and no moves (it has no cursor: typing goes at the end).
constexpr char kEditCode = 0x04;
constexpr char kDeleteToStart = 0x7f;
constexpr int kCodeSelectAll = 1, kCodeCopy = 3, kCodePaste = 22, kCodeCut = 24;
// A selected text is drawn in the selection's colour.
constexpr cocos2d::ccColor3B kSelectedColor{0, 120, 215};

// A pasted text keeps to one line, and to what a one-line field can show (cut before a character).
constexpr size_t kMaxPasteBytes = 4096;

std::string OneLine(std::string text) {
    if (text.size() > kMaxPasteBytes) {
        size_t end = kMaxPasteBytes;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text.resize(end);
    }
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return text;
}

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
    Select(false);
    m_pField->setText(text);
}

void vqTextEntry::didAttachWithIME() {
    m_bAttached = true;
    ShowKeyboard(true);
}

void vqTextEntry::didDetachWithIME() {
    m_bAttached = false;
    Select(false);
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
    if (typed[0] == kEditCode) {
        if (typed.size() > 1)
            EditKey(static_cast<unsigned char>(typed[1]));
        return;
    }
    Edit(Unselected() + typed);
}

void vqTextEntry::deleteBackward() {
    const std::string text = GetText();
    Edit(m_bSelected ? Unselected() : text.substr(0, WithoutLastCharacter(text)));
}

// A password is never copied out of its field.
void vqTextEntry::EditKey(int code) {
    const bool secret = m_pField->isPasswordEnabled();
    switch (code) {
        case kCodeSelectAll:
            Select(!GetText().empty());
            break;
        case kCodeCopy:
            if (m_bSelected && !secret)
                GetPlatformInterface().CopyTextToClipboard(GetText());
            break;
        case kCodeCut:
            if (m_bSelected && !secret) {
                GetPlatformInterface().CopyTextToClipboard(GetText());
                Edit(Unselected());
            }
            break;
        case kCodePaste:
            Edit(Unselected() + OneLine(vq_utf8_sanitize(GetPlatformInterface().PasteFromClipboard())));
            break;
        default:
            break;
    }
}

void vqTextEntry::Select(bool all) {
    if (all == m_bSelected)
        return;
    if (all)
        m_shownColor = m_pField->getColor();
    m_pField->setColor(all ? kSelectedColor : m_shownColor);
    m_bSelected = all;
}

// What stays of the text once the selection gives way to the next edit.
std::string vqTextEntry::Unselected() {
    if (!m_bSelected)
        return GetText();
    Select(false);
    return std::string();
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
