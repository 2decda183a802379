/*
 * Fills the title and class header of a screen from its layout: bind looks the widgets up once,
 * and the show methods then write through the pointers it stored. The title and the panel are
 * required, while the level, rank, bar and pictures may be null and are skipped one by one. bind
 * has to succeed before showTitle, which uses the title without a test.
 */
#include "features/classmoments/header/vqClassMomentsHeader.h"

#include "features/classmoments/vqClassRoomInfo.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

namespace {

constexpr size_t kMaxLevelText = 63;
// About as many as the title button holds.
constexpr int kMaxTitleChars = 22;

// Gives null both when the panel lacks the name and when the widget found has another type, so
// callers need a single test.
template <class T>
T* Part(CLCBase* panel, const char* name) {
    return panel ? dynamic_cast<T*>(panel->FindByName(name)) : nullptr;
}

// A text of the table used as a format; "%s" when the table has none.
std::string FormatOf(const char* key) {
    const std::string format = GetRscString(key, "");
    return format.empty() ? "%s" : format;
}

}  // namespace

bool vqClassMomentsHeader::bind(CEasyScene* screen) {
    m_pTitle = dynamic_cast<CLCText*>(screen->FindControl("Label_19"));
    m_pPanel = CLCBase::AsControl(screen->FindControl("Panel_8"));
    if (!m_pTitle || !m_pPanel)
        return false;
    m_pTitle->SetEllipsisLimit(kMaxTitleChars, "..");
    m_pLevel = Part<CLCText>(m_pPanel, "Label_15");
    m_pRank = Part<CLCText>(m_pPanel, "Label_16");
    m_pBar = Part<CLCProgress>(m_pPanel, "ProgressBar_101");
    m_pBackground = Part<CLCImage>(m_pPanel, "Image_background");
    m_pBadge = Part<CLCImage>(m_pPanel, "Image_99");
    return true;
}

void vqClassMomentsHeader::showTitle(int classId, bool severalClasses) {
    const std::string format = FormatOf(severalClasses ? "@classspace_title_but" : "@classspace_title");
    m_pTitle->SetNickName(classId, true, format.c_str());
}

// With thresholds 100 and 300, a total of 150 gives 50 / 200 = 0.25 and so 25. Nothing is clamped
// here: a total below the current threshold gives a negative number.
int vqClassMomentsHeader::ProgressPercent(int total, int current, int next) {
    if (next == current)
        return 0;
    const float share = static_cast<float>(total - current) / static_cast<float>(next - current);
    return static_cast<int>(share * 100.0f);
}

void vqClassMomentsHeader::showRecord(const vqClassRoomInfo& record) {
    if (m_pLevel) {
        std::string text;
        FormatRscString(&text, GetRscString("@classspace_lvl_name", "%s %d"),
                        record.currentLevel.name.c_str(), record.currentLevel.level);
        m_pLevel->SetText(text.substr(0, kMaxLevelText).c_str());
    }
    if (m_pRank)
        m_pRank->SetText(std::to_string(record.rank).c_str());
    if (m_pBar)
        m_pBar->SetPercent(
            ProgressPercent(record.totalValue, record.currentLevel.threshold, record.nextLevel.threshold));
    // An empty picture address leaves the image as it is, so the picture of an earlier record
    // stays.
    if (m_pBackground && !record.currentLevel.backgroundPicture.empty())
        m_pBackground->SetImageURL(record.currentLevel.backgroundPicture.c_str());
    if (m_pBadge && !record.currentLevel.badgePicture.empty())
        m_pBadge->SetImageURL(record.currentLevel.badgePicture.c_str());
}
