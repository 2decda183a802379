#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"
#include "features/classmoments/filters/vqClassMomentsFilterTicks.h"

#include <functional>
#include <utility>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CBottomListView;
class CLCBase;

// The filter bar over the photo kind: publisher, photo kind, date range and search for teachers; kind,
// date range and search for pupils and parents. The publisher and kind columns open their option pop-ups;
// a confirmed choice is reported through onChanged.
class vqClassMomentsFilterBar : public cocos2d::CCObject {
public:
    static constexpr const char* kColumnLayout = "ui/common/grademenu/drop.json";
    static constexpr const char* kOptionLayout = "ui/NewCampaign/pop.json";
    static constexpr int kMenuPriority = -203;
    static constexpr int kOptionPriority = -500;
    enum Column { kPublisher, kKinds, kDates, kSearch };

    // Null when a template is missing.
    static vqClassMomentsFilterBar* create(CLCBase* bar, bool teacher);
    ~vqClassMomentsFilterBar() override;

    void OnColumn(Column column);
    void TapOption(int index);
    // False (the pop-up stays) when nothing is ticked.
    bool Confirm();
    void CloseOpen();

    const vqClassMomentsFilterTicks& GetKinds() const { return m_kinds; }
    const vqClassMomentsFilterTicks& GetPublisher() const { return m_publisher; }
    CBottomListView* GetMenu() const { return m_pMenu; }
    const std::vector<CLCBase*>& GetOptions() const { return m_options; }
    CLCBase* GetColumn(Column column) const;
    // After a confirmed choice of kinds or publisher.
    std::function<void()> onChanged;
    // The search column tapped.
    std::function<void()> onSearch;

private:
    vqClassMomentsFilterBar()
        : m_kinds(vqClassMomentsFilterTicks::Mode::PhotoKinds),
          m_publisher(vqClassMomentsFilterTicks::Mode::Publisher) {}
    bool build(CLCBase* bar, bool teacher);
    CLCBase* addColumn(CLCBase* bar, CLCBase* model, Column column, float x, float width,
                       const char* caption);
    void openOptions(Column column);
    void showTicks();
    const char* captionOf(Column column, int index) const;
    bool onColumnEvent(int id, void* sender, void* p2, void* userData);
    bool onOption(int id, void* sender, void* p2, void* userData);
    bool onMenuButton(int id, void* sender, void* p2, void* userData);

    vqClassMomentsFilterTicks m_kinds;
    vqClassMomentsFilterTicks m_publisher;
    Column m_open = kKinds;
    CLCBase* m_pOptionTemplate = nullptr;  // retained
    cocos2d::ccColor3B m_selected{254, 101, 83};
    cocos2d::ccColor3B m_normal{102, 102, 102};
    std::vector<std::pair<Column, CLCBase*>> m_columns;
    std::vector<CLCBase*> m_options;     // retained while the pop-up is open
    CBottomListView* m_pMenu = nullptr;  // retained while open
};
