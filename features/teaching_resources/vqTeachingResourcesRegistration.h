#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/teaching_resources/older/vqOlderRscLibrary.h"
#include "features/teaching_resources/vqRscLibrary.h"
#include "features/teaching_resources/vqRscPages.h"
#include "runtime/vqServiceSlot.h"

// The teaching resources while they are registered: the library of apps 1034 and 1062 (the current
// design, "vqNewRscScene::scene", or the older centre, "CRscCenterScene::scene"), the review tools of app
// 1072, the lesson-preparation centre of app 1069, the library as other features pick from it, and its own
// pages: the editor, the user's page and the audit page; the older library's resource list for the
// first-design surveys and campaigns.
class vqTeachingResourcesRegistration : public vqFeatureRegistration {
public:
    vqTeachingResourcesRegistration();
    ~vqTeachingResourcesRegistration() override;

private:
    vqRegisteredProvider<vqRscLibrary, vqRscServices> m_library;
    vqRegisteredProvider<vqRscPages, vqRscPageServices> m_pages;
    vqRegisteredProvider<vqOlderRscLibrary, vqOlderResourceServices> m_olderLibrary;
    vqAppEntryRegistration m_specialList;
    vqAppEntryRegistration m_library1062;
    vqAppEntryRegistration m_reviewTools;
    vqAppEntryRegistration m_lessonCentre;
};
