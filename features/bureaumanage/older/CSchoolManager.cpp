/*
 * Builds the management home as a list of picture rows and opens the page behind a tapped row. The
 * kEntries table drives both ends: AddEntries makes one cell per row, and OpenEntry looks the
 * tapped cell's code up in it again. init also starts a fresh download of the school data and does
 * not wait for it, so a page opened from here may still have to.
 */
#include "features/bureaumanage/older/CSchoolManager.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/Widget.h"
#include "features/bureaumanage/older/CClassMng.h"
#include "features/bureaumanage/older/CTeacherMng.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"

#include <new>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;
constexpr float kMargin = 45;
constexpr float kFontSize = 35;
constexpr const char* kFont = "宋体";
constexpr ccColor4B kBand = {212, 213, 218, 255};
constexpr ccColor3B kDetailColour = {32, 32, 32};

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

struct EntryRow {
    int code;
    const char* title;
    const char* icon;
    const char* detail;
    ccColor3B colour;
};

// The order of the rows is the order on screen. The codes skip 2, so a code is no index into this
// table: class management has code 3 but sits at index 2. A new entry needs a row here, and a
// branch in OpenEntry if it has a page.
constexpr EntryRow kEntries[] = {
    {CSchoolManager::kNoticeMng, "@btntxt_schoolmng_noticemng", "ui/SchoolManager/noticemng.png",
     "@btntxt_schoolmng_noticemngdetail", {185, 83, 71}},
    {CSchoolManager::kResearchMng, "@btntxt_schoolmng_researchmng", "ui/SchoolManager/researchmng.png",
     "@btntxt_schoolmng_researchmngdetail", {26, 90, 118}},
    {CSchoolManager::kClassMng, "@btntxt_schoolmng_classmng", "ui/SchoolManager/classmng.png",
     "@btntxt_schoolmng_classmngdetail", {23, 83, 109}},
    {CSchoolManager::kTeacherMng, "@btntxt_schoolmng_teachermng", "ui/SchoolManager/teachermng.png",
     "@btntxt_schoolmng_teachermngdetail", {88, 113, 55}},
};

}  // namespace

bool CSchoolManagerCell::Setup(int code, const char* title, const char* icon, const char* detail,
                               ccColor3B titleColour, float width) {
    const float s = Scale();
    const float m = kMargin * s;
    m_nCode = code;
    // create gives null when the picture cannot be loaded; the cell then fails, and through
    // AddEntries the whole page with it.
    CCSprite* picture = CCSprite::create(icon);
    if (!picture)
        return false;
    picture->setScale(s);
    // getContentSize ignores the sprite's scale, so the size on screen has to be worked out by
    // hand. Its height becomes the height of the row.
    const CCSize iconSize(picture->getContentSize().width * s, picture->getContentSize().height * s);
    const float height = iconSize.height;
    setContentSize(CCSize(width, height));
    CCLayerColor* band = CCLayerColor::create(kBand, width - 2 * m, height);
    if (!band)
        return false;
    band->setPosition(CCPoint(m, 0));
    addChild(band);
    picture->setAnchorPoint(CCPoint(0, 0));
    picture->setPosition(CCPoint(0, 0));
    band->addChild(picture);
    CCLabelTTF* heading = CCLabelTTF::create(GetRscString(title, ""), kFont, kFontSize * s);
    if (!heading)
        return false;
    heading->setColor(titleColour);
    heading->setAnchorPoint(CCPoint(0, 0));
    const float x = iconSize.width + m / 2;
    // y grows upwards, so the title is placed down from the top edge. At scale 1, with a 200 high
    // picture and a 40 high title, titleY is 200 - 22.5 - 40 = 137.5.
    const float titleY = height - m / 2 - heading->getContentSize().height;
    heading->setPosition(CCPoint(x, titleY));
    band->addChild(heading);
    // The text starts half a margin right of the picture, and taking off a whole margin leaves the
    // other half free at the right edge. In the example above the box is 137.5 - 45 = 92.5 high,
    // which puts its bottom at 137.5 - 92.5 - 22.5 = 22.5, half a margin above the band's edge. A
    // low picture would make the height negative, hence the floor at zero.
    const CCSize box(band->getContentSize().width - iconSize.width - m, std::max(0.0f, titleY - m));
    CCLabelTTF* text = CCLabelTTF::create(GetRscString(detail, ""), kFont, kFontSize * s, box, kCCTextAlignmentLeft);
    if (!text)
        return false;
    text->setColor(kDetailColour);
    text->setAnchorPoint(CCPoint(0, 0));
    text->setPosition(CCPoint(x, titleY - text->getContentSize().height - m / 2));
    band->addChild(text);
    setUserData(this);
    return true;
}

CCScene* CSchoolManager::scene() {
    CSchoolManager* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

CCScene* CSchoolManager::sceneForEntry(const vqAppEntry&) {
    // The entry is not looked at: the page is the same wherever it is opened from.
    return scene();
}

bool CSchoolManager::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    pageAppId = kAppId;
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    ui::Widget* main = GetWidget(nullptr, "main");
    // Without a school record the page is refused, and scene() then returns null.
    if (!school || !main)
        return false;
    m_pList = CListView::create();
    if (!m_pList)
        return false;
    const CCSize size = main->getSize();
    const CCPoint at = main->getPosition();
    const float gap = kMargin * Scale();
    // The widget's size is in layout units and is scaled on each axis separately to cover the same
    // area on screen.
    m_pList->InitWithViewSize(CCSize(size.width * layoutScaleX, size.height * layoutScaleY),
                              CListView::kDirectionVertical, gap);
    m_pList->setPosition(CCPoint(at.x * layoutScaleX, at.y * layoutScaleY));
    m_pList->margin = gap;
    addChild(m_pList, 1);
    m_pList->SetHandler(this, event_selector(CSchoolManager::OnListEvent), nullptr);
    if (!AddEntries())
        return false;
    // Runs once, after the rows are in, and before the list is scrolled to its start.
    m_pList->Reload();
    m_pList->ScrollToBeginning(false);
    SetTouchHandler("top", "back", toucheventselector(CSchoolManager::OnBack));
    // The class and teacher pages read what this brings.
    school->Download(true);
    return true;
}

bool CSchoolManager::AddEntry(int code, const char* title, const char* icon, const char* detail, ccColor3B colour) {
    CSchoolManagerCell* cell = CSchoolManagerCell::create();
    // The chain stops at the first failure, so a half-built cell never reaches the list. The list
    // must exist by now, as its width sets the cell's.
    return cell && cell->Setup(code, title, icon, detail, colour, m_pList->getViewSize().width) &&
           m_pList->AddNode(cell);
}

bool CSchoolManager::AddEntries() {
    for (const EntryRow& row : kEntries) {
        if (!AddEntry(row.code, row.title, row.icon, row.detail, row.colour))
            return false;
    }
    return true;
}

bool CSchoolManager::OnListEvent(int eventId, void* node, void*, void*) {
    if (eventId != CListView::kRowTapped)
        return false;
    auto* cell = dynamic_cast<CSchoolManagerCell*>(static_cast<CCNode*>(node));
    // Keeps out the -1 of a cell that was never set up. Code 2 would pass this test, but OpenEntry
    // finds no row for it and does nothing.
    if (cell && cell->GetCode() >= 0 && cell->GetCode() <= kTeacherMng)
        OpenEntry(cell->GetCode());
    return true;
}

void CSchoolManager::OpenEntry(int code) {
    for (const EntryRow& row : kEntries) {
        if (row.code != code)
            continue;
        // Stays null for the entries that only show a message, and also when a page could not be
        // made; in both cases this scene remains on top.
        CCScene* page = nullptr;
        if (code == kClassMng)
            page = CClassMng::scene();
        else if (code == kTeacherMng)
            page = CTeacherMng::scene();
        else
            // The notice and survey management pages come later: the user is told so meanwhile.
            vqAppEntryFactories::TellNotInThisVersion(GetRscString(row.title, ""));
        if (page)
            CCDirector::sharedDirector()->pushScene(page);
    }
}

void CSchoolManager::OnBack(CCObject*, int type) {
    if (type == kTouchEnded)
        CCDirector::sharedDirector()->popScene();
}
