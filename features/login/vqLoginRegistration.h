#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"
#include "features/login/vqLoginFeature.h"
#include "features/login/vqRegistrationFeature.h"
#include "runtime/vqServiceSlot.h"

// The login feature while it is registered: the sign-in and registration screens the application asks
// for, and the entries of teacher registration, the profession spaces and the QR login of another device.
class vqLoginRegistration : public vqFeatureRegistration {
public:
    vqLoginRegistration();

private:
    vqRegisteredProvider<vqLoginFeature, vqLoginServices> m_login;
    vqRegisteredProvider<vqRegistrationFeature, vqRegistrationServices> m_registration;
    vqAppEntryRegistration m_teacherRegistration;
    vqAppEntryRegistration m_professionSpaces;
    vqAppEntryRegistration m_qrLogin;
};
