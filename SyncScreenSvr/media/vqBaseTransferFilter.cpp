#include "SyncScreenSvr/media/vqBaseTransferFilter.h"

#include "SyncScreenSvr/media/vqBasePin.h"

namespace {

vqBasePin* lend(const std::vector<vqBasePin*>& pins, int index) {
    if (index < 0 || index >= static_cast<int>(pins.size())) {
        return nullptr;
    }
    vqBasePin* pin = pins[static_cast<size_t>(index)];
    pin->retain();
    pin->autorelease();
    return pin;
}

}  // namespace

vqBaseTransferFilter::vqBaseTransferFilter() {
    setName("vqBaseTransferFilter");
    setFilterKind(kTransferFilter);
}

vqBasePin* vqBaseTransferFilter::getInputPin(int index) const { return lend(inputPins_, index); }

vqBasePin* vqBaseTransferFilter::getOutputPin(int index) const { return lend(outputPins_, index); }

vqBaseTransferFilter::PinPair vqBaseTransferFilter::addLinkedPins(vqBasePin* input, vqBasePin* output) {
    vqRef<vqBasePin> in(input);
    vqRef<vqBasePin> out(output);
    PinPair pair;
    if (in->setFilter(this) && addPin(in.get())) {
        pair.input = in.get();
    }
    if (out->setFilter(this) && addPin(out.get())) {
        pair.output = out.get();
    }
    if (pair.input && pair.output) {
        pair.input->addLinkedPin(pair.output);
        pair.output->addLinkedPin(pair.input);
    }
    return pair;
}

bool vqBaseTransferFilter::addPin(vqBasePin* pin) {
    if (!pin) {
        return false;
    }
    int32_t direction = pin->getDirection();
    if (direction != vqBasePin::kInput && direction != vqBasePin::kOutput) {
        return false;
    }
    if (!vqBaseFilter::addPin(pin)) {
        return false;
    }
    (direction == vqBasePin::kInput ? inputPins_ : outputPins_).push_back(pin);
    return true;
}
