/*
 * Joins two session lookups: a role other than 0 is enough, and only without one is the power zone
 * asked, where 0 counts as yes.
 */
#include "features/teaching_resources/older/vqRscReviewer.h"

#include "app/public/vqSessionDataServices.h"

namespace {

constexpr int kReviewModule = 1;
constexpr int kLibraryApp = 1062;

}  // namespace

bool IsRscReviewer() {
    vqSessionDataServices& session = GetSessionDataServices();
    return session.GetBizModRole(kReviewModule) != 0 || session.GetFirstPowerZone(kLibraryApp, false) == 0;
}
