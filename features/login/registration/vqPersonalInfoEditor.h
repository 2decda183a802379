#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

class CLCBase;
class CLCEdit;
class CLCText;

namespace cocos2d {
class CCScene;
}

// What the one-line and the rich-text editor of a personal-information value share: the value's title over
// an edit that starts with the value's text, at most a number of characters, and saving the trimmed text
// into the value (an empty text becomes the none text) as the screen leaves. Nothing is sent from here.
class vqPersonalInfoEditor : public CEasyScene {
public:
    ~vqPersonalInfoEditor() override;

    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    CLCEdit* GetEdit() const { return m_pEdit; }
    // The typed text without spaces and tabs at its ends; the none text when nothing is left.
    static std::string SavedText(const std::string& typed);

protected:
    // target is retained until the screen goes.
    vqPersonalInfoEditor(std::string title, CLCText* target, int maxLength);
    // Loads the layout and binds "Button_2" (leave), "Button_4" (save) and the edit of that name.
    bool InitEditor(const char* layout, const char* editName);
    // The edit holds the value's text.
    virtual void OnEditorShown() {}
    CLCText* GetTarget() const { return m_pTarget; }
    int GetMaxLength() const { return m_nMaxLength; }

private:
    bool OnLeave(int id, void* data1, void* data2, void* userData);
    bool OnSave(int id, void* data1, void* data2, void* userData);

    std::string m_strTitle;
    CLCText* m_pTarget;
    int m_nMaxLength;
    CLCEdit* m_pEdit = nullptr;
};

// A one-line value (an employer, a student code and the like).
class vqMdfPersonalInfoEditScene : public vqPersonalInfoEditor {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_modify_nickname.json";
    static vqMdfPersonalInfoEditScene* create(const std::string& title, CLCText* target, int maxLength);
    static cocos2d::CCScene* scene(const std::string& title, CLCText* target, int maxLength);

private:
    using vqPersonalInfoEditor::vqPersonalInfoEditor;
    bool initScreen();
};

// A longer value (a signature, hobbies) with the characters still free under it.
class vqMdfPersonalInfoRichEditScene : public vqPersonalInfoEditor {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_modify_signature.json";
    static vqMdfPersonalInfoRichEditScene* create(const std::string& title, CLCText* target, int maxLength);
    static cocos2d::CCScene* scene(const std::string& title, CLCText* target, int maxLength);

    // The counter's text: the maximum less the characters (not bytes) of the text.
    static std::string CounterText(int maxLength, const char* text);

private:
    using vqPersonalInfoEditor::vqPersonalInfoEditor;
    bool initScreen();
    void OnEditorShown() override;
    bool OnEditEvent(int id, void* data1, void* data2, void* userData);
    void ShowCounter();

    CLCText* m_pCounter = nullptr;
};
