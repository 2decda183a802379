/*
 * Decides from role, class and publish flags what a viewer may learn of a pupil's ranks, and turns
 * the permitted records into chart points. Current gathers the facts about the signed-in user
 * once, and the other methods work on that Viewer alone. Points asks RecordVisible for each
 * record, while RanksVisible is the stricter answer that also looks at the rank list switch.
 */
#include "features/scores/stats/vqRankVisibility.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/scores/vqScoreQueryHelper.h"

namespace {

// Rank 3 of 40 gives 1 - 3/40 = 0.925 and the last rank gives 0; rank 1 is set to 1.0, where the
// formula would give 0.975. The range check also rules out a count of 0, so the division is
// defined.
void RankPoint(int rank, int count, int x, int marker, std::vector<vqChartPoint>* points) {
    if (rank <= 0 || rank > count)
        return;
    const float y = rank == 1 ? 1.0f : 1.0f - static_cast<float>(rank) / static_cast<float>(count);
    points->push_back({static_cast<float>(x), y, marker, 0});
}

}  // namespace

vqRankVisibility::Viewer vqRankVisibility::Current(int pupilId, int classId) {
    Viewer viewer;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    viewer.role = user ? user->m_nUserRole : 0;
    viewer.isPupil = user && user->m_nUserID == pupilId;
    viewer.rankListOn = GetSessionDataServices().IsRankListEnabled();
    viewer.teachesClass = vqScoreQueryHelper::isZoneTeacher(classId);
    viewer.isParent = vqScoreQueryHelper::isRelatedPupil(pupilId);
    return viewer;
}

bool vqRankVisibility::RanksVisible(const Viewer& viewer, int publishFlags) {
    if (viewer.teachesClass)
        return true;
    if (HidesSections(viewer) && !viewer.rankListOn)
        return false;
    // Bit 0 shows the ranks to the pupil himself, not to his classmates.
    const bool toPupil = (publishFlags & kShownToPupil) && viewer.role == kPupilRole && viewer.isPupil;
    const bool toParent = (publishFlags & kShownToParents) && viewer.isParent;
    return toPupil || toParent;
}

bool vqRankVisibility::HidesSections(const Viewer& viewer) {
    return viewer.role == kPupilRole || viewer.role == kParentRole;
}

// A viewer who is neither pupil nor parent passes here, whereas RanksVisible refuses him unless he
// teaches the class.
bool vqRankVisibility::RecordVisible(const Viewer& viewer, int publishFlags) {
    if (viewer.teachesClass)
        return true;
    if (viewer.role == kPupilRole && (!viewer.isPupil || !(publishFlags & kShownToPupil)))
        return false;
    return !(viewer.isParent && !(publishFlags & kShownToParents));
}

vqRankVisibility::Trend vqRankVisibility::Points(vqJson* store, const Viewer& viewer, int shownExamId) {
    Trend trend;
    std::vector<vqJsonNode*>* records = store ? store->getArray("records") : nullptr;
    for (size_t i = 0; records && i < records->size(); ++i) {
        vqJson* record = (*records)[i]->kind == vqJsonNode::kObject ? (*records)[i]->value.object : nullptr;
        if (!record || !RecordVisible(viewer, record->getInt("prk", 0)))
            continue;
        const int marker = record->getInt("eid", 0) == shownExamId ? kMarkerShown : kMarkerDot;
        // x stays the record's index even when earlier records are hidden, so both lines keep
        // their exams aligned.
        const int x = static_cast<int>(i);
        RankPoint(record->getInt("crk", 0), record->getInt("csc", 0), x, marker, &trend.classPoints);
        RankPoint(record->getInt("grk", 0), record->getInt("gsc", 0), x, marker, &trend.gradePoints);
    }
    return trend;
}
