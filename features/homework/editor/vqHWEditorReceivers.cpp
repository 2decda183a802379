/*
 * Chooses who receives a homework: the teacher's own classes or the school's grades. LoadSaved
 * takes the remembered range and ids from the user settings, BindRows connects the widgets and
 * settles the starting range, and later changes come from a range button, the picker or the grades
 * reply. ShowReceivers rewrites the homework's receivers, their names and the label together.
 * m_bKeepRecordReceivers protects receivers the record already had until the teacher switches
 * range or picks. m_myClasses and m_allGrades hold what can be offered, m_selectedClasses and
 * m_selectedGrades what a range starts with.
 */
#include "features/homework/editor/vqHWEditorReceivers.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkPermissions.h"
#include "features/homework/record/vqHomeworkStat.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kClassForm = 201;
constexpr int kTeacherRole = 3;
constexpr int kMaxGrades = 1000;
constexpr ccColor3B kChosen = {0x00, 0xA7, 0x90};
constexpr ccColor3B kNotChosen = {0xA6, 0xA6, 0xA6};
constexpr const char* kRangeKey = "RecvRange";

struct RangeSetting {
    const char* array;
    const char* element;
};
// Each range keeps its ids in its own settings array, one object per id: classes 5 and 9 become
// two objects in ClassRecvGroups whose ClassRecvGroup is 5 and 9. SavedIds reads this shape and
// onSelected writes it, so renaming a key loses the remembered choice.
constexpr RangeSetting kClassSetting = {"ClassRecvGroups", "ClassRecvGroup"};
constexpr RangeSetting kGradeSetting = {"SchoolRecvGroups", "SchoolRecvGroup"};

const RangeSetting& SettingOf(int range) {
    return range == vqHWEditorReceivers::kGrades ? kGradeSetting : kClassSetting;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The saved ids of a settings array; elements that are not objects holding a whole number are skipped.
std::vector<int> SavedIds(vqJson* settings, const RangeSetting& setting) {
    std::vector<int> ids;
    std::vector<vqJsonNode*>* elements = settings ? settings->getArray(setting.array) : nullptr;
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        vqJson* element = (*elements)[i] ? (*elements)[i]->getObject() : nullptr;
        vqJsonNode* value = element ? element->findNode(setting.element, false) : nullptr;
        // Ids are compared after the cast to int, so the result has no duplicates and keeps the
        // order of the settings.
        if (value && (value->kind == vqJsonNode::kInt || value->kind == vqJsonNode::kInt64) &&
            !Contains(ids, static_cast<int>(value->getNumberAsInt64())))
            ids.push_back(static_cast<int>(value->getNumberAsInt64()));
    }
    return ids;
}

void ColourLabel(CLCCheckButton* button, const ccColor3B& colour) {
    if (auto* label = button ? dynamic_cast<CLCText*>(button->FindByName("Label_51")) : nullptr)
        label->SetTextColor(colour);
}

}  // namespace

vqHWEditorReceivers* vqHWEditorReceivers::create(vqHomework* homework) {
    auto* receivers = new vqHWEditorReceivers(homework);
    receivers->autorelease();
    receivers->LoadSaved();
    return receivers;
}

void vqHWEditorReceivers::LoadSaved() {
    vqJson* settings = vqApp::GetUserSettings();
    m_nRange = settings ? settings->getInt(kRangeKey, kClasses) : kClasses;
    if (m_nRange != kGrades)
        m_nRange = kClasses;
    m_selectedClasses = SavedIds(settings, kClassSetting);
    m_selectedGrades = SavedIds(settings, kGradeSetting);
    // The classes on offer have to be collected before the filter below, which would otherwise
    // remove every saved class.
    for (CGroupInfo* zone : GetSessionDataServices().FindZonesOfForm(kClassForm)) {
        if (zone && !Contains(m_myClasses, zone->m_nZoneId))
            m_myClasses.push_back(zone->m_nZoneId);
    }
    // Also without any class: a class the teacher no longer teaches is never offered or sent.
    std::erase_if(m_selectedClasses, [this](int id) { return !Contains(m_myClasses, id); });
    // No usable saved class means all classes: with classes 5 and 9 and only 7 saved, the
    // selection becomes 5 and 9.
    if (m_selectedClasses.empty())
        m_selectedClasses = m_myClasses;
    // Decided before ShowReceivers can replace the record's receivers with the remembered
    // selection.
    m_bKeepRecordReceivers = m_pHomework && !m_pHomework->receivers.empty();
}

void vqHWEditorReceivers::UnbindRows() {
    // ShowReceivers checks the label for null, so after this it still updates the record and only
    // skips the text.
    m_pLabel = nullptr;
    m_pClassButton = m_pSchoolButton = nullptr;
}

bool vqHWEditorReceivers::OffersSchoolRange() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user)
        return false;
    // Role 3 needs one of the two homework powers; other roles get the school range without them.
    return user->m_nUserRole != kTeacherRole || HasHomeworkPower() || HasHomeworkPowerAll();
}

bool vqHWEditorReceivers::BindRows(CLCBase* rangeRow, CLCBase* receiverRow) {
    // The receiver row is required and the range row optional. With no range buttons bound, the
    // range below ends as classes.
    m_pLabel = receiverRow ? dynamic_cast<CLCText*>(receiverRow->FindByName("Label_19_0_0")) : nullptr;
    auto* touch = receiverRow ? dynamic_cast<CLCLayout*>(receiverRow->FindByName("Panel_134")) : nullptr;
    if (!m_pLabel || !touch)
        return false;
    m_pLabel->SetOverflowEllipsis(true, "..");
    touch->AddTouchNode(touch, this, touchnode_selector(vqHWEditorReceivers::OnPickerTouched), false);
    if (rangeRow) {
        m_pSchoolButton = dynamic_cast<CLCCheckButton*>(rangeRow->FindByName("CheckBox_50_2_0"));
        m_pClassButton = dynamic_cast<CLCCheckButton*>(rangeRow->FindByName("CheckBox_50_2_0_1"));
        if (!m_pSchoolButton || !m_pClassButton)
            return false;
        for (CLCCheckButton* button : {m_pSchoolButton, m_pClassButton}) {
            button->manualCheck = true;
            button->event.SetHandler(this, event_selector(vqHWEditorReceivers::OnRangeClicked), nullptr);
        }
        const int schoolZone = GetSessionDataServices().GetSchoolZoneId();
        if (CGroupInfo* school = schoolZone > 0 ? GetSessionDataServices().FindZone(schoolZone) : nullptr) {
            m_pHomework->schid = school->m_nSchoolId > 0 ? school->m_nSchoolId : schoolZone;
            if (auto* label = dynamic_cast<CLCText*>(m_pSchoolButton->FindByName("Label_51")))
                label->SetNickName(schoolZone, true, "%s");
        }
        if (m_myClasses.empty()) {
            // Without a class there is only the school range to tap, so its button moves into the
            // place of the hidden one.
            m_pClassButton->setVisible(false);
            m_pSchoolButton->setPosition(m_pClassButton->getPosition());
            m_nRange = kGrades;
        }
        if (auto* caption = receiverRow->FindByName("Label_19_0"))
            caption->setVisible(false);
    }
    // A nonzero recvRange in the record takes precedence over the remembered range, and grades
    // also need a school button. With 0 the remembered range stands, unless there is no school
    // button.
    if (m_pHomework->recvRange != 0)
        m_nRange = m_pHomework->recvRange == kGrades && m_pSchoolButton ? kGrades : kClasses;
    else if (!m_pSchoolButton)
        m_nRange = kClasses;
    m_pHomework->recvRange = m_nRange;
    if (m_bKeepRecordReceivers) {
        // SwitchTo would replace the record's receivers with the remembered ones, so on this path
        // the button is only ticked and coloured.
        ShowRecordReceivers();
        if (CLCCheckButton* button = m_nRange == kGrades ? m_pSchoolButton : m_pClassButton) {
            button->SetChecked(true);
            ColourLabel(button, kChosen);
        }
        return true;
    }
    if (CLCCheckButton* button = m_nRange == kGrades ? m_pSchoolButton : m_pClassButton)
        SwitchTo(button);
    else
        ShowReceivers(m_selectedClasses);
    return true;
}

void vqHWEditorReceivers::ShowRecordReceivers() {
    std::string text;
    // Only the names and the label are rebuilt here, the ids stay. receiverNames must match
    // receivers index by index.
    m_pHomework->receiverNames.clear();
    for (int id : m_pHomework->receivers) {
        const std::string name = NameOf(id);
        m_pHomework->receiverNames.push_back(name);
        text += (text.empty() ? "" : GetRscString("@btntxt_common_caesura", ", ")) + name;
    }
    if (m_pLabel)
        m_pLabel->SetText(text.c_str());
}

void vqHWEditorReceivers::SwitchTo(CLCCheckButton* button) {
    if (!button || !button->isVisible())
        return;
    const bool school = button == m_pSchoolButton;
    CLCCheckButton* other = school ? m_pClassButton : m_pSchoolButton;
    button->SetChecked(true);
    ColourLabel(button, kChosen);
    if (other) {
        other->SetChecked(false);
        ColourLabel(other, kNotChosen);
    }
    // The range is stored here and in the record together, as onSelected later picks the settings
    // array by m_nRange. Clearing the keep flag gives up the record's earlier receivers, which
    // ShowReceivers then overwrites.
    m_nRange = school ? kGrades : kClasses;
    m_pHomework->recvRange = m_nRange;
    m_bKeepRecordReceivers = false;
    ShowReceivers(school ? m_selectedGrades : m_selectedClasses);
}

bool vqHWEditorReceivers::OnRangeClicked(int id, void* p1, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    SwitchTo(dynamic_cast<CLCCheckButton*>(static_cast<CCObject*>(p1)));
    return true;
}

std::string vqHWEditorReceivers::NameOf(int id) const {
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(id, true, true, &stale);
    // The name at hand is used at once, even when stale. The fetch is given no callback, so the
    // label is not refreshed from here when a newer name arrives.
    if (stale || name.empty())
        GetNameServices().FetchIdInfo(id, true, nullptr, nullptr, nullptr);
    // A name starting with '#' is treated like an empty one and gives way to the gradeName from
    // the grades reply, if that reply held the id.
    if (name.empty() || name[0] == '#') {
        const auto grade = m_gradeNames.find(id);
        if (grade != m_gradeNames.end())
            name = grade->second;
    }
    return name;
}

void vqHWEditorReceivers::ShowReceivers(const std::vector<int>& ids) {
    // The ids passed in must not be m_pHomework->receivers itself, because that vector is emptied
    // before they are read; ShowRecordReceivers handles the record's own list. Empty ids leave the
    // homework without receivers and the label blank.
    m_pHomework->receivers.clear();
    m_pHomework->receiverNames.clear();
    std::string text;
    for (int id : ids) {
        const std::string name = NameOf(id);
        m_pHomework->receivers.push_back(id);
        m_pHomework->receiverNames.push_back(name);
        text += (text.empty() ? "" : GetRscString("@btntxt_common_caesura", ", ")) + name;
    }
    if (m_pLabel)
        m_pLabel->SetText(text.c_str());
}

void vqHWEditorReceivers::OnPickerTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        OpenPicker();
}

void vqHWEditorReceivers::OpenPicker() {
    RecordHomeworkStat("hwstat_edit_range");
    CCScene* holder = vqPickerScene::scene();
    auto* picker = holder ? static_cast<vqPickerScene*>(holder->getUserData()) : nullptr;
    if (!picker)
        return;
    picker->SetDelegate(this);
    // The picker calls back into this object and the homework, so both are held while it is in
    // use. ForgetNotifier gives the two references back, and the pairs must stay balanced.
    retain();
    m_pHomework->retain();
    CCDirector::sharedDirector()->pushScene(holder);
}

void vqHWEditorReceivers::ForgetNotifier(vqPickerNotifier*) {
    // The homework is released first: release() on this object may delete it, and m_pHomework
    // could not be read afterwards.
    m_pHomework->release();
    release();
}

bool vqHWEditorReceivers::hasChildren(vqPickerScene*, int level, int) {
    return level == 0;
}

void vqHWEditorReceivers::loadItems(vqPickerScene*, int level, int, CCArray* out) {
    if (level != 0)
        return;
    // Without a class button the picker offers classes, in line with BindRows. The preselected
    // items come from the record's present receivers, not from the saved selection.
    const bool classes = !m_pClassButton || m_pClassButton->checked;
    for (int id : classes ? m_myClasses : m_allGrades) {
        const int flags = Contains(m_pHomework->receivers, id) ? vqPickerObject::kSelected : 0;
        if (vqPickerObject* item = vqPickerObject::create(1, id, NameOf(id).c_str(), flags))
            out->addObject(item);
    }
}

void vqHWEditorReceivers::onSelected(vqPickerScene*, const std::vector<int>& ids) {
    vqJson* settings = vqApp::GetUserSettings();
    const RangeSetting& setting = SettingOf(m_nRange);
    if (settings) {
        // The array is emptied first so that ids no longer picked do not remain. If nothing is
        // picked it stays empty, and the next LoadSaved takes an empty class array as all classes.
        settings->setEmptyArray(setting.array);
        for (int id : ids) {
            auto* element = new vqJson();
            element->setInt(setting.element, id);
            settings->appendObjectToArray(setting.array, element, true);
        }
        settings->setInt(kRangeKey, m_nRange);
        vqApp::SaveUserSettings();
    }
    m_pHomework->recvRange = m_nRange;
    m_bKeepRecordReceivers = false;
    ShowReceivers(ids);
}

bool vqHWEditorReceivers::RequestGrades() {
    const int schoolZone = GetSessionDataServices().GetSchoolZoneId();
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string path = std::string(kGradesPath) + "?Schid=" + std::to_string(schoolZone);
    if (!client || !client->Request(path.c_str(), this,
                                    httpresponse_selector(vqHWEditorReceivers::OnGradesReply), nullptr))
        return false;
    // Shown only once the request has been accepted, since OnGradesReply is what hides the box
    // again.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return true;
}

void vqHWEditorReceivers::OnGradesReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // Hidden ahead of the early return, so a failed or empty reply clears the box too. Such a
    // reply leaves the grades already loaded in place.
    if (GetDialogServices().IsWaitingBoxShown())
        GetDialogServices().HideWaitingBox();
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data || data->empty())
        return;
    m_allGrades.clear();
    m_gradeNames.clear();
    for (vqJsonNode* node : *data) {
        vqJson* element = node ? node->getObject() : nullptr;
        vqJsonNode* grade = element ? element->findNode("grade", false) : nullptr;
        if (!grade || (grade->kind != vqJsonNode::kInt && grade->kind != vqJsonNode::kInt64))
            continue;
        const int id = static_cast<int>(grade->getNumberAsInt64());
        // Repeated grades and those beyond the first 1000 are dropped before either container
        // changes, so each listed id also has an entry in m_gradeNames.
        if (Contains(m_allGrades, id) || m_allGrades.size() >= static_cast<size_t>(kMaxGrades))
            continue;
        m_allGrades.push_back(id);
        m_gradeNames[id] = element->getString("gradeName", "");
    }
    if (m_selectedGrades.empty())
        m_selectedGrades = m_allGrades;
    // The school range may have been shown before its grades and names were known, so it is shown
    // again. Receivers kept from the record are left alone.
    if (m_nRange == kGrades && m_pSchoolButton && !m_bKeepRecordReceivers)
        SwitchTo(m_pSchoolButton);
}
