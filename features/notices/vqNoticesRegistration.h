#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqContentParserFactories.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/notices/vqNoticeResourceShare.h"
#include "runtime/vqServiceSlot.h"

// The notices while they are registered: the notice list of app 1005 and its content references, the
// sharing of a resource as a notice and the official documents of app 1071.
class vqNoticesRegistration : public vqFeatureRegistration {
public:
    vqNoticesRegistration();

private:
    vqRegisteredProvider<vqNoticeResourceShare, vqNoticeShareServices> m_resourceShare;
    vqAppEntryRegistration m_notices;
    vqAppEntryRegistration m_officialDocs;
    vqContentParserRegistration m_parser;
};
