#include "features/classmgr/public/vqClassMgrAvatars.h"

#include "features/classmgr/vqClassMgrHelper.h"

namespace vqClassMgrAvatars {

void SetUserAvatar(CLCBase* parent, const char* imageName, int userId) {
    vqClassMgrHelper::SetUserAvatar(parent, imageName, userId, nullptr, nullptr);
}

}  // namespace vqClassMgrAvatars
