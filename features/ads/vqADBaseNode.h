#pragma once

#include "ui/widgets/base/CLCLayout.h"

namespace AD {

// What every ad layout node is to the pages: a layout control holding one ad.
class vqADBaseNode : public CLCLayout {};

}  // namespace AD
