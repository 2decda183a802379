#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class vqScrollView;
namespace cocos2d {
class CCScene;
}

// Shows a text file line by line in a scrolling view, one more line each frame; the first line stays at
// the top while the lines are added. The teacher registration shows its agreement with it.
class CRegisterAgreementScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/JoinClass/rules.json";
    // The parameter naming the file (a resource path, const char*), taken and removed by create.
    static constexpr const char* kFileParam = "textview_file";
    static constexpr float kFontSize = 48;
    static constexpr float kLineGap = 30;
    // Longer lines are cut for display, so that one line never makes a picture too big to draw.
    static constexpr size_t kMaxLineCharacters = 2000;

    // Null without the file parameter, when the file cannot be read or the layout cannot be loaded; the
    // caller then removes the parameters it set.
    CREATE_FUNC(CRegisterAgreementScene);
    // The same screen in a new scene, the screen being the scene's user data.
    static cocos2d::CCScene* scene();
    ~CRegisterAgreementScene() override;

    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    vqScrollView* GetScrollView() const { return m_pScrollView; }
    size_t GetLineCount() const { return m_lines.size(); }
    size_t GetPlacedLineCount() const { return m_nNextLine; }

private:
    CRegisterAgreementScene() = default;
    bool init() override;
    bool ReadLines();
    bool MakeScrollView();
    void OnReturnClicked(cocos2d::CCObject* sender, int type);
    void AddLine(float dt);

    std::vector<std::string> m_lines;
    size_t m_nNextLine = 0;
    float m_fTotalHeight = 0;
    vqScrollView* m_pScrollView = nullptr;  // a child, registered for wheel scrolling
};
