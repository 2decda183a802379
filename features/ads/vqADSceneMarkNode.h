#pragma once

#include "features/ads/vqADSceneRecord.h"

namespace AD {

// A floating ad on a screen: a small panel at the zone's place.
class vqADSceneMarkNode : public vqADSceneRecord {
public:
    using vqADSceneRecord::vqADSceneRecord;
};

}  // namespace AD
