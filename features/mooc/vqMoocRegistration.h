#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The online courses while they are registered: the entry of app 1155, the course home.
class vqMoocRegistration : public vqFeatureRegistration {
public:
    vqMoocRegistration();

private:
    vqAppEntryRegistration m_entry;
};
