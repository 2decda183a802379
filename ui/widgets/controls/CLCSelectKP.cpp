/*
 * Supplies the rows, course menu and path text of the five-level picker on top of the shared base
 * class. Setup restores the remembered choices and adds the rows; a click opens the course menu or
 * the menu of a deeper level, once the level above is chosen. BuildContent first has the choices
 * checked against the catalogue and shows a waiting text while that is not settled.
 */
#include "ui/widgets/controls/CLCSelectKP.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/common/vqSettingsDocumentServices.h"

using namespace cocos2d;

namespace {

constexpr const char* kRowTitles[] = {"@lc_kp_subject", "@lc_kp_version", "@lc_kp_volume", "@lc_kp_chapter",
                                      "@lc_kp_section"};
constexpr const char* kChooseFirst[] = {"", "@lc_kp_selectcourse", "@lc_kp_selectversion", "@lc_kp_selectvolume",
                                        "@lc_kp_selectchapter"};
// Stage bits in menu order; together they make 23, the value of kAllStages.
constexpr int kMenuStages[] = {1, 2, 4, 16};

}  // namespace

CLCSelectKP::CLCSelectKP() : stageMask(StageMaskOfUser()) {}

int CLCSelectKP::StageMaskOfUser() {
    vqSessionUserServices& user = GetSessionUserServices();
    const int mask = user.GetSchoolStageMask();
    return mask == 0 || user.GetFirstPowerZone(kManageAppId) >= 0 ? kAllStages : mask;
}

bool CLCSelectKP::Setup(const char* section, float size, float width) {
    BeginSetup(section, size, width);
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    if (!settingsSection.empty() && settings) {
        // The course has to be read first, because the saved keys of the deeper levels start with
        // its id. Without a section name the ids set beforehand stay as they are.
        courseId = settings->getChildInt(settingsSection.c_str(), "courseid", -1);
        ReadDeeperLevels(kCourse);
    }
    for (int level = kCourse; level <= kSection; ++level) {
        // While editing, every level gets a row, chosen or not; otherwise only the course and the
        // levels with a positive id do.
        if (editable)
            AddItem(kRowTitles[level], RowText(level).c_str(), 1, nullptr);
        else if (level == kCourse || LevelId(level) > 0)
            AddItem(nullptr, RowText(level).c_str(), 0, nullptr);
    }
    return true;
}

bool CLCSelectKP::OnRowClicked(int row) {
    if (row == kCourse) {
        ShowCourseMenu();
        return true;
    }
    if (row < kVersion || row > kSection)
        return true;
    // A level's entries depend on its parent, so the row above needs a real id; -1 stands for
    // nothing chosen.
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

bool CLCSelectKP::BuildContent() {
    return BuildRowsOrText(EnsureCatalogue());
}

// With course, version and volume chosen, level 0 gives "course - version - volume" and level 2
// only the volume. Levels without a positive id are skipped. A chosen section is added whatever
// the start level, so the path can still end in a name.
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
    return FormatPath(text);
}
