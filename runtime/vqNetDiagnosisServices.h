#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqServiceSlot.h"

// The network diagnosis object's services. It registers them at start-up; without them a probe still
// runs and nobody is answered.
class vqNetDiagnosisServices {
public:
    static constexpr const char* kServiceName = "vqNetDiagnosisServices";
    virtual ~vqNetDiagnosisServices() = default;

    // The reply handler of the connection probes.
    virtual SEL_HttpResponse GetProbeHandler() { return nullptr; }
};

inline vqNetDiagnosisServices& GetNetDiagnosisServices() {
    return vqServiceSlot<vqNetDiagnosisServices>::get();
}
