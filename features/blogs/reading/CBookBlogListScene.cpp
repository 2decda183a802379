/*
 * Builds the reading-blog list screen in two stages: what to show is settled while the screen is
 * made, and the pages are added when it is first entered. sceneFor puts a query into the global
 * parameters, and TakeRecord, called from init, copies it before the parameter is removed again.
 * The resulting record then decides the title and whether there is one filtered page or three
 * channels. CreatePage turns the record and a page type into the query of one list page.
 */
#include "features/blogs/reading/CBookBlogListScene.h"

#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/blogs/reading/CBookBlogInfo.h"
#include "features/blogs/reading/CBookBlogListView.h"
#include "features/blogs/scene/CBlogListScene.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"

#include <cstdint>
#include <new>

using namespace cocos2d;

namespace {

// The parameter carries the number itself in the pointer's bits, so it is cast back and never
// dereferenced. A null parameter reads as 0, which TakeRecord takes as not given.
int SpecialParam(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

std::string Text(const char* key) {
    return GetRscString(key, "");
}

}  // namespace

CBookBlogListScene* CBookBlogListScene::create() {
    auto* screen = new (std::nothrow) CBookBlogListScene();
    if (!screen)
        return nullptr;
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CBookBlogListScene::scene() {
    return SceneHolding(create());
}

CCScene* CBookBlogListScene::sceneFor(const CBookBlogParam& param) {
    // The parameter points at this local copy, so it has to be removed before returning. By then
    // TakeRecord has made the screen's own copy.
    CBookBlogParam copy = param;
    SetGlobalParam(kParamName, &copy);
    CCScene* made = scene();
    RemoveGlobalParam(kParamName);
    return made;
}

bool CBookBlogListScene::HasFilter(const CBookBlogParam& param) {
    // A book id alone is no filter either: such a record keeps the three channels, each narrowed
    // to that book.
    return param.talent_id != 0 || param.user_id != 0 || param.school_id != 0 || param.province != 0 ||
           param.city != 0 || param.county != 0;
}

bool CBookBlogListScene::init() {
    TakeRecord();
    lineColor = ccc3(220, 220, 220);
    if (!CMultiViewScene::init())
        return false;
    pageAppId = kStatisticsAppId;
    if (auto* root = dynamic_cast<ui::Layout*>(layoutRoot)) {
        root->setBackGroundColor(ccc3(255, 255, 255));
        root->setBackGroundColorOpacity(255);
    }
    SetTitle(BuildTitle().c_str());
    return true;
}

void CBookBlogListScene::TakeRecord() {
    if (auto* given = static_cast<CBookBlogParam*>(GetGlobalParam(kParamName))) {
        record = std::make_unique<CBookBlogParam>(*given);
        return;
    }
    const int area = SpecialParam("special_area_id");
    const int school = SpecialParam("special_school_id");
    const int classId = SpecialParam("special_class_id");
    const int user = SpecialParam("special_user_id");
    const int item = SpecialParam("special_item_id");
    const char* uri = static_cast<const char*>(GetGlobalParam("special_item_uri"));
    // A link alone is enough to make a record. With nothing given, record stays null, which the
    // other methods read as the plain three-channel screen.
    if (area == 0 && school == 0 && classId == 0 && user == 0 && item == 0 && !uri)
        return;
    record = std::make_unique<CBookBlogParam>();
    CBlogListScene::FillRecordFromLink(record.get(), area, school, classId, user, item, uri ? uri : "");
}

// The narrowest subject wins: writer, then class, school and area. The order matters because a
// record made from a writer link also carries that writer's school and class, yet must be titled
// after the writer.
std::string CBookBlogListScene::BuildTitle() const {
    if (!record)
        return Text("@bblog_title");
    vqNameServices& names = GetNameServices();
    if (record->user_id != 0) {
        const std::string kind = (record->tag & CBookBlogParam::kRecommended) ? Text("@blog_ch_recommand")
                                 : record->collect                             ? Text("@btntxt_common_favorite")
                                                                               : std::string();
        return names.GetDisplayName(record->user_id, false, true, nullptr) + Text("@common_de") + kind +
               (kind.empty() ? "" : " ") + Text("@bblog_name");
    }
    if (record->class_id.size() == 1)
        return names.GetDisplayName(record->class_id.front(), true, true, nullptr);
    if (record->class_id.size() > 1)
        return Text("@bblog_class");
    if (record->school_id != 0)
        return names.GetDisplayName(record->school_id, true, true, nullptr);
    const std::string area = CBlogListScene::NarrowestAreaName(*record);
    return area.empty() ? Text("@bblog_title") : area + Text("@common_article");
}

void CBookBlogListScene::onEnter() {
    CMultiViewScene::onEnter();
    // A scene is entered again whenever the one above it is popped, so the flag keeps the pages
    // from being added twice.
    if (!pagesAdded) {
        pagesAdded = true;
        AddChannelPages();
        return;
    }
    // A screen opened for one reading blog goes when its reading screen is left.
    if (record && record->talent_id != 0)
        OnBackButton(nullptr, ui::TOUCH_EVENT_ENDED);
}

void CBookBlogListScene::AddChannelPages() {
    if (record && HasFilter(*record)) {
        useTabBar = false;
        AddPage("@blog_ch_new", kNewestPage, nullptr);
        CreatePages(0);
        return;
    }
    AddPage("@bblog_ch_tutor", kTutorPage, nullptr);
    AddPage("@blog_ch_recommand", kRecommendedPage, nullptr);
    AddPage("@blog_ch_new", kNewestPage, nullptr);
    // The recommended channel is shown first.
    CreatePages(1);
}

CCNode* CBookBlogListScene::CreatePage(int, int type, vqJson*) {
    CBookBlogParam query = record ? *record : CBookBlogParam();
    // On the three channels the page type replaces the record's tag, while its book and class list
    // stay. A filtered screen keeps the tag as given, so whoever makes such a record must set the
    // tag as well.
    if (!record || !HasFilter(*record)) {
        switch (type) {
            case kTutorPage:
                query.tag = CBookBlogParam::kTutorRecommended;
                break;
            case kRecommendedPage:
                query.tag = CBookBlogParam::kRecommended;
                break;
            case kNewestPage:
                query.tag = CBookBlogParam::kPublic;
                break;
            default:
                return nullptr;
        }
    }
    CBookBlogListView* page = CBookBlogListView::create();
    if (!page)
        return nullptr;
    // The page is created with an empty query, so the query is filled in before InitView sets the
    // page up.
    page->query.CopyFrom(query);
    if (!page->InitView(mainSize, type, query.type != 0 && !query.type_name.empty()))
        return nullptr;
    page->setPosition(mainPosition);
    return page;
}
