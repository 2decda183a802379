#include "SyncScreenSvr/media/vqBaseRenderFilter.h"

#include "SyncScreenSvr/media/vqBasePin.h"

vqBaseRenderFilter::vqBaseRenderFilter() {
    setName("vqBaseRenderFilter");
    setFilterKind(kRenderFilter);
}

bool vqBaseRenderFilter::addPin(vqBasePin* pin) {
    return pin && pin->getDirection() == vqBasePin::kInput && vqBaseFilter::addPin(pin);
}
