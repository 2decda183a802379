#pragma once

#include "SyncScreenSvr/media/vqBaseFilter.h"

#include <vector>

// A filter with input and output pins, such as a decoder or an encoder. The pin getters hand out pins
// retained and autoreleased: the caller holds no reference, and the pin stays valid until the next roll
// step at least.
class vqBaseTransferFilter : public vqBaseFilter {
public:
    vqBaseTransferFilter();

    int getInputPinCount() const override { return static_cast<int>(inputPins_.size()); }
    vqBasePin* getInputPin(int index) const override;
    int getOutputPinCount() const override { return static_cast<int>(outputPins_.size()); }
    vqBasePin* getOutputPin(int index) const override;
    // Takes input and output pins; a plain pin is refused.
    bool addPin(vqBasePin* pin) override;

protected:
    ~vqBaseTransferFilter() override = default;

    struct PinPair {
        vqBasePin* input = nullptr;
        vqBasePin* output = nullptr;
    };
    // Adds the pins of a one-in, one-out filter (taking over their creation references), linked so that
    // stream attributes pass through; a pin that was refused comes back null.
    PinPair addLinkedPins(vqBasePin* input, vqBasePin* output);

private:
    std::vector<vqBasePin*> inputPins_;  // no references of their own: the pin list holds them
    std::vector<vqBasePin*> outputPins_;
};
