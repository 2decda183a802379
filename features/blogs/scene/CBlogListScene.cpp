/*
 * Builds the blog screen either as a row of channels or as a single filtered page, depending on a
 * query read from global parameters. The query is copied into record during init, and the title,
 * the share button, the set of pages and each list's query are derived from it later. A null
 * record means plain channels, and so does a record without a filter, which then only contributes
 * its uri. Pages are not made in init but on the first onEnter.
 */
#include "features/blogs/scene/CBlogListScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/records/CBlogInfo.h"
#include "features/blogs/scene/vqBlogGradeRange.h"
#include "features/blogs/self/CBlogSelfView.h"
#include "features/search/public/vqSearchScreens.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"

#include <cstdint>
#include <new>

using namespace cocos2d;

namespace {

constexpr int kParentType = 2;
constexpr int kShareKind = 4;

// The number travels in the pointer value itself and is never dereferenced, so a null pointer
// reads as 0.
int SpecialParam(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

int OwnUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

std::string Text(const char* key) {
    return GetRscString(key, "");
}

// The first match wins, so order matters: the award flag beats every tag, and the private and
// public pair is tested before either bit alone. A tag of 0x3 gives "@blog_self_all"; testing
// private first would label it private. With no match the suffix is empty.
std::string NameSuffix(const CBlogParam& param) {
    if (param.award)
        return Text("@blog_self_award");
    if (param.tag & CBlogParam::kRecommended)
        return Text("@blog_self_recommand");
    if ((param.tag & CBlogParam::kPrivate) && (param.tag & CBlogParam::kPublic))
        return Text("@blog_self_all");
    if (param.tag & CBlogParam::kPrivate)
        return Text("@blog_self_private");
    if (param.tag & CBlogParam::kPublic)
        return Text("@blog_self_open");
    if (param.tag & CBlogParam::kFavourites)
        return Text("@btntxt_common_favorite");
    return std::string();
}

}  // namespace

CBlogListScene* CBlogListScene::create() {
    auto* screen = new (std::nothrow) CBlogListScene();
    if (!screen)
        return nullptr;
    if (!screen->init()) {
        // The object has not been autoreleased yet, so a failed init must delete it directly.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CBlogListScene::scene() {
    return SceneHolding(create());
}

CCScene* CBlogListScene::sceneFor(const CBlogParam& param) {
    CBlogParam copy = param;
    // The global parameter points at a local copy, so it has to be removed before this function
    // returns. That is enough, because init runs inside scene() and takes its own copy.
    SetGlobalParam(kParamName, &copy);
    CCScene* made = scene();
    RemoveGlobalParam(kParamName);
    return made;
}

std::string CBlogListScene::NarrowestAreaName(const CBlogParam& param) {
    // Takes the first nonzero id from the narrowest level up: county 0, city 12 and province 3
    // look up 12. With all three at 0 no lookup is made.
    const int id = param.county != 0 ? param.county : param.city != 0 ? param.city : param.province;
    CAreaInfo* area = id != 0 ? GetSessionDataServices().GetArea(id) : nullptr;
    return area ? area->m_strName : std::string();
}

bool CBlogListScene::init() {
    // The record has to be taken first, since the share test below and the title at the end depend
    // on it. The button order and line colour are also set before the base init runs.
    TakeRecord();
    // Sharing is offered for a writer or a class, the two filters ShareLinks can build links for,
    // and not for the user's own or collected blogs. A list filtered only by school or area gets
    // no share button.
    if (record && !record->is_self && !record->collect && (record->user_id != 0 || !record->class_id.empty()))
        buttonOrder.push_back(kShare);
    lineColor = ccc3(220, 220, 220);
    if (!CMultiViewScene::init())
        return false;
    pageAppId = CBlogInfo::kAppId;
    if (auto* root = dynamic_cast<ui::Layout*>(layoutRoot)) {
        root->setBackGroundColor(ccc3(255, 255, 255));
        root->setBackGroundColorOpacity(255);
    }
    SetTitle(BuildTitle().c_str());
    return true;
}

void CBlogListScene::TakeRecord() {
    // A given query takes precedence over the "special_*" values and is copied, because the
    // pointed-to object belongs to the caller.
    if (auto* given = static_cast<CBlogParam*>(GetGlobalParam(kParamName))) {
        record = std::make_unique<CBlogParam>(*given);
        return;
    }
    const int area = SpecialParam("special_area_id");
    const int school = SpecialParam("special_school_id");
    const int classId = SpecialParam("special_class_id");
    const int user = SpecialParam("special_user_id");
    const int item = SpecialParam("special_item_id");
    const char* uri = static_cast<const char*>(GetGlobalParam("special_item_uri"));
    const std::string link = uri ? uri : "";
    // Without ids and without a uri, record stays null. A uri alone adds the search button and
    // still makes a record, but one without a filter, so the channels appear and each list query
    // receives the uri.
    if (area == 0 && school == 0 && classId == 0 && user == 0 && item == 0) {
        if (link.empty())
            return;
        buttonOrder.push_back(kSearch);
    }
    record = std::make_unique<CBlogParam>();
    FillRecordFromLink(record.get(), area, school, classId, user, item, link);
}

void CBlogListScene::FillRecordFromLink(CBlogParam* record, int area, int school, int classId, int user,
                                        int item, const std::string& uri) {
    record->tag = CBlogParam::kPublic;
    record->uri = uri;
    // A single item overrides the other ids: only the public tag, the uri and talent_id are set.
    if (item != 0) {
        record->talent_id = item;
        return;
    }
    record->user_id = user;
    if (classId != 0)
        record->class_id.push_back(classId);
    record->school_id = school;
    // An unknown area leaves all three area fields at 0. A known one fills its own level and those
    // above it: a level 2 area 45 in province 4 gives city 45, province 4 and county 0.
    CAreaInfo* info = area != 0 ? GetSessionDataServices().GetArea(area) : nullptr;
    if (!info)
        return;
    if (info->m_nLevel == 1) {
        record->province = info->m_nId;
    } else if (info->m_nLevel == 2) {
        record->city = info->m_nId;
        record->province = info->GetProvinceId();
    } else if (info->m_nLevel == 3) {
        record->county = info->m_nId;
        record->city = info->GetCityId();
        record->province = info->GetProvinceId();
    }
}

std::string CBlogListScene::BuildTitle() const {
    if (!record)
        return Text("@blog_title");
    vqNameServices& names = GetNameServices();
    // A writer decides the title before any other filter, and only this form takes its ending from
    // the award flag and tag. Otherwise the first class, then the school, then the area supplies
    // the name, and an empty name falls back to the general title.
    if (record->user_id != 0)
        return names.GetDisplayName(record->user_id, false, true, nullptr) + Text("@common_de") +
               NameSuffix(*record);
    std::string name;
    if (!record->class_id.empty())
        name = names.GetDisplayName(record->class_id.front(), true, true, nullptr);
    else if (record->school_id != 0)
        name = names.GetDisplayName(record->school_id, true, true, nullptr);
    else
        name = NarrowestAreaName(*record);
    if (name.empty())
        return Text("@blog_title");
    return name + Text("@common_de") + Text("@blog_self_all");
}

void CBlogListScene::onEnter() {
    CMultiViewScene::onEnter();
    // onEnter runs again whenever the scene returns to the front, so the flag keeps the pages from
    // being added twice.
    if (!pagesAdded) {
        pagesAdded = true;
        AddChannelPages();
        CreatePages(0);
        return;
    }
    // A screen opened for one blog goes when the blog's reading screen is left.
    if (record && record->talent_id != 0)
        OnBackButton(nullptr, ui::TOUCH_EVENT_ENDED);
}

void CBlogListScene::AddChannelPages() {
    // A filtered screen has a single page and no tab bar; is_self only chooses which kind of page
    // that is.
    if (record && record->HasFilter()) {
        useTabBar = false;
        if (record->is_self)
            AddPage("@blog_ch_self", kOwnPage, nullptr);
        else
            AddPage("@blog_ch_new", kNewestPage, nullptr);
        return;
    }
    AddPage("@blog_ch_recommand", kRecommendedPage, nullptr);
    AddPage("@blog_ch_new", kNewestPage, nullptr);
    AddPage("@blog_ch_interest", kFollowedPage, nullptr);
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // A user of kParentType gets the last channel under the child label, and only when the session
    // has children. Everyone else, including a visitor without login data, gets it as their own.
    if (!user || user->m_nUserType != kParentType)
        AddPage("@blog_ch_self", kOwnPage, nullptr);
    else if (GetSessionDataServices().HasChildren())
        AddPage("@blog_ch_child", kOwnPage, nullptr);
}

CCNode* CBlogListScene::CreatePage(int, int type, vqJson*) {
    const bool filtered = record && record->HasFilter();
    // The own page has its own view class and receives the record only when it filters; otherwise
    // it is given null.
    if (type == kOwnPage) {
        CBlogSelfView* own = CBlogSelfView::create();
        if (!own || !own->InitView(mainSize, filtered ? record.get() : nullptr))
            return nullptr;
        own->setPosition(mainPosition);
        return own;
    }
    CBlogParam query;
    if (filtered) {
        // A filtered page uses the record unchanged, including its tag and uri, whatever list type
        // was asked for.
        query = *record;
    } else {
        switch (type) {
            case kRecommendedPage:
            case kNewestPage: {
                const vqBlogGradeRange range = vqBlogGradeRange::GetBlogGradeRange();
                query.start_grade_id = range.start;
                query.end_grade_id = range.end;
                query.tag = type == kRecommendedPage ? CBlogParam::kRecommended : CBlogParam::kPublic;
                break;
            }
            case kFollowedPage:
                // Here user_id is the reader, not a writer to filter by; the kFollowedWriters tag
                // tells the two uses apart. It is 0 without a login.
                query.user_id = OwnUserId();
                query.tag = CBlogParam::kFollowedWriters;
                break;
            default:
                return nullptr;
        }
        if (record)
            query.uri = record->uri;
    }
    CBlogListView* page = CBlogListView::create();
    if (!page)
        return nullptr;
    // The query is assigned before InitView, so the view's setup can already use it.
    page->query = query;
    if (!page->InitView(mainSize, type, !filtered))
        return nullptr;
    page->setPosition(mainPosition);
    return page;
}

void CBlogListScene::OnSearchButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        vqSearch::OpenSearch(vqSearch::kBlogApp);
}

bool CBlogListScene::ShareLinks(const CBlogParam& param, const std::string& webHost, std::string* page,
                                std::string* appLink) {
    std::string path;
    std::string suffix;
    // The writer wins over the classes, and only the first class is used: user 7 with classes 3
    // and 4 gives "&uid=7", and without the user "&classid=3". The same suffix ends both links. On
    // false the output strings stay untouched.
    if (param.user_id != 0) {
        path = "/blogList2/userblogs.html?";
        suffix = "&uid=" + std::to_string(param.user_id);
    } else if (!param.class_id.empty()) {
        path = "/blogList2/index.html?";
        suffix = "&classid=" + std::to_string(param.class_id.front());
    } else {
        return false;
    }
    *page = webHost + path + suffix;
    *appLink = "vqshell://blog?id=" + std::to_string(param.talent_id) + suffix;
    return true;
}

void CBlogListScene::OnShareButton(CCObject*, int event) {
    std::string page;
    std::string appLink;
    // ShareLinks stands last in the condition, so it runs only on a finished touch with a record
    // present, and past this point both links are filled.
    if (event != ui::TOUCH_EVENT_ENDED || !record ||
        !ShareLinks(*record, vqApp::GetShareServer(), &page, &appLink))
        return;
    std::string title;
    GetTitleText(&title);
    GetCommentServices().OpenShareSheetWithLinks(CBlogInfo::kAppId, 0, kShareKind, page, title,
                                                 Text("@blog_why"), std::string(), appLink);
}
