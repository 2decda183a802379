#pragma once

#include "engine/core/CCObject.h"

#include <functional>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CLCEdit;
class CLCText;
class vqClassMomentsLabelPopup;
struct vqClassMomentsPost;

// What the photo and video publishers share: the text field (at most 140 characters) and the growth
// record's label button with its pop-up, both kept in the screen's post.
class vqClassMomentsPostForm : public cocos2d::CCObject {
public:
    static constexpr int kMaxTextCount = 140;

    ~vqClassMomentsPostForm() override;
    // The screen shows the pop-up; the label button may be absent. False without the text field.
    bool Bind(cocos2d::CCNode* screen, CLCEdit* text, CLCBase* labelButton, vqClassMomentsPost* post);
    // The screen's back and OK buttons.
    void BindButtons(CLCBase* back, CLCBase* ok, std::function<void()> onBack, std::function<void()> onOk);
    // The screen's title and the text field's hint ("RscStrings" keys).
    void ShowTexts(CLCText* title, const char* titleKey, const char* hintKey);
    void ChooseLabel(int label);
    void OpenLabels();
    // Closes an open label pop-up; false when none was open.
    bool CloseLabels();
    // Takes the text into the post; false, with the user told, for a growth record without its label.
    bool TakeText();
    vqClassMomentsLabelPopup* GetLabelPopup() const { return m_pPopup; }

    // An OK box with that text; a "RscStrings" text that begins with "@" names a "MsgStrings" text.
    static void ShowOkBox(const char* text);
    static const char* RscMessage(const char* key);

private:
    bool onTextEvent(int id, void* p1, void* p2, void* userData);
    bool onLabelButton(int id, void* p1, void* p2, void* userData);
    bool onScreenButton(int id, void* p1, void* p2, void* userData);

    cocos2d::CCNode* m_pScreen = nullptr;
    CLCEdit* m_pText = nullptr;
    CLCBase* m_pLabelButton = nullptr;
    vqClassMomentsPost* m_pPost = nullptr;
    vqClassMomentsLabelPopup* m_pPopup = nullptr;  // retained
    std::function<void()> m_onBack;
    std::function<void()> m_onOk;
};
