/*
 * Registers the teaching tools' launcher as an app entry and closes their menu when the
 * registration ends.
 */
#include "features/teachtool/vqTeachToolRegistration.h"

#include "app/public/vqShellApp.h"
#include "features/teachtool/launcher/CTeachTool.h"

namespace {

cocos2d::CCScene* launchFromApp(const vqAppEntry&) {
    // Null means failure here, so a launch without a scene returns a marker.
    return CTeachTool::Launch() ? vqShellApp::HandledWithoutScene() : nullptr;
}

}  // namespace

bool vqTeachToolEntry::Launch() {
    return CTeachTool::Launch();
}

vqTeachToolRegistration::vqTeachToolRegistration()
    : vqFeatureRegistration("teachtool"), m_app(CTeachTool::kAppId, launchFromApp) {}

vqTeachToolRegistration::~vqTeachToolRegistration() {
    CTeachTool::CloseMenu();
}
