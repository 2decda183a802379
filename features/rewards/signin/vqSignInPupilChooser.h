#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CListView;

// The chooser of a parent with more children than one sign takes: one to three checked children are
// signed together; none or a fourth tells the user why not.
class vqSignInPupilChooser : public cocos2d::CCObject {
public:
    static constexpr const char* kLayout = "ui/RedFlower/xzhz.json";
    static constexpr int kZ = 1000;
    static constexpr size_t kMaxChosen = 3;
    using Send = std::function<void(const std::vector<int>& pupils)>;

    // Added to the screen, hidden; null without its layout.
    static vqSignInPupilChooser* create(cocos2d::CCNode* screen, const std::vector<int>& pupils, Send send);
    ~vqSignInPupilChooser() override;

    // Shown with every row unchecked.
    void Show();
    void Hide();
    bool IsShown() const;
    // A tap on the row of the pupil at index, as the user makes it.
    void TapRow(int index);
    void TapSend();
    std::vector<int> Chosen() const;

private:
    bool build(cocos2d::CCNode* screen);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void setChecked(size_t index, bool checked);

    std::vector<int> m_pupils;
    std::vector<bool> m_checked;
    std::vector<CLCBase*> m_rows;
    Send m_send;
    CLCBase* m_pTree = nullptr;  // retained
    CLCBase* m_pPanel = nullptr;
    CListView* m_pList = nullptr;
};
