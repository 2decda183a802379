#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqContentParserFactories.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/classmoments/vqClassMomentsCells.h"
#include "runtime/vqServiceSlot.h"

// Class moments while they are registered: app 1054 (a class's moments), the post cells other screens
// list, the page of a single post and the posts' content references.
class vqClassMomentsRegistration : public vqFeatureRegistration {
public:
    vqClassMomentsRegistration();
    ~vqClassMomentsRegistration() override;

private:
    vqRegisteredProvider<vqClassMomentsCells, vqClassMomentsServices> m_cells;
    vqAppEntryRegistration m_classMoments;
    vqContentParserRegistration m_parser;
};
