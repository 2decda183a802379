/*
 * Runs the contact search screen: init takes the row templates and the search box out of the
 * loaded layout, and the first onEnter adds the result list over the area of m_pSpace. From then
 * on a change of the text goes through OnSearchTextEvent to the list, which matches and rebuilds
 * its rows and can ask back for templates through TemplateOf. The back button and the back key
 * share one path, which first lets the list return to its overview and only then pops the scene.
 * The list may be missing when its set-up fails, so the handlers test m_pList.
 */
#include "features/contacts/search/vqFriendSearchFriendScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/search/vqFriendSearchFriendListView.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "features/contacts/vqNamedLayout.h"
#include "runtime/vqNodeGeometry.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"

using namespace cocos2d;

namespace {

using View = vqFriendSearchFriendListView;

struct TemplateName {
    int kind;
    const char* name;
};
// A kind may stand here only once, since it is the key in m_templates, but a widget name may serve
// several kinds, as button_friend_0 does.
constexpr TemplateName kTemplates[] = {
    {View::kFriendRow, "button_friend_0"},    {View::kLastFriendRow, "button_friend_0"},
    {View::kZoneRow, "button_new_friends"},   {View::kLastZoneRow, "button_new_friends_0"},
    {View::kFriendsHeader, "Image_personal"}, {View::kZonesHeader, "Image_25_0"},
    {View::kMoreFriends, "button_more"},      {View::kMoreZones, "button_more_1"},
    {View::kSeparator, "Panel_45"},
};
// cocos2d asks lower priorities first, so the list gets a touch before handlers at 0.
constexpr int kListPriority = -10;

}  // namespace

vqFriendSearchFriendScene* vqFriendSearchFriendScene::create() {
    auto* screen = new vqFriendSearchFriendScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqFriendSearchFriendScene::scene() {
    return SceneHolding(create());
}

vqFriendSearchFriendScene::~vqFriendSearchFriendScene() {
    // Releases once per map entry, which matches TakeTemplates even when it stopped halfway at a
    // missing widget.
    for (auto& [kind, widget] : m_templates)
        widget->release();
}

bool vqFriendSearchFriendScene::init() {
    if (!CEasyScene::init())
        return false;
    const bool loaded = vqLoadNamedLayout(this, kLayout, vqLayoutAs::Widgets);
    m_pSpace = loaded ? vqFindWidget(layoutRoot, "panel_space") : nullptr;
    if (!m_pSpace || !TakeTemplates() || !SetUpSearchPanel())
        return false;
    // The title and the back button are optional: without them the screen still opens, while a
    // missing space, template or search box makes init fail.
    ui::Widget* topMenu = vqFindWidget(layoutRoot, "top_menu");
    if (auto* title = dynamic_cast<ui::Label*>(vqFindWidget(topMenu, "top_z")))
        title->setText(GetRscString("@search_member_friends", ""));
    if (ui::Widget* back = vqFindWidget(topMenu, "return")) {
        back->setTouchEnabled(true);
        back->addTouchEventListener(this, toucheventselector(vqFriendSearchFriendScene::OnReturnClicked));
    }
    return true;
}

// The templates leave the layout: a visible node inside a hidden panel would still take taps.
bool vqFriendSearchFriendScene::TakeTemplates() {
    for (const TemplateName& entry : kTemplates) {
        ui::Widget* widget = vqFindWidget(layoutRoot, entry.name);
        if (!widget)
            return false;
        // Retained once per entry, so button_friend_0 is retained twice for its two kinds and also
        // released twice.
        widget->retain();
        m_templates[entry.kind] = widget;
    }
    // Removal waits until all lookups are done: button_friend_0 is looked up twice and would not
    // be found the second time if it had already left the layout. The parent test skips it on its
    // second turn here.
    for (auto& [kind, widget] : m_templates)
        if (widget->getParent())
            widget->removeFromParent();
    // Hidden but kept in the layout, because onEnter still measures it to place the list.
    m_pSpace->setVisible(false);
    return true;
}

bool vqFriendSearchFriendScene::SetUpSearchPanel() {
    ui::Widget* panel = vqFindWidget(layoutRoot, "panel_search");
    CLCBase* control = panel ? CLCBase::CreateFromWidget(CCPointZero, panel) : nullptr;
    m_pSearch = control ? FindChildAs<CLCEdit>(control, "search") : nullptr;
    if (!m_pSearch)
        return false;
    panel->removeFromParent();
    addChild(control);
    m_pSearch->SetHint("@search_friendlist_all");
    m_pSearch->event.SetHandler(this, event_selector(vqFriendSearchFriendScene::OnSearchTextEvent), nullptr);
    return true;
}

ui::Widget* vqFriendSearchFriendScene::TemplateOf(int rowKind) const {
    const auto found = m_templates.find(rowKind);
    return found == m_templates.end() ? nullptr : found->second;
}

void vqFriendSearchFriendScene::onEnter() {
    // Coming back from a pushed page enters again, and the list with its results must then be kept
    // rather than made anew.
    if (IsFirstEnter()) {
        CCPoint origin;
        CCSize size;
        GetNodeScreenRect(m_pSpace, &origin, &size);
        vqFriendSearchFriendListView* list = vqFriendSearchFriendListView::create();
        if (list && list->InitWithScene(origin, size, this)) {
            list->setTouchPriority(kListPriority);
            addChild(list);
            m_pList = list;
        }
    }
    CEasyScene::onEnter();
}

bool vqFriendSearchFriendScene::OnSearchTextEvent(int id, void*, void*, void*) {
    if (id != CLCEdit::kEventChanged || !m_pList)
        return true;
    const char* text = m_pSearch->GetText();
    // Assigning a null pointer to a std::string is undefined, so no text becomes an empty search.
    m_strSearch = text ? text : "";
    m_pList->Search(m_strSearch);
    m_pList->Rebuild();
    return true;
}

void vqFriendSearchFriendScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        keyBackClicked();
}

void vqFriendSearchFriendScene::keyBackClicked() {
    if (m_pList && m_pList->BackToOverview())
        return;
    CCDirector* director = CCDirector::sharedDirector();
    // popScene takes off the top scene whichever it is, so it is called only while the scene
    // holding this screen is the running one.
    if (director->getRunningScene() == getParent())
        director->popScene();
}
