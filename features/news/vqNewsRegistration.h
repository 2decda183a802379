#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqContentParserFactories.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/news/references/vqReferenceParsers.h"
#include "features/news/vqNewsDetailsScreens.h"
#include "runtime/vqServiceSlot.h"

// The school news while it is registered: the portal of app 1104, its article details and its content
// references, and those of the features that have no folder of their own yet.
class vqNewsRegistration : public vqFeatureRegistration {
public:
    vqNewsRegistration();

private:
    vqAppEntryRegistration m_portal;
    vqNewsDetailsScreens m_details;
    vqServiceRegistration<vqNewsScreenServices> m_detailsRegistered{m_details};
    vqContentParserRegistration m_parser;
    vqReferenceParsers m_otherParsers;
};
