#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The first-design homework while it is registered: the entry of app 1044, its homework list, and the
// pupil's view that the list opens.
class vqHomeworkV1Registration : public vqFeatureRegistration {
public:
    vqHomeworkV1Registration();
    ~vqHomeworkV1Registration();

private:
    vqAppEntryRegistration m_list;
};
