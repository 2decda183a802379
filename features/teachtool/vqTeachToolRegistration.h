#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "app/public/vqTeachToolServices.h"
#include "features/teachtool/board/view/vqWhiteBoardPages.h"
#include "features/teachtool/menu/vqTeachToolMenuFace.h"
#include "runtime/vqServiceSlot.h"

// The launcher as the launch modes reach it.
class vqTeachToolEntry : public vqTeachToolServices {
public:
    bool Launch() override;
};

// The teaching tools while they are registered: app 1171, the launch modes' hand-over, the boards of
// textbook pages and the menu as the textbook sees it.
class vqTeachToolRegistration : public vqFeatureRegistration {
public:
    vqTeachToolRegistration();
    ~vqTeachToolRegistration();

private:
    vqRegisteredProvider<vqTeachToolEntry, vqTeachToolServices> m_entry;
    vqRegisteredProvider<vqWhiteBoardPages, vqWhiteBoardPageServices> m_pages;
    vqRegisteredProvider<vqTeachToolMenuFace, vqTeachToolMenuServices> m_menu;
    vqAppEntryRegistration m_app;
};
