#pragma once

#include "SyncScreenSvr/media/vqBaseFilter.h"

// The end of a graph: a filter with input pins only. Commands to the graph start here.
class vqBaseRenderFilter : public vqBaseFilter {
public:
    vqBaseRenderFilter();

    int getInputPinCount() const override { return getPinCount(); }
    vqBasePin* getInputPin(int index) const override { return getPin(index); }
    // Takes input pins only.
    bool addPin(vqBasePin* pin) override;

protected:
    ~vqBaseRenderFilter() override = default;
};
