/*
 * Ties the class space into the feature registry and gives it four screen slots, each backed by
 * one factory.
 */
#include "features/classspace/vqClassSpaceRegistration.h"

#include "features/classspace/vqClassSpaceScreenFactories.h"

vqClassSpaceRegistration::vqClassSpaceRegistration() : vqFeatureRegistration("classspace") {
    // Captures just the member pointer and reads Get() when called, so factories swapped in later
    // are seen.
    const auto set = [](auto slot) {
        return [slot] { return static_cast<bool>(vqClassSpaceScreenFactories::Get().*slot); };
    };
    AddScreenSlot("share to a class", set(&vqClassSpaceScreenFactories::share));
    AddScreenSlot("move picker", set(&vqClassSpaceScreenFactories::move));
    AddScreenSlot("permissions", set(&vqClassSpaceScreenFactories::permissions));
    AddScreenSlot("multi-select", set(&vqClassSpaceScreenFactories::multiChoice));
}
