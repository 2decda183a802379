/*
 * Lists the pupils of one class by how much they have answered, page by page from the server.
 * Init() settles which user and class the requests are for, PagePath() puts both into the address,
 * and ParsePage() turns each reply into sorted rows. The header shows the class and, when there
 * are several, lets the user switch, which stores the choice and loads again from the first page.
 */
#include "features/homework_v1/wrongbook/CHWClsUserWrongListView.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqHomeworkRights.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/wrongbook/CHWClsWrongInfo.h"
#include "features/homework_v1/wrongbook/vqHWWrongBookOpener.h"
#include "features/homework_v1/wrongbook/vqHWWrongFilters.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCClickList.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kClassRow = 0;
constexpr int kDetailRow = 1;
constexpr int kClassArea = 5;

}  // namespace

// The class read here is only a starting value; Init() checks it against the classes at hand or
// replaces it by the one from the context.
CHWClsUserWrongListView* CHWClsUserWrongListView::create() {
    auto* list = new CHWClsUserWrongListView();
    if (list->init()) {
        list->classId = vqHWClassBookFilter::ReadClass();
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

std::vector<int> CHWClsUserWrongListView::Classes() const {
    std::vector<int> ids;
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList())
        if (zone != nullptr && zone->m_nModeForm == vqApp::kClassZoneForm)
            ids.push_back(zone->m_nZoneId);
    return ids;
}

// The context must be filled before this call. A context with a user fixes both user and class and
// sets classCount to 1, so no class menu is offered.
bool CHWClsUserWrongListView::Init(const CCSize& viewSize) {
    if (!SetUpView(viewSize, false))
        return false;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    requestUser = user ? user->m_nUserID : 0;
    classCount = 0;
    if (context.userId != 0) {
        classId = context.areaId;
        requestUser = context.userId;
        classCount = 1;
    } else {
        const std::vector<int> classes = Classes();
        classCount = static_cast<int>(classes.size());
        // The remembered class may not be in the list: with 12 remembered and classes 7 and 9, the
        // list opens on 7. With no classes at all it becomes 0.
        if (std::find(classes.begin(), classes.end(), classId) == classes.end())
            classId = classes.empty() ? 0 : classes.front();
    }
    // Comes last because the requests read requestUser and classId.
    Restart();
    return true;
}

std::string CHWClsUserWrongListView::ClassName() const {
    if (context.userId != 0 && context.areaId == classId)
        return context.areaName;
    CGroupInfo* zone = GetSessionDataServices().FindZone(classId);
    return zone ? zone->GetDisplayName() : "";
}

// The order of the two AddItem() calls has to match kClassRow and kDetailRow, since taps and later
// text changes address the rows by number.
void CHWClsUserWrongListView::BuildHeader() {
    maxAnswered = 0;
    classBar = CLCClickList::create();
    classBar->Init(fontSize, getViewSize().width);
    classBar->fontSize = fontSize;
    const std::string title = std::string(GetRscString("@common_class", "")) + ":";
    classBar->AddItem(title.c_str(), ClassName().c_str(), classCount > 1 ? 1 : 0, nullptr);
    classBar->AddItem("", "@hw_wrong_stat_detail", 1, nullptr);
    classBar->event.SetHandler(this, event_selector(CHWClsUserWrongListView::OnHeaderRowTapped), nullptr);
    AddHeaderControl(classBar, 0);
    AddPicker("hw.cwrong.kp", 1);
}

// The row number travels inside the pointer p1, and p2 is the node the class menu is shown at. The
// detail row does nothing without a class, and the class row nothing when there is just one.
bool CHWClsUserWrongListView::OnHeaderRowTapped(int id, void* p1, void* p2, void*) {
    if (id != CLCClickList::kEventRowTapped)
        return false;
    const auto row = reinterpret_cast<intptr_t>(p1);
    if (row == kDetailRow) {
        if (classId != 0)
            OpenWrongBook(CHWWrongExtraInfo(classId, kClassArea, ClassName(), true, 0));
    } else if (row == kClassRow && classCount > 1) {
        std::vector<std::pair<std::string, int>> entries;
        for (int zone : Classes()) {
            CGroupInfo* info = GetSessionDataServices().FindZone(zone);
            // Each label is paired with its zone id, the kind of value OnClassChosen() compares
            // with classId; a zone that can't be found shows its id.
            entries.emplace_back(info ? info->GetDisplayName() : std::to_string(zone), zone);
        }
        ShowMenu(entries, static_cast<CCNode*>(p2));
    }
    return true;
}

// Choosing the current class again writes nothing but still reloads the first page.
void CHWClsUserWrongListView::OnClassChosen(int value) {
    if (value != classId) {
        classId = value;
        vqHWClassBookFilter::WriteClass(classId);
    }
    if (classBar != nullptr) {
        classBar->SetItemText(kClassRow, ClassName().c_str());
        classBar->SetItemText(kDetailRow, "@hw_wrong_stat_detail");
        classBar->Build();
    }
    Relayout(0);
    ReloadFirstPage();
}

// Has to stay a strict comparison, as the sort demands. Pupils with equal counts keep the order of
// the reply: counts of 10, 30, 30 become 30, 30, 10 with the two 30s unswapped.
bool CHWClsUserWrongListView::CompareByAnswered(const CHWClsWrongInfo* a, const CHWClsWrongInfo* b) {
    return a->Answered() > b->Answered();
}

std::string CHWClsUserWrongListView::PagePath(int page) const {
    return "/hw2/list_hw_class_item.ashx?user_id=" + std::to_string(requestUser) + "&class_id=" +
           std::to_string(classId) + "&page_index=" + std::to_string(page) + "&page_size=" + std::to_string(kPageSize);
}

// Works in two passes: the first reads the pupils and finds the highest count, the second builds
// the rows once that maximum and the order are settled. Elements that aren't objects or don't
// parse are skipped. The result is false when no pupil is left, also for a null reply.
bool CHWClsUserWrongListView::ParsePage(vqJson* reply) {
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("list_item") : nullptr;
    // Taken before rows are added, so the list jumps to the top for the first page only and later
    // pages leave the scroll position alone.
    const bool wasEmpty = records->count() == 0;
    std::vector<CHWClsWrongInfo*> pupils;
    maxAnswered = 0;
    for (size_t i = 0; elements != nullptr && i < elements->size(); ++i) {
        vqJsonNode* element = (*elements)[i];
        vqJson* json = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        CHWClsWrongInfo* pupil = json ? CHWClsWrongInfo::create() : nullptr;
        if (pupil == nullptr || !pupil->ParseJson(json))
            continue;
        pupils.push_back(pupil);
        maxAnswered = std::max(maxAnswered, pupil->Answered());
    }
    std::stable_sort(pupils.begin(), pupils.end(), &CHWClsUserWrongListView::CompareByAnswered);
    for (CHWClsWrongInfo* pupil : pupils) {
        records->addObject(pupil);
        pupil->Build(this, NextRowId());
    }
    if (wasEmpty)
        ScrollToBeginning(false);
    if (!pupils.empty())
        SortAndLayout();
    return !pupils.empty();
}
