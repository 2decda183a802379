#pragma once

#include "features/media/public/vqConnectivity.h"
#include "runtime/vqNetDiagnosisServices.h"

// Hands the network check's probes to the check that sent them.
class vqConnectivityProbes : public vqNetDiagnosisServices {
public:
    SEL_HttpResponse GetProbeHandler() override { return httpresponse_selector(vqConnectivity::OnResolved); }
};
