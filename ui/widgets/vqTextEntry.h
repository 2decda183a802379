#pragma once

#include "engine/core/CCIMEDelegate.h"
#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <functional>
#include <string>

namespace cocos2d::ui {
class TextField;
}

// Makes a layout's text field take typed text: a tap on the field, or Focus(), gives it the keyboard;
// Enter lets go of it, Tab hands it to the next entry. Select all marks the whole text, which the next
// key replaces, copy and cut take it (never from a password field) and paste adds the clipboard's text. The
// screen keeps the entry (retained) as long as the field; the entry does not keep the field.
class vqTextEntry : public cocos2d::CCObject, public cocos2d::CCIMEDelegate {
public:
    // Null without a field.
    static vqTextEntry* create(cocos2d::ui::TextField* field);
    ~vqTextEntry() override;

    bool Focus();
    void Blur();
    bool HasFocus() const { return m_bAttached; }
    std::string GetText() const;
    void SetText(const std::string& text);
    // The entry Tab moves to (not kept: the same screen holds both); null for none.
    void SetNext(vqTextEntry* next) { m_pNext = next; }
    // What the screen hears of the user's editing: the text changed, or Enter let go of the keyboard.
    enum Event { kTextChanged = 101, kReturnKey = 103 };
    void SetEventHandler(std::function<void(vqTextEntry*, int)> handler) { m_onEvent = std::move(handler); }

protected:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void didAttachWithIME() override;
    void didDetachWithIME() override;
    void insertText(const char* text, int length) override;
    void deleteBackward() override;
    const char* getContentText() override;

private:
    explicit vqTextEntry(cocos2d::ui::TextField* field) : m_pField(field) {}
    void OnFieldTouched(cocos2d::CCObject* sender, int type);
    void Edit(const std::string& text);
    void EditKey(int code);
    void Select(bool all);
    std::string Unselected();
    void Tell(int event);

    cocos2d::ui::TextField* m_pField;
    vqTextEntry* m_pNext = nullptr;
    std::function<void(vqTextEntry*, int)> m_onEvent;
    std::string m_strShown;
    bool m_bAttached = false;
    bool m_bSelected = false;
    cocos2d::ccColor3B m_shownColor{255, 255, 255};
};
