#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The moments feature while it is registered: app 1013 opens the feed, a post's detail or a person page.
class vqMomentsRegistration : public vqFeatureRegistration {
public:
    vqMomentsRegistration();
    // The screens it offered are offered no more.
    ~vqMomentsRegistration() override;

private:
    vqAppEntryRegistration m_moments;
};
