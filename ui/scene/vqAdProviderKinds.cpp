#include "ui/scene/vqAdProviderKinds.h"

#include "base/vqEdition.h"

namespace vqAdProviderKinds {

namespace {

bool IsParentSdkType(int providerType) {
    switch (providerType) {
        case 2:
        case 3:
        case 7:
        case 11:
        case 15:
        case 17:
            return true;
        default:
            return false;
    }
}

}  // namespace

vqAdProviderKind KindOf(int providerType) {
    switch (providerType) {
        case 0:
            return vqAdProviderKind::OwnServer;
        case 10:
            return vqAdProviderKind::Ad58;
        case 12:
            return vqAdProviderKind::Mobrtb;
        case 13:
            return vqAdProviderKind::Softad;
        case 14:
            return vqAdProviderKind::IFly;
        case 1:
        case 4:
        case 5:
        case 6:
        case 8:
        case 9:
            return vqAdProviderKind::None;
        default:
            break;
    }
    if (vqEdition::IsParent() && !IsParentSdkType(providerType))
        return vqAdProviderKind::None;
    return vqAdProviderKind::Sdk;
}

}  // namespace vqAdProviderKinds
