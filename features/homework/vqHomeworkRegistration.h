#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The homework feature while it is registered: the homework app's home (app 1146) and the score query
// (app 1063).
class vqHomeworkRegistration : public vqFeatureRegistration {
public:
    vqHomeworkRegistration();

private:
    vqAppEntryRegistration m_home;
    vqAppEntryRegistration m_scoreQuery;
};
