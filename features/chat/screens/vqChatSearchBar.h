#pragma once

#include "runtime/CVQEvent.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d
class CEasyScene;
class CLCBase;
class CLCEdit;
class CLCListView;

// What the chat's search screens share of their layout: the search field, its clear button (hidden at
// start), the cancel button, the result list with its row templates (taken out and kept) and the empty
// label (hidden at start).
class vqChatSearchBar {
public:
    static constexpr const char* kLayout = "ui/WeChat/search_records.json";
    // The buttons' user data.
    enum Button : intptr_t { kClear = 1, kCancel = 2 };

    vqChatSearchBar() = default;
    ~vqChatSearchBar();
    vqChatSearchBar(const vqChatSearchBar&) = delete;
    vqChatSearchBar& operator=(const vqChatSearchBar&) = delete;

    // Finds the parts on the screen, which loaded kLayout, and sends the field's, the buttons' and the
    // list's events to target; false, with a log line, when a part is missing.
    bool bind(CEasyScene* screen, cocos2d::CCObject* target, SEL_EventHandler onField,
              SEL_EventHandler onButton, SEL_EventHandler onList);
    // The row template of that name; null when the list had none.
    CLCBase* rowTemplate(const char* name) const;
    // The field's plain text.
    std::string text() const;
    // What a field event asks of the screen: Search the text (a changed text that is not empty, or the
    // return key), Empty the results (the text was emptied), or None (another event). The clear button
    // shows while the field holds text.
    enum class FieldStep { None, Search, Empty };
    FieldStep fieldStep(int id);
    // What a button event asks of the screen: Cancel (the screen is popped here), Clear (the field is
    // emptied here; the screen empties its results), or None (another event).
    enum class ButtonStep { None, Cancel, Clear };
    ButtonStep buttonStep(int id, void* userData, cocos2d::CCNode* screen);
    // What the clear button does besides emptying the results: the field is emptied and takes the keyboard.
    void clearField();

    CLCEdit* field = nullptr;
    CLCBase* clear = nullptr;
    CLCListView* list = nullptr;
    cocos2d::CCNode* empty = nullptr;

private:
    std::vector<std::pair<std::string, CLCBase*>> m_templates;  // retained
};
