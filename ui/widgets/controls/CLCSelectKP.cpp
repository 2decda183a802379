#include "ui/widgets/controls/CLCSelectKP.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/vqAppServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/vqKpCatalogue.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kRowColour{80, 80, 80};
constexpr const char* kRowTitles[] = {"@lc_kp_subject", "@lc_kp_version", "@lc_kp_volume", "@lc_kp_chapter",
                                      "@lc_kp_section"};
constexpr const char* kChooseFirst[] = {"", "@lc_kp_selectcourse", "@lc_kp_selectversion", "@lc_kp_selectvolume",
                                        "@lc_kp_selectchapter"};
constexpr int kMenuStages[] = {1, 2, 4, 16};

}  // namespace

CLCSelectKP::CLCSelectKP() {
    vqSessionUserServices& user = GetSessionUserServices();
    stageMask = user.GetSchoolStageMask();
    if (stageMask == 0 || user.GetFirstPowerZone(kManageAppId) >= 0)
        stageMask = kAllStages;
}

bool CLCSelectKP::Setup(const char* section, float size, float width) {
    ResetBeforeInit();
    Init(size, width);
    normalColor = kRowColour;
    catalogueVersion = vqKpCatalogue::Shared().GetVersion();
    if (section)
        settingsSection = section;
    vqJson* settings = GetAppServices().GetSettingsDocument();
    if (!settingsSection.empty() && settings) {
        courseId = settings->getChildInt(settingsSection.c_str(), "courseid", -1);
        ReadDeeperLevels(kCourse);
    }
    for (int level = kCourse; level <= kSection; ++level) {
        if (editable)
            AddItem(kRowTitles[level], RowText(level).c_str(), 1, nullptr);
        else if (level == kCourse || LevelId(level) > 0)
            AddItem(nullptr, RowText(level).c_str(), 0, nullptr);
    }
    return true;
}

std::string CLCSelectKP::RowText(int level) {
    return level == kCourse ? GetCourseName() : GetLevelName(level);
}

void CLCSelectKP::RefreshRows() {
    for (int level = kCourse; level <= kSection && level < GetItemCount(); ++level)
        SetItemText(level, RowText(level).c_str());
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
    SaveSelection();
}

void CLCSelectKP::SaveSelection() {
    vqJson* settings = GetAppServices().GetSettingsDocument();
    if (settingsSection.empty() || !settings)
        return;
    const char* section = settingsSection.c_str();
    settings->setChildInt(section, "courseid", courseId);
    const char* const names[] = {"", "version", "volume", "chapter", "section"};
    std::string key = std::to_string(courseId);
    for (int level = kVersion; level <= kSection && LevelId(level - 1) != -1; ++level) {
        settings->setChildInt(section, (key + "." + names[level]).c_str(), LevelId(level));
        key += "." + std::to_string(LevelId(level));
    }
    GetAppServices().SaveSettingsDocument();
}

bool CLCSelectKP::OnRowClicked(int row) {
    if (row == kCourse) {
        ShowCourseMenu();
        return true;
    }
    if (row < kVersion || row > kSection)
        return true;
    if (LevelId(row - 1) < 1) {
        ShowNotice(kChooseFirst[row]);
        return true;
    }
    ShowLevelMenu(row, true);
    return true;
}

void CLCSelectKP::ShowCourseMenu() {
    std::vector<std::pair<std::string, int>> entries{{notSelectedText, -1}};
    vqSessionUserServices& user = GetSessionUserServices();
    for (int stage : kMenuStages) {
        if (!(stageMask & stage))
            continue;
        for (const vqSessionUserServices::Course& course : user.GetCoursesOfStage(stage))
            entries.emplace_back(course.name, course.id);
    }
    entries.emplace_back(GetRscString("@subject_other"), kOtherSubject);
    ShowMenu(this, entries, kCourse, RowNode(kCourse));
}

std::vector<int> CLCSelectKP::SelectionKey() {
    return {courseId, versionId, volumeId, chapterId, sectionId};
}

bool CLCSelectKP::EnsureCatalogue() {
    if (prefetchPending)
        return false;
    if (courseId < 0 || versionId < 0 || failedSelection == SelectionKey())
        return true;
    int ids[4] = {-1, -1, -1, -1};
    for (int level = kVersion; level <= kSection && LevelId(level) >= 0; ++level) {
        ids[level - 1] = LevelId(level);
        if (vqKpCatalogue::Shared().FindNode(courseId, ids))
            continue;
        if (!SendLevelRequest(level, true)) {
            failedSelection = SelectionKey();
            return true;
        }
        prefetchPending = true;
        return false;
    }
    return true;
}

void CLCSelectKP::OnPrefetchReply(const LevelRequest& request, int status, vqHttpResponse* response) {
    prefetchPending = false;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    bool ok = reply && NormalizeReplyResult(reply) == 0 && !TakeVersion(reply);
    vqJsonNode* data = ok ? reply->findNode("data", false) : nullptr;
    // Data that is no list is a bad reply, not an answer that the node is gone.
    if (data && !vqKpCatalogue::Shared().StoreLevel(request.course, request.ids, request.level, data) &&
        data->kind != vqJsonNode::kArray)
        ok = false;
    if (!ok) {
        // A failed transfer or an error keeps the choices; they are checked again once they change.
        if (IsCurrent(request))
            failedSelection = SelectionKey();
    } else if (IsCurrent(request)) {
        int ids[4];
        CurrentIds(ids);
        for (int deeper = request.level; deeper < 4; ++deeper)
            ids[deeper] = -1;
        if (!vqKpCatalogue::Shared().FindNode(courseId, ids)) {
            LevelId(request.level) = -1;
            ReadDeeperLevels(request.level);
        }
    }
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

bool CLCSelectKP::BuildContent() {
    const bool ready = EnsureCatalogue();
    if (ready && editable) {
        for (int level = kCourse; level <= kSection && level < GetItemCount(); ++level)
            SetItemText(level, RowText(level).c_str());
        return CLCClickList::BuildContent();
    }
    const std::string shown = ready ? GetPathText(0) : GetRscString("@lc_kp_reading");
    CCLabelTTF* label = CCLabelTTF::create(shown.c_str(), kControlFont, fontSize, CCSize(contentWidth, 0),
                                           kCCTextAlignmentLeft, false, false, kControlFontWeight);
    label->setColor(normalColor);
    label->setAnchorPoint(CCPointZero);
    addChild(label);
    contentNode = label;
    return true;
}

std::string CLCSelectKP::GetPathText(int fromLevel) {
    if (fromLevel == 0)
        fromLevel = pathStartLevel;
    std::string text = fromLevel <= 0 ? GetCourseName() : std::string();
    for (int level = kVersion; level <= kSection; ++level) {
        if (LevelId(level) <= 0)
            continue;
        if (!text.empty())
            text += " - ";
        if (level == kSection || fromLevel < level + 1)
            text += GetLevelName(level);
    }
    if (pathFormat.empty())
        return text;
    std::string formatted;
    FormatRscString(&formatted, pathFormat.c_str(), text.c_str());
    return formatted;
}
