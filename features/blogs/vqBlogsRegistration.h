#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The blogs while they are registered: the entry of app 1093, the blog list screen, and of app 1094, the
// reading blogs' list screen.
class vqBlogsRegistration : public vqFeatureRegistration {
public:
    vqBlogsRegistration();

private:
    vqAppEntryRegistration m_entry;
    vqAppEntryRegistration m_readingEntry;
};
