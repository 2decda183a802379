/*
 * Holds the one table of screen slots, built empty on first use.
 */
#include "features/moments/vqMomentsFactories.h"

vqMomentsFactories& vqMomentsFactories::Get() {
    static vqMomentsFactories factories;
    return factories;
}
