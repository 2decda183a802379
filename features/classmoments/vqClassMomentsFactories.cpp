/*
 * Holds the one shared factories object, made on first use.
 */
#include "features/classmoments/vqClassMomentsFactories.h"

vqClassMomentsFactories& vqClassMomentsFactories::Get() {
    static vqClassMomentsFactories factories;
    return factories;
}
