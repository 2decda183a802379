#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The blogs while they are registered: the entry of app 1093, the blog list screen.
class vqBlogsRegistration : public vqFeatureRegistration {
public:
    vqBlogsRegistration();

private:
    vqAppEntryRegistration m_entry;
};
