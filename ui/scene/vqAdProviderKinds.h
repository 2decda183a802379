#pragma once

// Which kind of ad provider serves an ad zone's provider type, the rule the ad system's provider factory
// makes its provider by. A zone whose type has no provider is skipped.
enum class vqAdProviderKind { None, OwnServer, Ad58, Mobrtb, Softad, IFly, Sdk };

namespace vqAdProviderKinds {

// The student program hands every type it does not know to the SDK provider; the parent program's SDK
// provider takes only the types it was made for.
vqAdProviderKind KindOf(int providerType);

}  // namespace vqAdProviderKinds
