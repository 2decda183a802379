#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/moments/vqMomentsShareService.h"
#include "runtime/vqServiceSlot.h"

// The moments feature while it is registered: app 1013 opens the feed, a post's detail or a person page,
// and other features share their items into moments.
class vqMomentsRegistration : public vqFeatureRegistration {
public:
    vqMomentsRegistration();
    // The screens it offered are offered no more.
    ~vqMomentsRegistration() override;

private:
    vqAppEntryRegistration m_moments;
    vqMomentsShareService m_share;
    vqServiceRegistration<vqMomentsServices> m_shareRegistered{m_share};
};
