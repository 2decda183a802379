#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CLCBase;
class CListView;
class LCSlideLayer;
namespace cocos2d {
class CCNode;
}

// The drop-down under the class moments screen's top bar that lists the user's other classes: it slides
// down from the bar, a tap on a row reports the row, and a touch outside slides it back.
class vqClassMomentsClassMenu : public cocos2d::CCObject {
public:
    static constexpr float kSlideSeconds = 0.4f;
    struct Row {
        int classId = 0;  // 0: the row that stands for the graduated classes
        // May hold nickname codes ("#(G7)"): the row's title then follows the name as it arrives.
        std::string title;
    };

    // The rows are clones of the template button (retained); the menu opens on the screen under the bar.
    vqClassMomentsClassMenu(CLCBase* rowTemplate, cocos2d::CCNode* screen, CLCBase* topBar);
    ~vqClassMomentsClassMenu() override;

    // Opens with these rows, or slides an open menu back.
    void toggle(const std::vector<Row>& rows);
    void close();
    bool isOpen() const { return m_pLayer != nullptr; }
    // A tapped row, by its index.
    std::function<void(int row)> onPicked;

    CListView* list() const { return m_pList; }
    void OnSlide(LCSlideLayer* layer, int outsideTouch, int slidOut, int value);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

private:
    void open(const std::vector<Row>& rows);

    // The open rows' titles, bound to the nickname texts while the menu is open.
    void forgetTitles();

    CLCBase* m_pTemplate;  // retained
    std::vector<std::unique_ptr<std::string>> m_titles;
    cocos2d::CCNode* m_pScreen;
    CLCBase* m_pTopBar;
    LCSlideLayer* m_pLayer = nullptr;  // a child of the screen while open
    CListView* m_pList = nullptr;
};
