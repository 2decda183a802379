/*
 * Hides the placeholder frames beside the picture, then sets the user's logo; a missing frame, or
 * a parent that is no control, does not stop the logo.
 */
#include "features/classmoments/ShowUserAvatar.h"

#include "ui/widgets/content/CLCImage.h"

void ShowUserAvatar(CLCImage* picture, int userId) {
    if (!picture || !picture->getParent())
        return;
    CLCBase* parent = CLCBase::AsControl(picture->getParent());
    for (const char* placeholder : {"Image_98", "Image_99"}) {
        CLCBase* frame = parent ? parent->FindByName(placeholder) : nullptr;
        if (frame)
            frame->setVisible(false);
    }
    picture->SetUserLogo(userId, false);
}
