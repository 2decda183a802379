#include "features/login/vqAgreementPages.h"

#include "app/public/vqAppSettings.h"
#include "base/vqEdition.h"
#include "engine/core/CCCommon.h"
#include "runtime/vqSceneServices.h"

namespace {

// The market whose builds show the documents' own variants.
constexpr const char* kVariantMarket = "huawei";

}  // namespace

bool vqAgreementPages::Open(const char* document, const char* studentPath, const char* title) {
    const bool opened =
        vqEdition::IsParent()
            ? GetSceneServices().OpenPublicDocument(ParentPath(document, vqApp::GetMarketName()).c_str())
            : GetSceneServices().OpenPublicPage(studentPath, title);
    if (!opened)
        cocos2d::CCLog("login: cannot open the %s page", document);
    return opened;
}

std::string vqAgreementPages::ParentPath(const std::string& document, const std::string& market) {
    return document + (market == kVariantMarket ? "_l.html" : ".html");
}
