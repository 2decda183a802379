#pragma once

class CLCBase;

// Class management's avatars for other features: a user's logo whose tap opens the user's person page.
namespace vqClassMgrAvatars {

// The named image of the parent shows the user's logo; for a user id other than 0 a tap on it opens the
// user's person page instead of the image's own click. The named decorations of the layout (a placeholder,
// a badge) go.
void SetUserAvatar(CLCBase* parent, const char* imageName, int userId, const char* decoration1 = nullptr,
                   const char* decoration2 = nullptr);

}  // namespace vqClassMgrAvatars
