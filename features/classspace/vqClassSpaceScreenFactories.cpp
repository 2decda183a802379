#include "features/classspace/vqClassSpaceScreenFactories.h"

vqClassSpaceScreenFactories& vqClassSpaceScreenFactories::Get() {
    static vqClassSpaceScreenFactories factories;
    return factories;
}
