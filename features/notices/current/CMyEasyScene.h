#pragma once

#include "engine/core/CCArray.h"
#include "ui/scene/CEasyScene.h"

#include <string>

class CLCBase;
class CLCCheckButton;
class CLCText;

// The base of the notice screens: finds the standard top bar "ding" of their layouts (renamed "top", its
// back button "left" renamed "back" and closing the screen, its title "text" renamed "title"), remembers the
// area below it, finds controls by a slash-separated path and runs groups of check buttons whose labels
// show the state by colour.
class CMyEasyScene : public CEasyScene {
public:
    // One check button of a group with the label that shows its state.
    class CBXPair : public cocos2d::CCObject {
    public:
        CLCCheckButton* button = nullptr;
        CLCText* label = nullptr;
    };

    CMyEasyScene();
    ~CMyEasyScene() override;

    bool LoadLayoutAsControls(const char* path) override;
    // "top/text": each name looked up below the one before, from the root control; null when a step
    // finds nothing or the path is empty.
    CLCBase* FindControlByPath(const std::string& path);
    // The first label's colour is the checked one, the second's the unchecked one; all start unchecked.
    void AddCheckGroup(CLCCheckButton** buttons, int count, const char* labelName, const char* altLabelName);
    void SetCheckState(CLCCheckButton* button, bool checked);
    virtual bool OnCheckButtonClicked(int event, CLCCheckButton* sender);
    // Pops the running scene.
    virtual void Close();
    // A scene holding the screen as its child and user object; null for no screen.
    static cocos2d::CCScene* WrapInScene(cocos2d::CCNode* screen);
    void keyBackClicked() override;

    CLCBase* topBar = nullptr;
    CLCText* titleText = nullptr;
    float topBarHeight = 0;
    cocos2d::CCSize contentSize;
    cocos2d::ccColor3B uncheckedColour = {128, 128, 128};
    cocos2d::ccColor3B checkedColour = {255, 0, 0};

private:
    bool OnBackControlClicked(int id, void* p1, void* p2, void* userData);
    bool OnGroupButtonEvent(int id, void* p1, void* p2, void* userData);
    CBXPair* FindPair(CLCCheckButton* button) const;
    void ShowState(CBXPair* pair);

    cocos2d::CCArray* m_pCheckGroups = nullptr;  // retained: arrays of pairs
};
