/*
 * Builds the shared pieces of the tool screens from cocos2d nodes: choices, bands, button bars, a
 * list page and a scene around a screen. The band functions build on each other: a spacer becomes
 * the background of stacked rows, and stacked rows become the header above a list. Positions count
 * from the bottom left, so code that lays out from the top subtracts heights.
 */
#include "features/classroom/vqToolFaces.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "ui/scene/CCommonScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kDark{33, 33, 33};
constexpr ccColor3B kWhite{255, 255, 255};
// The corners of the 60-unit frame pictures keep their size when stretched.
const CCRect kFrameInsets(20, 20, 20, 20);

}  // namespace

CCNode* MakeSelectItem(const std::string& text, bool selected, float fontSize) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), CLCBase::kControlFont, fontSize, false, false,
                                           CLCBase::kControlFontWeight);
    label->setColor(selected ? kWhite : kDark);
    // The margins grow with the font: at size 20 a text of 100 by 24 gets a frame of 120 by 36.
    const CCSize size(label->getContentSize().width + fontSize,
                      label->getContentSize().height + 0.6f * fontSize);
    CCLayer* item = CCLayer::create();
    item->setContentSize(size);
    const char* frame = selected ? "ui/teachtool/select2.png" : "ui/teachtool/select1.png";
    if (auto* box = extension::CCScale9Sprite::create(kFrameInsets, frame)) {
        box->setPreferredSize(size);
        box->setPosition(CCPoint(size.width / 2, size.height / 2));
        item->addChild(box);
    }
    label->setPosition(CCPoint(size.width / 2, size.height / 2));
    item->addChild(label);
    return item;
}

CCNode* MakeSpacer(float width, float height, ccColor3B colour) {
    return CCLayerColor::create(ccc4(colour.r, colour.g, colour.b, 255), width, height);
}

CCNode* MakeStackedRows(float width, const std::vector<CCNode*>& rows, ccColor3B colour) {
    float height = 0;
    for (CCNode* row : rows)
        height += row->getContentSize().height;
    // The band needs the full height first; then the rows go down from its top. Rows of 40 and 10
    // make a band of 50, with the first at 10 and the second at 0. The anchor is set to the corner
    // because the positions are those of the bottom left corners.
    CCNode* band = MakeSpacer(width, height, colour);
    float top = height;
    for (CCNode* row : rows) {
        row->setAnchorPoint(CCPoint(0, 0));
        top -= row->getContentSize().height;
        row->setPosition(CCPoint(0, top));
        band->addChild(row);
    }
    return band;
}

CLCMultiNodeButton* MakeToolBar(float width, float designScale, CCObject* target, SEL_EventHandler handler) {
    CLCMultiNodeButton* bar = CLCMultiNodeButton::create();
    bar->layoutWidth = width;
    bar->fixedHeight = 40 * designScale;
    bar->designScale = designScale;
    bar->event.SetHandler(target, handler, nullptr);
    return bar;
}

CLCListView* AddBarOverList(CCommonScene& screen, CCNode* bar, ccColor3B band, const char* listName) {
    const CCSize& size = screen.mainSize;
    const CCPoint& origin = screen.mainPosition;
    CCLayerColor* page = CCLayerColor::create(ccc4(255, 255, 255, 255), size.width, size.height);
    page->setPosition(origin);
    screen.addChild(page);
    CCNode* header = MakeStackedRows(size.width, {bar}, band);
    // The list gets what the header leaves: of a height of 700 with a header of 40, the header
    // starts 660 above the origin and the list is 660 high.
    const float headerHeight = header->getContentSize().height;
    header->setPosition(CCPoint(origin.x, origin.y + size.height - headerHeight));
    screen.addChild(header, 1);
    CLCListView* list = CLCListView::create();
    if (!list || !list->InitList(1, 0, listName, origin, CCSize(size.width, size.height - headerHeight)) ||
        !list->listView)
        return nullptr;
    screen.addChild(list, 100);
    return list;
}

CCScene* HoldInScene(CCNode* screen) {
    if (!screen)
        return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    // The scene keeps the screen alive as its child; the user data is a plain pointer to it.
    scene->setUserData(screen);
    return scene;
}
