/*
 * Shows a switch for each of five bits of a blog's tag and writes the choice back through a
 * pointer supplied by the opener. init takes that pointer from a named value and fails without it,
 * and the first onEnter builds the switches from the current bits. Only the confirm button writes,
 * through TagOf, and then closes the screen; going back without it leaves the tag alone. The
 * integer belongs to the opener and must outlive this screen.
 */
#include "features/blogs/edit/CBlogEditSet.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CStdButtonNode.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr int kButtonWidth = 300;
constexpr int kHighlightedStyle = 3;
constexpr ccColor3B kLightGrey{220, 220, 220};
constexpr ccColor3B kWhite{255, 255, 255};

// Each option and its bit; the first three are checked while their bit is clear.
struct Option {
    const char* text;
    int bit;
    bool checkedWhenSet;
};
constexpr Option kOptions[] = {
    {"@blog_edit_hudong_open", 0x2, false},     {"@blog_edit_hudong_comment", 0x4, false},
    {"@blog_edit_hudong_share", 0x20, false},   {"@blog_edit_hudong_autoplay", 0x80, true},
    {"@blog_edit_autodir", 0x100, true},
};
// TagOf's parameter is written with five entries, but the language does not check that bound.
// Adding an option means changing it there too.
constexpr int kOptionCount = static_cast<int>(sizeof(kOptions) / sizeof(kOptions[0]));

}  // namespace

CBlogEditSet* CBlogEditSet::create() {
    auto* screen = new CBlogEditSet();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CBlogEditSet::scene() {
    CBlogEditSet* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

bool CBlogEditSet::init() {
    // Must be read during init, because CBlogEdit removes the named value as soon as scene()
    // returns.
    tag = static_cast<int*>(GetGlobalParam(kTagParam));
    if (!tag || !CCommonScene::init())
        return false;
    SetTitle("@blog_edit_set");
    const float scale = GetScreenStateServices().GetDesignScale();
    buttonBar = CLCMultiNodeButton::create();
    buttonBar->layoutWidth = mainSize.width;
    buttonBar->AddNode(MakeStdButtonNode(kButtonWidth, "@btntxt_ok", kWhite, kHighlightedStyle, scale),
                       kConfirm);
    buttonBar->event.SetHandler(this, event_selector(CBlogEditSet::OnButtonBar), nullptr);
    listView = CListView::create();
    if (!listView || !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, 0))
        return false;
    listView->setPosition(mainPosition);
    // The main area is white under the list, as the page is.
    CCLayerColor* background = CCLayerColor::create(ccc4(255, 255, 255, 255), mainSize.width, mainSize.height);
    background->setPosition(mainPosition);
    addChild(background, kListZOrder - 1);
    addChild(listView, kListZOrder);
    buttonBar->Build();
    SetFooterNode(std::max(2.0f, 4 * scale), buttonBar, kLightGrey, listView);
    return true;
}

// The switches are built once; a second pass would add another set and lose the user's changes.
void CBlogEditSet::onEnter() {
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    SetGlobalParam("curlistview", listView);
    if (first)
        AddOptions();
}

void CBlogEditSet::AddOptions() {
    options = CLCSwitchs::create();
    options->fontSize = static_cast<float>(StdFontSize(35));
    options->InitSwitchs(false, listView->getViewSize().width);
    options->vertical = true;
    options->SetItemImages("images/checkbox/normal1.png", "images/checkbox/press1.png");
    // A switch is on when the bit's state equals checkedWhenSet. Tag 0x84 turns on the first,
    // third and fourth: 0x2 and 0x20 are clear, 0x80 is set.
    for (const Option& option : kOptions)
        options->AddItem(option.text, ((*tag & option.bit) != 0) == option.checkedWhenSet, option.bit);
    options->Build();
    listView->AddNode(options);
    listView->Reload();
}

// Reverses the test in AddOptions: on, off, on, on, off gives 0x4 and 0x80, which is 0x84 again.
// The result starts at 0, so it holds no bits from outside the table.
int CBlogEditSet::TagOf(const bool checked[5]) {
    int result = 0;
    for (int i = 0; i < kOptionCount; ++i)
        if (checked[i] == kOptions[i].checkedWhenSet)
            result |= kOptions[i].bit;
    return result;
}

bool CBlogEditSet::OnButtonBar(int id, void* bar, void* value, void*) {
    if (id != CLCMultiNodeButton::kEventTapped || !bar || !options)
        return false;
    const int item =
        static_cast<CLCMultiNodeButton*>(bar)->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(value)));
    if (item != kConfirm)
        return true;
    // A switch that cannot be found counts as off.
    bool checked[kOptionCount];
    for (int i = 0; i < kOptionCount; ++i)
        checked[i] = options->GetItem(i) && options->GetItem(i)->selected;
    *tag = TagOf(checked);
    // Closes by the back button's own path, after the tag has been written.
    OnBackButton(nullptr, ui::TOUCH_EVENT_ENDED);
    return true;
}
