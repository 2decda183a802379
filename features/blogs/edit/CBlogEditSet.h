#pragma once

#include "ui/scene/CCommonScene.h"

namespace cocos2d {
class CCScene;
}
class CLCMultiNodeButton;
class CLCSwitchs;
class CListView;

// The options of a blog being written: public, comments, sharing, playing its first voice and a table
// of contents, each a bit of the editor's tag (named by "BlogTag" while the page is made). Confirming
// replaces the tag by the options chosen.
class CBlogEditSet : public CCommonScene {
public:
    static constexpr const char* kTagParam = "BlogTag";
    static constexpr int kConfirm = 3;

    static CBlogEditSet* create();
    static cocos2d::CCScene* scene();

    // False without "BlogTag".
    bool init() override;
    void onEnter() override;
    bool OnButtonBar(int id, void* bar, void* value, void* userData);
    // The tag the options give, checked as the page shows them.
    static int TagOf(const bool checked[5]);

    CLCSwitchs* GetOptions() const { return options; }
    CLCMultiNodeButton* GetButtonBar() const { return buttonBar; }

private:
    CBlogEditSet() = default;
    void AddOptions();

    CLCSwitchs* options = nullptr;
    CListView* listView = nullptr;
    CLCMultiNodeButton* buttonBar = nullptr;
    int* tag = nullptr;
};
