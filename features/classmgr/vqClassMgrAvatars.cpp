/*
 * Passes avatar requests on to the helper, whose single instance takes the taps, so callers need
 * no helper header.
 */
#include "features/classmgr/public/vqClassMgrAvatars.h"

#include "features/classmgr/vqClassMgrHelper.h"

namespace vqClassMgrAvatars {

void SetUserAvatar(CLCBase* parent, const char* imageName, int userId, const char* decoration1,
                   const char* decoration2) {
    vqClassMgrHelper::SetUserAvatar(parent, imageName, userId, decoration1, decoration2);
}

}  // namespace vqClassMgrAvatars
