#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/classmoments/vqClassMomentsCells.h"
#include "runtime/vqServiceSlot.h"

// Class moments while they are registered: app 1054 (a class's moments) and the post cells other screens
// list.
class vqClassMomentsRegistration : public vqFeatureRegistration {
public:
    vqClassMomentsRegistration();

private:
    vqRegisteredProvider<vqClassMomentsCells, vqClassMomentsServices> m_cells;
    vqAppEntryRegistration m_classMoments;
};
