#pragma once

#include "platform/vqWebPageAppServices.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqAppLaunchServices.h"
#include "runtime/vqAppLogServices.h"
#include "runtime/vqAppWorkerServices.h"
#include "runtime/vqClientIdentityServices.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqSchoolTableServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqStorageKeyServices.h"
#include "runtime/vqUserLogoServices.h"
#include "runtime/vqVideoToolServices.h"
#include "testing/ScopedService.h"
#include "ui/common/vqAppDispatchServices.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/drawing/vqReturnBufServices.h"
#include "ui/widgets/vqReportServices.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace vqtest {

// Registers a fake of the application object's services for each of their interfaces that it implements,
// for a scope, as ScopedService does for one.
class ScopedAppServices {
public:
    template <class Fake>
    explicit ScopedAppServices(Fake* fake) {
        registerEach<vqAppLogServices, vqAppWorkerServices, vqAppFolderServices, vqResourcePlaceServices,
                     vqUserLogoServices, vqStorageKeyServices, vqVideoToolServices, vqClientIdentityServices,
                     vqApiServerServices, vqSchoolTableServices, vqAppLaunchServices, vqScreenStateServices,
                     vqReturnBufServices, vqSettingsDocumentServices, vqAppDispatchServices, vqReportServices,
                     vqWebPageAppServices>(fake);
    }
    template <class Fake>
    explicit ScopedAppServices(Fake& fake) : ScopedAppServices(&fake) {}

private:
    struct Registration {
        virtual ~Registration() = default;
    };
    template <class Service>
    struct RegistrationOf : Registration {
        explicit RegistrationOf(Service* service) : scoped(service) {}
        ScopedService<Service> scoped;
    };

    template <class... Services, class Fake>
    void registerEach(Fake* fake) {
        (registerAs<Services>(fake), ...);
    }
    template <class Service, class Fake>
    void registerAs(Fake* fake) {
        if constexpr (std::is_base_of_v<Service, Fake>)
            m_registrations.push_back(std::make_unique<RegistrationOf<Service>>(fake));
    }

    std::vector<std::unique_ptr<Registration>> m_registrations;
};

}  // namespace vqtest
