/*
 * Edits the score bands of a settings object in a list of rows, each with two bounds and a label.
 * The rows are filled from the settings once; after that the texts live only in the edits until a
 * save checks them and writes them back. The save changes the caller's object in place, so its
 * previous text is kept in m_backup and put back if the request cannot be sent or fails.
 * kEventSaved is fired after either outcome, with the settings as they then stand.
 */
#include "features/scores/stats/vqPieChartSetting.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "features/scores/stats/vqScoreBandPie.h"
#include "features/scores/stats/vqScoreBandRows.h"
#include "features/scores/vqScoreService.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kMessageFlags = 0x20000;
constexpr int kFooterOrder = 1000;
constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
// Indexed by column: 0 is the band's start, 1 its stop, 2 its label. The first two edits share a
// name, so each has to be looked up inside its own holder.
constexpr const char* kEditNames[][2] = {
    {"Image_76", "TextField_77"}, {"Image_76_0", "TextField_77"}, {"Image_71", "TextField_33"}};

// Null when the row, the holder or the edit is missing.
CLCEdit* EditOf(CLCBase* row, int index) {
    CLCBase* holder = row ? row->FindByName(kEditNames[index][0]) : nullptr;
    return holder ? dynamic_cast<CLCEdit*>(holder->FindByName(kEditNames[index][1])) : nullptr;
}

std::string TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

}  // namespace

vqPieChartSetting* vqPieChartSetting::create(vqJson* settings, CLCBase* panelTemplate) {
    auto* panel = new vqPieChartSetting();
    if (!panel->initPanel(settings, panelTemplate)) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

vqPieChartSetting::~vqPieChartSetting() {
    if (m_rowTemplate)
        m_rowTemplate->release();
}

// settings is not copied: it is written on save and again when the reply comes, so it must outlive
// the panel's use.
bool vqPieChartSetting::initPanel(vqJson* settings, CLCBase* panelTemplate) {
    if (!CLCLayout::init() || !settings || !panelTemplate)
        return false;
    m_settings = settings;
    m_template = panelTemplate;
    return BuildPanel();
}

bool vqPieChartSetting::BuildPanel() {
    setContentSize(m_template->getContentSize());
    // Works on a clone, so the caller's template can serve for another panel.
    CLCBase* copy = CLCBase::Clone(m_template);
    if (!copy)
        return false;
    copy->setPosition(CCPointZero);
    copy->setVisible(true);
    addChild(copy);
    m_rowsList = dynamic_cast<CLCListView*>(copy->FindByName("ListView_90"));
    auto* save = dynamic_cast<CLCButton*>(copy->FindByName("Button_124"));
    CLCBase* header = m_rowsList ? m_rowsList->FindRow("Panel_67") : nullptr;
    CLCBase* footer = m_rowsList ? m_rowsList->FindRow("Panel_67_0_0") : nullptr;
    // Taken out of the list so that it is not shown as a band itself; the destructor releases it.
    m_rowTemplate = CLCBase::TakeOut(m_rowsList ? m_rowsList->FindRow("Panel_67_0") : nullptr);
    if (!m_rowsList || !save || !header || !footer || !m_rowTemplate)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (CLCEdit* edit = EditOf(m_rowTemplate, i)) {
            edit->SetHint("");
            // The two bounds share one length limit, the label has its own. This is set before any
            // row is cloned from the template.
            edit->SetMaxLength(i < 2 ? kBoundLength : vqScoreBandPie::kLabelLength);
        }
    }
    header->SetLayoutOrder(0, 0, 0);
    // The header has order 0 and bands count from 1, so 1000 keeps the footer below them.
    footer->SetLayoutOrder(kFooterOrder, 0, 0);
    if (CLCBase* add = footer->FindByName("Button_75"))
        add->event.SetHandler(this, event_selector(vqPieChartSetting::OnAddRowClicked), nullptr);
    save->event.SetHandler(this, event_selector(vqPieChartSetting::OnSaveClicked), nullptr);
    save->EnsureTouchPriority(kSaveTouchPriority);
    Relayout(false);
    std::vector<vqJsonNode*>* sections = m_settings->getArray("sections");
    // Entries of the array that are not objects get no row.
    for (size_t i = 0; sections && i < sections->size(); ++i)
        if ((*sections)[i]->kind == vqJsonNode::kObject)
            AddRow((*sections)[i]->getObject());
    return true;
}

void vqPieChartSetting::Relayout(bool toEnd) {
    m_rowsList->listView->SortCells(CompareControlOrder);
    m_rowsList->Relayout(0);
    if (toEnd)
        m_rowsList->listView->ScrollToEnd(false);
}

// A null band adds a blank row. False means that no row could be cloned, or that the row lacks its
// delete button or an edit; in the second case it is added all the same.
bool vqPieChartSetting::AddRow(vqJson* band) {
    CLCBase* row = CLCBase::Clone(m_rowTemplate);
    if (!row)
        return false;
    row->setVisible(true);
    row->SetLayoutOrder(static_cast<int>(m_rows.size()) + 1, 0, 0);
    bool complete = true;
    if (CLCBase* remove = row->FindByName("Button_75"))
        remove->event.SetHandler(this, event_selector(vqPieChartSetting::OnDeleteRowClicked), row);
    else
        complete = false;
    for (int i = 0; i < 3; ++i) {
        CLCEdit* edit = EditOf(row, i);
        if (!edit) {
            complete = false;
            continue;
        }
        edit->event.SetHandler(this, event_selector(vqPieChartSetting::OnEditEvent), edit);
        // Edits join in the order start, stop, label, row after row, which is the order Tab
        // follows.
        m_editRing.push_back(edit);
        if (!band)
            continue;
        if (i < 2) {
            char bound[32];
            std::snprintf(bound, sizeof bound, "%d", band->getInt(i == 0 ? "start" : "stop", 0));
            edit->SetText(bound);
        } else {
            edit->SetPlainText(vqScoreBandPie::Label(band));
        }
    }
    m_rows.push_back(row);
    m_rowsList->AddItem(row, -1);
    // Scrolls to the end so that the new row is in view.
    Relayout(true);
    return complete;
}

bool vqPieChartSetting::OnAddRowClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    AddRow(nullptr);
    return true;
}

bool vqPieChartSetting::OnDeleteRowClicked(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    auto* row = static_cast<CLCBase*>(userData);
    // The row is looked up before it is used, so a click for a row already removed does nothing.
    auto found = std::find(m_rows.begin(), m_rows.end(), row);
    if (found == m_rows.end())
        return true;
    // The ring holds raw pointers, so the row's edits leave it before RemoveNode may free them.
    for (int i = 0; i < 3; ++i)
        std::erase(m_editRing, EditOf(row, i));
    m_rows.erase(found);
    m_rowsList->listView->RemoveNode(row);
    Relayout(false);
    return true;
}

// Tab moves the focus to the next edit and wraps round: with two rows the ring has six edits, and
// Tab in the sixth leads to the first.
bool vqPieChartSetting::OnEditEvent(int id, void*, void*, void* userData) {
    if (id != CRichEdit::kEventTab)
        return false;
    auto found = std::find(m_editRing.begin(), m_editRing.end(), static_cast<CLCEdit*>(userData));
    if (found == m_editRing.end())
        return true;
    ++found;
    (found == m_editRing.end() ? m_editRing.front() : *found)->Focus();
    return true;
}

bool vqPieChartSetting::OnSaveClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    // The save button stays tappable under the waiting box: one save at a time.
    if (m_saving)
        return true;
    std::vector<vqScoreBandRows::Row> rows;
    for (CLCBase* row : m_rows)
        rows.push_back({TextOf(EditOf(row, 0)), TextOf(EditOf(row, 1)), TextOf(EditOf(row, 2))});
    std::vector<vqScoreBandRows::Band> bands;
    // Rejected rows end here with a message; the settings are still untouched and the typed texts
    // stay in the edits.
    if (!vqScoreBandRows::Check(rows, &bands)) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMsgBox(GetRscString("@scorequery_section_overlap", ""), "", kMessageFlags,
                                       nullptr, nullptr);
        return true;
    }
    // Has to be taken before the old sections are removed, as Restore() has nothing else to go
    // back to.
    m_settings->toString(&m_backup);
    // With no bands left the key stays absent instead of holding an empty array.
    m_settings->remove("sections", true);
    if (!bands.empty()) {
        m_settings->setEmptyArray("sections");
        for (const vqScoreBandRows::Band& band : bands) {
            auto* section = new vqJson();
            section->setInt("start", band.start);
            section->setInt("stop", band.stop);
            section->setStdString("label", band.label);
            m_settings->appendObjectToArray("sections", section, true);
        }
    }
    SaveToServer();
    return true;
}

// Without a logged-in user the teacher id sent is 0.
void vqPieChartSetting::SaveToServer() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int teacherId = user ? user->m_nUserID : 0;
    // A request that cannot be started gets no reply, so the old settings are restored and the
    // event is fired right here.
    if (!vqScoreService::SaveBands(teacherId, examId, m_settings, this,
                                   httpresponse_selector(vqPieChartSetting::OnSaveReply), nullptr)) {
        Restore(m_backup);
        event.Fire(kEventSaved, m_settings, nullptr);
        return;
    }
    // Set only once a request is under way; OnSaveReply clears it, and until then OnSaveClicked
    // ignores further taps.
    m_saving = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

void vqPieChartSetting::OnSaveReply(int status, vqHttpResponse* response, void*) {
    m_saving = false;
    if (!CheckHttpResultC200(status, response, 0, 0, 0, true))
        Restore(m_backup);
    GetDialogServices().HideWaitingBox();
    // Fired last, when the settings are final and the waiting box is gone.
    event.Fire(kEventSaved, m_settings, nullptr);
}

// Refills the same object instead of making a new one, so the caller's pointer to the settings
// stays valid.
void vqPieChartSetting::Restore(const std::string& backup) {
    m_settings->clear(true);
    m_settings->parse(backup.c_str());
}
