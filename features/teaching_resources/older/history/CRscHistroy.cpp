/*
 * Shows either a resource's versions or its audit log as a paged table, chosen once in init from
 * global parameters. For versions, init sorts the revisions, BuildRevisionTable turns them into
 * the versions list and its parallel list of numbers, and the page functions copy one page at a
 * time into the table's cells. Table events come back to change the page or open a version.
 * onEnter builds the table the first time and later reloads the revisions if the record was
 * modified meanwhile. Objects in the member lists are retained, so each list must be changed
 * together with its references.
 */
#include "features/teaching_resources/older/history/CRscHistroy.h"

#include "engine/core/CCArray.h"
#include "engine/core/ui/Layout.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/history/CRscAuditHistroyInfo.h"
#include "features/teaching_resources/older/history/CRscHistroyInfo.h"
#include "features/teaching_resources/older/history/vqRscRevisionLoader.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCTable.h"

#include <algorithm>
#include <ctime>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr float kCaptionFontSize = 35;
constexpr ccColor3B kCurrentColour = {128, 128, 128};
constexpr ccColor3B kRevisionColour = {64, 64, 255};
constexpr ccColor3B kHeaderColour = {33, 33, 33};

std::string DayText(int64_t time) {
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm day{};
    char text[16] = "";
    // A time of 0 or less, or one that cannot be converted, gives an empty text.
    if (time > 0 && localtime_r(&seconds, &day))
        std::strftime(text, sizeof(text), "%Y-%m-%d", &day);
    return text;
}

}  // namespace

CRscHistroy* CRscHistroy::create() {
    auto* screen = new CRscHistroy();
    if (screen->init()) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

CRscHistroy::~CRscHistroy() {
    // The record is also the first version and has a separate reference for that, so it is
    // released here and once more at the end.
    ClearVersions();
    for (CRscHistroyInfo* revision : revisions)
        revision->release();
    for (CRscAuditHistroyInfo* entry : auditEntries)
        entry->release();
    CC_SAFE_RELEASE(record);
}

bool CRscHistroy::init() {
    // Both parameters must be set before the screen is created, and the casts are unchecked, so
    // they must hold exactly these types.
    auto* current = static_cast<CRscInfo*>(GetGlobalParam("RscInfo"));
    auto* given = static_cast<CCArray*>(GetGlobalParam("HistroyList"));
    if (!current || !given)
        return false;
    record = current;
    record->retain();
    // The mode has to be known before the loop below, which uses it to decide which entries to
    // take.
    mode = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("RscHistroyType")));
    std::vector<CRscHistroyInfo*> taken;
    for (unsigned i = 0; i < given->count(); ++i) {
        // Objects of the other mode's type are passed over, so a mixed list does no harm.
        if (auto* revision = dynamic_cast<CRscHistroyInfo*>(given->objectAtIndex(i));
            revision && !IsAuditMode())
            taken.push_back(revision);
        else if (auto* entry = dynamic_cast<CRscAuditHistroyInfo*>(given->objectAtIndex(i));
                 entry && IsAuditMode())
            auditEntries.push_back(entry);
    }
    // Every entry is retained before init can next return false, because the destructor releases
    // them all even for a screen that failed to start.
    for (CRscAuditHistroyInfo* entry : auditEntries)
        entry->retain();
    // Newest first: revisions 1, 3, 2 become 3, 2, 1, and the table rows follow this order.
    std::sort(taken.begin(), taken.end(),
              [](CRscHistroyInfo* a, CRscHistroyInfo* b) { return a->revision > b->revision; });
    TakeRevisions(taken);
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString(IsAuditMode() ? "@rsc_audithistroy_title" : "@rsc_histroy_title", ""));
    const float scale = GetScreenStateServices().GetDesignScale();
    captionFontSize = kCaptionFontSize * scale;
    listView = CListView::create();
    if (!listView ||
        !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, std::max(1.0f, 2 * scale)))
        return false;
    listView->setPosition(mainPosition);
    addChild(listView, kListZOrder);
    return true;
}

void CRscHistroy::onEnter() {
    // The answer is taken before the base onEnter runs, so the choice below does not depend on
    // what that call changes.
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    SetGlobalParam("curlistview", listView);
    if (first && IsAuditMode())
        BuildAuditTable();
    else if (first)
        BuildRevisionTable();
    else if (!IsAuditMode() && record->changed && record->cnt_revise != shownRevisionCount)
        LoadHistory();
}

void CRscHistroy::TakeRevisions(const std::vector<CRscHistroyInfo*>& taken) {
    // The new objects are retained before the old ones are released, because one that is in both
    // lists could otherwise be destroyed in between.
    for (CRscHistroyInfo* revision : taken)
        revision->retain();
    for (CRscHistroyInfo* revision : revisions)
        revision->release();
    revisions = taken;
}

void CRscHistroy::ClearVersions() {
    // Both lists are emptied together, as they share their indexes.
    for (CRscInfo* version : versions)
        version->release();
    versions.clear();
    versionRevisions.clear();
}

void CRscHistroy::BuildRevisionTable() {
    ClearVersions();
    // An extra reference for the versions list, which ClearVersions gives back.
    record->retain();
    versions.push_back(record);
    versionRevisions.push_back(record->cnt_revise);
    // Remembered so that onEnter can tell whether the record has been revised since: 4 shown and 5
    // now means a reload.
    shownRevisionCount = record->cnt_revise;
    for (CRscHistroyInfo* revision : revisions) {
        // A revision that cannot be read gets no row but stays in revisions, so its note can still
        // be found for the version above it.
        if (CRscInfo* version = revision->ReadVersion()) {
            version->retain();
            versions.push_back(version);
            versionRevisions.push_back(revision->revision);
        }
    }
    listView->RemoveAllCells();
    table = CLCTable::create();
    table->AddColumn("@rsc_histroy_note", 80, kHeaderColour);
    table->AddColumn("@rsc_histroy_time", 100, kHeaderColour);
    table->AddColumn("@rsc_histroy_author", 70, kHeaderColour);
    table->AddColumn("@rsc_histroy_revise_note", 140, kHeaderColour);
    table->InitTable(kRowsPerPage, captionFontSize, listView->getViewSize().width);
    // The count covers all versions, not just those of one page.
    table->rowCount = static_cast<int>(versions.size());
    table->event.SetHandler(this, event_selector(CRscHistroy::OnRevisionTableEvent), nullptr);
    ShowRevisionPage(0);
    listView->AddNode(table);
    listView->Relayout(0);
}

// A version's note is the one written when it was replaced: that of the revision one below it.
void CRscHistroy::FillRevisionRow(int row, size_t index) {
    CRscInfo* version = versions[index];
    // The current version is coloured apart from the others, as a tap on it opens nothing.
    const ccColor3B colour = index == 0 ? kCurrentColour : kRevisionColour;
    // A version with a count of 0 was never modified, so it shows its creation time and author
    // instead of the reviser's.
    const bool revised = version->cnt_revise != 0;
    std::string label;
    if (revised)
        FormatRscString(&label, "@rsc_histroy_note2", std::to_string(version->cnt_revise).c_str());
    else
        label = GetRscString("@rsc_histroy_note1", "");
    table->SetCellText(row, 0, label.c_str(), colour);
    table->SetCellText(row, 1, DayText(revised ? version->revise_time : version->in_time).c_str(), colour);
    table->SetCellUserId(row, 2, revised ? version->revise_user_id : version->author, false, colour);
    // For a record at count 3, row 0 shows the note of revision 2 and the row of revision 2 shows
    // that of revision 1. The row of revision 0 looks for -1, finds none and stays blank.
    const int replaced = versionRevisions[index] - 1;
    const auto note = std::find_if(revisions.begin(), revisions.end(), [replaced](CRscHistroyInfo* revision) {
        return revision->revision == replaced;
    });
    table->SetCellText(row, 3, note != revisions.end() ? (*note)->ReviseNote().c_str() : "", colour);
}

void CRscHistroy::ShowRevisionPage(int page) {
    table->currentPage = page;
    // Pages count from 0. With 14 versions, page 1 starts at index 12 and fills table rows 0 and
    // 1.
    const size_t first = static_cast<size_t>(page) * kRowsPerPage;
    for (size_t i = first; i < versions.size() && i < first + kRowsPerPage; ++i)
        FillRevisionRow(static_cast<int>(i - first), i);
}

bool CRscHistroy::OnRevisionTableEvent(int id, void* p1, void*, void*) {
    // The pointer argument carries a plain number: a page for one event, an index into all
    // versions for the other.
    const int value = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    if (id == CLCTable::kEventPageChosen) {
        ShowRevisionPage(value);
        table->Build();
        listView->Relayout(0);
        return true;
    }
    // Index 0 is the current version, which is left alone, and the upper bound protects the lookup
    // below.
    if (id != CLCTable::kEventRowTapped || value <= 0 || value >= static_cast<int>(versions.size()))
        return false;
    // The viewer finds its resource in "RscInfo", so the tapped version takes that place while
    // "CurRscInfo" keeps the current one. These values are undone right after the push, so the
    // viewer must read them during it.
    SetGlobalParam("CurRscInfo", record);
    SetGlobalParam("RscInfo", versions[static_cast<size_t>(value)]);
    SetGlobalParam("RscHistroy", GlobalParamInt(1));
    RemoveGlobalParam("RscShowType");
    PushOlderRscScreen(vqOlderRscScreens::Get().resourceViewer);
    for (const char* name : {"CurRscInfo", "RscHistroy"})
        RemoveGlobalParam(name);
    // Puts the current record back, so that screens opened later do not work on an old version.
    SetGlobalParam("RscInfo", record);
    return true;
}

void CRscHistroy::BuildAuditTable() {
    table = CLCTable::create();
    table->AddColumn("@rsc_audithistroy_author", 100, kHeaderColour);
    table->AddColumn("@rsc_audithistroy_time", 100, kHeaderColour);
    table->AddColumn("@rsc_audithistroy_note", 100, kHeaderColour);
    table->InitTable(kRowsPerPage, captionFontSize, listView->getViewSize().width);
    // As with versions, this is the total, and the page functions pick out the part to show.
    table->rowCount = static_cast<int>(auditEntries.size());
    table->event.SetHandler(this, event_selector(CRscHistroy::OnAuditTableEvent), nullptr);
    ShowAuditPage(0);
    listView->AddNode(table);
    listView->Relayout(0);
}

void CRscHistroy::ShowAuditPage(int page) {
    table->currentPage = page;
    const size_t first = static_cast<size_t>(page) * kRowsPerPage;
    for (size_t i = first; i < auditEntries.size() && i < first + kRowsPerPage; ++i) {
        const int row = static_cast<int>(i - first);
        CRscAuditHistroyInfo* entry = auditEntries[i];
        table->SetCellUserId(row, 0, entry->opUser, false, kCurrentColour);
        table->SetCellText(row, 1, entry->timeText.c_str(), kCurrentColour);
        // Every state other than 200 gets the second text, including the 0 of an entry without a
        // state.
        const bool passed = entry->opState == CRscAuditHistroyInfo::kPassed;
        table->SetCellText(row, 2,
                           GetRscString(passed ? "@rsc_audithistroy_note1" : "@rsc_audithistroy_note2", ""),
                           kCurrentColour);
    }
}

bool CRscHistroy::OnAuditTableEvent(int id, void* p1, void*, void*) {
    // Audit rows have nothing to open, so taps are reported as not handled.
    if (id != CLCTable::kEventPageChosen)
        return false;
    // The cells are filled before the table is built again and the list laid out around it.
    ShowAuditPage(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
    table->Build();
    listView->Relayout(0);
    return true;
}

void CRscHistroy::LoadHistory() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    // The callback below uses this screen through a bare pointer, so the screen must stay alive
    // until the loader answers, even if the user leaves it.
    retain();
    vqRscRevisionLoader::create(record->template_id, record->cnt_revise,
                                [this](const std::vector<CRscHistroyInfo*>& loaded) {
                                    GetDialogServices().HideWaitingBox();
                                    // The revisions are replaced first because the rebuild reads
                                    // them. The rebuild also updates the shown count, which keeps
                                    // the next onEnter from loading again.
                                    TakeRevisions(loaded);
                                    BuildRevisionTable();
                                    // This may destroy the screen, so it has to stay the last
                                    // statement.
                                    release();
                                })
        ->Start();
}
