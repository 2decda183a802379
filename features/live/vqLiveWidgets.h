#pragma once

class CLCBase;

namespace vqLiveVideoV2 {

// The price labels of a cover: the two extra ones removed, the main one hidden.
void HideFareWidgets(CLCBase* layout);

}  // namespace vqLiveVideoV2
