#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListRowOrder.h"

#include <string>
#include <vector>

class CLCBase;
class CLCListView;

// A screen on which the user puts named entries in his own order: a long press picks a row up and dragging
// it over another row swaps the two. The layout's list "ListView_45" holds the row template "Panel_85"
// (name in "Label_83"); the hidden frame "Panel_48" gives the list its width below the hint "Panel_26";
// "Button_back" leaves. The selected entry's name keeps the template's colour, the others are black.
class vqRowOrderScene : public CEasyScene {
public:
    struct Entry {
        int id = 0;
        std::string name;
    };
    static constexpr int kGhostZ = 200;

    ~vqRowOrderScene() override;
    bool init() override;
    void onEnter() override;

    // The entry ids from the top down.
    const std::vector<int>& Order() const { return m_rows.Order(); }

protected:
    vqRowOrderScene(std::vector<Entry> entries, int selectedId, const char* layout, const char* titleKey);
    // A picked-up row was put down in its new place.
    virtual void OnRowPutDown() {}
    // Leaves the screen when it is the running one.
    void Leave();

private:
    void PlaceListBelowHint();
    void MakeRows();
    void ListenToPresses(CLCBase* row);
    void OnRowTouched(cocos2d::CCNode* node, int phase);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnBack(int id, void* p1, void* p2, void* userData);

    std::vector<Entry> m_entries;
    int m_nSelectedId;
    const char* m_layout;
    const char* m_titleKey;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;  // retained
    vqListRowOrder m_rows{this, kGhostZ};
};
