/*
 * Collects the readers of one notice scope, sorts them into groups and shows them as foldable
 * rows. The first onEnter fills the readers array, either from user entries already held by the
 * parent node or from server replies handled in OnStatReply. BuildList then appends headers,
 * spacers and user rows, whose order keys tell both their place and their group. After that a
 * click on a header only changes which rows are visible. Names not known yet are fetched per label
 * and filled in by OnNameArrived.
 */
#include "features/notices/current/CNoticeUserListOld.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CNoticeInfo.h"
#include "features/notices/current/CNoticeStat.h"
#include "features/notices/current/CNoticeUserResultInfo.h"
#include "features/notices/NoticeContentControls.h"
#include "features/notices/current/NoticeScopeName.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqInitScreen.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using bean_notice::CNoticeInfo;
using bean_notice::CNoticeStat;
using bean_notice::CNoticeUserResultInfo;
using bean_notice::RequestBuilder;
using namespace cocos2d;

namespace {

// The index in both tables is the group number that GroupOf returns, so their order must follow
// it.
constexpr const char* kHeaderNames[] = {"weiyuedu", "yuedu", "weiqueren"};
constexpr const char* kCountFormats[] = {"@notice_new_usergroup_unreaded", "@notice_new_usergroup_readed",
                                         "@notice_new_usergroup_readednoack"};
constexpr int kTouchEnded = 2;
constexpr float kSpacerHeight = 10;
constexpr float kRowInset = 10;

CLCBase* FirstOf(CLCBase* parent, const char* name, const char* fallback) {
    CLCBase* found = parent->FindByName(name);
    return found ? found : parent->FindByName(fallback);
}

// Each group owns a million order keys, and its header takes the first. For group 1 the spacer
// above has 999999, the header 1000000, and the user rows follow from there.
int GroupKey(int group) {
    return group * CNoticeUserListOld::kGroupKeyStep;
}

}  // namespace

CNoticeUserListOld* CNoticeUserListOld::create(CNoticeInfo* notice, CNoticeStat* node) {
    return vqInitScreen(new CNoticeUserListOld(notice, node));
}

CCScene* CNoticeUserListOld::scene(CNoticeInfo* notice, CNoticeStat* node) {
    return CMyEasyScene::WrapInScene(create(notice, node));
}

CNoticeUserListOld::CNoticeUserListOld(CNoticeInfo* notice, CNoticeStat* node) : notice(notice), node(node) {
    if (notice)
        notice->retain();
    if (node)
        node->retain();
}

CNoticeUserListOld::~CNoticeUserListOld() {
    vqApp::CancelRequestsOf(this);
    // init can fail halfway and leave some of these null, so each one is checked.
    for (CCObject* held : {static_cast<CCObject*>(notice), static_cast<CCObject*>(node),
                           static_cast<CCObject*>(readers), static_cast<CCObject*>(groupHeaders),
                           static_cast<CCObject*>(rowTemplate), static_cast<CCObject*>(cellTemplate)}) {
        if (held)
            held->release();
    }
}

bool CNoticeUserListOld::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    list = dynamic_cast<CLCListView*>(FindControl("ListView_114"));
    if (!list || !list->listView)
        return false;
    readers = CCArray::create();
    readers->retain();
    groupHeaders = CCArray::create();
    groupHeaders->retain();
    for (int g = 0; g < kGroups; ++g) {
        CLCBase* header = CLCBase::AsControl(FindControl(kHeaderNames[g]));
        if (!header)
            return false;
        // The array takes its reference before the header leaves the layout. In the reverse order
        // the removal could free the header.
        groupHeaders->addObject(header);
        header->removeFromParent();
        countLabels[g] = dynamic_cast<CLCText*>(header->FindByName("Label_48"));
        percentLabels[g] = dynamic_cast<CLCText*>(FirstOf(header, "Label_96_0", "Label_96"));
        headerButtons[g] = dynamic_cast<CLCCheckButton*>(FirstOf(header, "CheckBox_97_0", "CheckBox_97"));
        if (!countLabels[g] || !percentLabels[g] || !headerButtons[g])
            return false;
        headerButtons[g]->checked = false;
        // OnGroupHeaderClicked flips the checked state itself, so the button is put in manual
        // mode. All groups start folded.
        headerButtons[g]->manualCheck = true;
        headerButtons[g]->UpdateState();
        // The group number itself travels as the user data pointer and is cast back in the click
        // handler.
        headerButtons[g]->event.SetHandler(this, event_selector(CNoticeUserListOld::OnGroupHeaderClicked),
                                           reinterpret_cast<void*>(static_cast<intptr_t>(g)));
    }
    rowTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("renshu")));
    // The cell is taken out of the row template, so that cloned rows start without it and
    // AddGroupRows can put in as many cells as fit.
    cellTemplate = rowTemplate ? CLCBase::TakeOut(rowTemplate->FindByName("tox")) : nullptr;
    // A missing row template shows here too, as it leaves cellTemplate null. Once init has
    // succeeded, notice and node can be used unchecked.
    if (!cellTemplate || !notice || !node)
        return false;
    if (titleText) {
        titleText->SetOverflowEllipsis(true, "..");
        if (node->type == CNoticeStat::kOthers)
            titleText->SetText(GetRscString("@scorequery_exam_other", ""));
        else
            GetNoticeScopeName(node->id, node->type, titleText, node->role);
    }
    return true;
}

void CNoticeUserListOld::onEnter() {
    const bool first = IsFirstEnter();
    CMyEasyScene::onEnter();
    // Loading happens on the first entry only. A second run of BuildList would append the rows
    // again.
    if (!first)
        return;
    if (node->type == CNoticeStat::kOthers) {
        LoadOthersReaders();
        BuildList();
        return;
    }
    RequestBuilder* request = RequestBuilder::Create("/notice/stat/getnoticestat");
    if (!request)
        return;
    request->params.add("noticeid", notice->noticeid.c_str());
    request->params.addInt("scopetype", node->type);
    request->params.addInt("scopeid", node->id);
    // The request hands itself to OnStatReply as the builder argument, where it is asked for the
    // next part.
    request->SetTargetPassSelf(this, httpresponse_selector(CNoticeUserListOld::OnStatReply));
    request->SendGet();
}

// The users addressed directly are the user entries beside the "others" row, with their counts.
void CNoticeUserListOld::LoadOthersReaders() {
    if (!node->parent)
        return;
    for (CNoticeStat* user : node->parent->users) {
        CNoticeUserResultInfo* reader = ReaderOf(user->id);
        if (!reader)
            continue;
        reader->read = user->readcount > 0;
        reader->confirmed = user->confirmcount > 0;
    }
}

// Finds or creates the reader of a user, so an id that turns up again updates its entry instead of
// adding a second one, which would distort counts and shares. The array's reference keeps a new
// reader alive. Its name may be empty at this point; FillUserCell then fetches it.
CNoticeUserResultInfo* CNoticeUserListOld::ReaderOf(int userId) {
    for (unsigned i = 0; i < readers->count(); ++i) {
        auto* reader = static_cast<CNoticeUserResultInfo*>(readers->objectAtIndex(i));
        if (reader->m_nUserId == userId)
            return reader;
    }
    CNoticeUserResultInfo* reader = CNoticeUserResultInfo::create();
    if (!reader)
        return nullptr;
    reader->m_nUserId = userId;
    bool stale = false;
    reader->m_strUserName = GetNameServices().GetDisplayName(userId, false, false, &stale);
    readers->addObject(reader);
    return reader;
}

void CNoticeUserListOld::OnStatReply(int status, vqHttpResponse* response, void* builder) {
    vqJson* reply = bean_notice::CheckNoticeReplySilently(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqJson* byType = data ? data->getObject("scopestat", false) : nullptr;
    vqJson* users = byType ? byType->getObject("128", false) : nullptr;
    if (!users)
        return;
    for (int i = 0; vqJsonNode* member = users->getNodeAt(i); ++i) {
        vqJson* counts = member->getObject();
        char* end = nullptr;
        const long id = member->key ? std::strtol(member->key, &end, 10) : 0;
        // The keys are user ids in decimal. A key such as "12a" stops the parse before its end and
        // is skipped, as are an empty key, which parses to 0, and a number too large for an int.
        if (!counts || !end || *end != '\0' || id <= 0 || id > INT32_MAX)
            continue;
        CNoticeUserResultInfo* reader = ReaderOf(static_cast<int>(id));
        if (!reader)
            continue;
        reader->read = counts->getInt("readcount", 0) > 0;
        reader->confirmed = counts->getInt("confirmcount", 0) > 0;
    }
    // Readers pile up over the replies, and the list is built once, from all of them, when GetNext
    // has nothing more to bring.
    if (!static_cast<RequestBuilder*>(builder)->GetNext())
        BuildList();
}

int CNoticeUserListOld::GroupOf(const CNoticeUserResultInfo* reader) const {
    if (!reader->read)
        return 0;
    // Where no confirmation is asked nobody lands in group 2, which is why BuildList can leave out
    // its header.
    return notice->NeedsConfirm() && !reader->confirmed ? 2 : 1;
}

CLCBase* CNoticeUserListOld::GetHeader(int group) const {
    return CLCBase::AsControl(groupHeaders->objectAtIndex(static_cast<unsigned>(group)));
}

void CNoticeUserListOld::AppendRow(CLCBase* row, int orderKey) {
    row->SetLayoutOrder(orderKey, 0, 0);
    row->setPosition(CCPointZero);
    row->Build();
    list->listView->AddNode(row);
}

// Headers and spacers are appended first and the user rows after all of them, so the sort at the
// end is needed to bring each group's rows under its own header.
void CNoticeUserListOld::BuildList() {
    const int groups = notice->NeedsConfirm() ? kGroups : kGroups - 1;
    for (int g = 0; g < groups; ++g) {
        if (g > 0) {
            CLCEmpty* spacer = CLCEmpty::create();
            if (spacer && spacer->Init(kSpacerHeight, list->GetViewSize().width)) {
                spacer->setVisible(false);
                // By its key the spacer belongs to the group above it: 999999 / 1000000 is 0, so a
                // later refold shows and hides it together with the rows of group 0.
                AppendRow(spacer, GroupKey(g) - 1);
            }
        }
        AppendRow(GetHeader(g), GroupKey(g));
    }
    LayoutGroups(true);
    SortNoticeRows(list->listView);
    GetDialogServices().HideWaitingBox();
}

// With rebuild, readers are grouped, rows are added and the header texts are set; nothing is
// removed, so a second such call would double the rows. Without it, only the visibility of
// existing rows follows the header buttons.
void CNoticeUserListOld::LayoutGroups(bool rebuild) {
    if (!rebuild) {
        CListView* rows = list->listView;
        for (int i = 0; i < rows->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(rows->GetCellAt(i)->GetData()->GetNode());
            // Header keys are exact multiples of the step, so headers stay visible when their
            // group is folded.
            if (!row || row->layoutOrder % kGroupKeyStep == 0)
                continue;
            const int group = row->layoutOrder / kGroupKeyStep;
            row->setVisible(group < kGroups && headerButtons[group]->checked);
        }
        rows->Relayout(0);
        return;
    }
    std::vector<CNoticeUserResultInfo*> members[kGroups];
    const unsigned total = readers->count();
    for (unsigned i = 0; i < total; ++i) {
        auto* reader = static_cast<CNoticeUserResultInfo*>(readers->objectAtIndex(i));
        members[GroupOf(reader)].push_back(reader);
    }
    for (int g = 0; g < kGroups; ++g) {
        AddGroupRows(g, members[g]);
        char text[64] = "";
        // With no readers the share stays blank, which avoids a division by zero. One reader of
        // three gives "33.3%"; shares are rounded one by one and need not add up to 100.
        if (total > 0)
            std::snprintf(text, sizeof text, "%.1f%%", members[g].size() * 100.0 / total);
        percentLabels[g]->SetText(text);
        char count[256];
        // The text from the table serves as the format, so it must take exactly one int.
        std::snprintf(count, sizeof count, GetRscString(kCountFormats[g], "%d"),
                      static_cast<int>(members[g].size()));
        countLabels[g]->SetText(count);
    }
}

void CNoticeUserListOld::AddGroupRows(int group, const std::vector<CNoticeUserResultInfo*>& members) {
    size_t placed = 0;
    while (placed < members.size()) {
        CLCBase* row = CLCBase::Clone(rowTemplate);
        if (!row)
            return;
        const float usable = row->getContentSize().width - kRowInset;
        float x = kRowInset;
        do {
            CLCBase* cell = CLCBase::Clone(cellTemplate);
            if (!cell)
                return;
            FillUserCell(cell, members[placed++]);
            cell->setPosition(CCPoint(x, cell->getPositionY()));
            row->addChild(cell);
            const float width = cell->getContentSize().width;
            // Stops when another cell would not fit. With a row 640 wide and cells of 150, usable
            // is 630 and cells go to 10, 160, 310 and 460; there 460 + 300 passes 630, so the row
            // closes with four. The test comes after placing, so even a narrow row takes one cell
            // and the outer loop always advances.
            if (x + 2 * width >= usable)
                break;
            x += width;
        } while (placed < members.size());
        row->setVisible(headerButtons[group]->checked);
        // placed already counts this row's cells, so keys rise from row to row: with four cells
        // each, group 1 gets 1000005, then 1000009. They stay below the next spacer while a group
        // has fewer than 999998 members.
        AppendRow(row, GroupKey(group) + 1 + static_cast<int>(placed));
    }
}

void CNoticeUserListOld::FillUserCell(CLCBase* cell, CNoticeUserResultInfo* reader) {
    if (CLCBase* ring = cell->FindByName("baiquan"))
        ring->removeFromParent();
    if (auto* avatar = dynamic_cast<CLCImage*>(cell->FindByName("_userImage"))) {
        avatar->SetUserLogo(reader->m_nUserId, false);
        avatar->setUserObject(reader);
        cell->AddTouchNode(avatar, this, touchnode_selector(CNoticeUserListOld::OnAvatarTouched), false);
    }
    auto* name = dynamic_cast<CLCText*>(cell->FindByName("_UserNickName"));
    if (!name)
        return;
    // Set before the fetch, because OnNameArrived receives only the label and finds the reader
    // through it.
    name->setUserObject(reader);
    if (reader->m_strUserName.empty()) {
        // The label lives as long as this screen, which the fetch holds.
        GetNameServices().FetchIdInfo(reader->m_nUserId, false, this,
                                      namefetched_selector(CNoticeUserListOld::OnNameArrived), name);
        return;
    }
    ShowName(name, reader->m_strUserName);
}

// The label is one line high; a longer name takes a second line below it and is cut to fit both.
void CNoticeUserListOld::ShowName(CLCText* label, const std::string& name) {
    label->fixedSize = true;
    label->multiLine = true;
    label->SetOverflowEllipsis(true, "");
    const float width = label->getContentSize().width;
    // Half the height of two lines gives the height of one. The label gets its final width before
    // the name is measured, since the wrapping depends on it.
    const float line = label->MeasureHeight("I\nI") / 2;
    label->setContentSize(CCSize(width, line));
    if (label->MeasureHeight(name.c_str()) > line) {
        // A long name moves the label down by one line on each call, so a label should pass here
        // once: FillUserCell either shows the name at once or leaves that to OnNameArrived. With a
        // line of 20, y 50 becomes 30 and the height 40.
        label->setPositionY(label->getPositionY() - line);
        label->setContentSize(CCSize(width, 2 * line));
    }
    label->SetText(name.c_str());
}

void CNoticeUserListOld::OnNameArrived(int status, CCObject* userData) {
    auto* label = dynamic_cast<CLCText*>(userData);
    auto* reader = label ? dynamic_cast<CNoticeUserResultInfo*>(label->getUserObject()) : nullptr;
    if (status != 200 || !reader)
        return;
    bool stale = false;
    reader->m_strUserName = GetNameServices().GetDisplayName(reader->m_nUserId, false, false, &stale);
    // The name can still be empty after a successful fetch; the label then stays as it was.
    if (!reader->m_strUserName.empty())
        ShowName(label, reader->m_strUserName);
}

void CNoticeUserListOld::OnAvatarTouched(CCNode* touched, int phase) {
    auto* reader = touched ? dynamic_cast<CNoticeUserResultInfo*>(touched->getUserObject()) : nullptr;
    if (phase == kTouchEnded && reader)
        GetPersonInfoServices().OpenPersonInfo(reader->m_nUserId);
}

bool CNoticeUserListOld::OnGroupHeaderClicked(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    const int group = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (group < 0 || group >= kGroups)
        return true;
    // The state has to flip before LayoutGroups, which reads it to decide on the rows.
    headerButtons[group]->checked = !headerButtons[group]->checked;
    headerButtons[group]->UpdateState();
    LayoutGroups(false);
    return true;
}
