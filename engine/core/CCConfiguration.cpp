/*
 * Forwards both access to the shared configuration and its purge to the SharedObject template.
 */
#include "engine/core/CCConfiguration.h"

#include "engine/core/SharedObject.h"

namespace cocos2d {
CCConfiguration* CCConfiguration::sharedConfiguration() { return SharedObject<CCConfiguration>::get(); }

void CCConfiguration::purgeConfiguration() { SharedObject<CCConfiguration>::purge(); }

}  // namespace cocos2d
