#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

class CLCBase;
class CListView;
class LCSlideLayer;
namespace cocos2d {
class CCNode;
}

// The drop-down list of the timetable screen's title: rows slide in over a grey layer that fades in,
// a chosen row is reported a tenth of a second after the list starts closing, and a touch outside the
// list or on its empty part closes it. UI thread only.
class vqScheduleEntryMenu : public cocos2d::CCObject {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kFadeOpacity = 128;
    static constexpr float kChoiceDelay = 0.1f;
    static constexpr int kLayerOrder = 200;
    // The process-wide parameter that carries a chosen row until it takes effect.
    static constexpr const char* kChoiceParam = "RscActionFlag";
    struct Row {
        int value = 0;  // what the row stands for, reported when chosen
        std::string title;
    };

    // place: "ListView_158", whose size and position the list takes; rowTemplate: its "Panel_157"
    // (retained). The list opens on the screen.
    vqScheduleEntryMenu(CLCBase* place, CLCBase* rowTemplate, cocos2d::CCNode* screen);
    ~vqScheduleEntryMenu() override;

    void Open(const std::vector<Row>& rows);
    void Close();
    bool IsOpen() const { return m_layer != nullptr; }
    CListView* List() const { return m_list; }
    LCSlideLayer* Layer() const { return m_layer; }
    std::function<void(int value)> onChosen;

    void OnSlide(LCSlideLayer* layer, int outsideTouch, int slidOut, int value);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void TakeChoice(float);

private:
    void Remove();

    CLCBase* m_place;
    CLCBase* m_template;  // retained
    cocos2d::CCNode* m_screen;
    LCSlideLayer* m_layer = nullptr;  // a child of the screen while open
    CListView* m_list = nullptr;
    std::vector<int> m_values;
};
