/*
 * Converts the login token between its clear form in memory and its sealed form on disk. OpenToken
 * is for a document just read and changes it in place, while TextForDisk works on a clone, so the
 * running session keeps its readable token. Both do nothing to a document without the user object.
 */
#include "app/accounts/vqLoginTokenSeal.h"

#include "base/vqJson.h"

#include <memory>
#include <optional>

namespace {

constexpr const char* kUser = "LoginUserInfo";
constexpr const char* kToken = "logintoken";
constexpr const char* kSealedToken = "logintoken_sealed";

}  // namespace

bool vqLoginTokenSeal::OpenToken(vqJson* settings) const {
    vqJson* user = settings ? settings->getObject(kUser, false) : nullptr;
    if (!user)
        return false;
    // The sealed member wins over a clear token when both are present, even if it cannot be
    // opened.
    if (!user->findNode(kSealedToken, false))
        return *user->getString(kToken, "") != '\0';
    std::optional<std::string> token = m_sealed.Open(user->getString(kSealedToken, ""));
    user->remove(kSealedToken, true);
    user->setStdString(kToken, token.value_or(""));
    return false;
}

bool vqLoginTokenSeal::TextForDisk(const vqJson& settings, std::string* text) const {
    std::unique_ptr<vqJson> copy(settings.clone());
    if (!copy)
        return false;
    if (vqJson* user = copy->getObject(kUser, false)) {
        std::optional<std::string> sealed = m_sealed.Seal(user->getString(kToken, ""));
        if (user->findNode(kToken, false))
            user->setString(kToken, "");
        // An old sealed text goes first, so a failed seal cannot leave an outdated token behind.
        user->remove(kSealedToken, true);
        if (sealed && !sealed->empty())
            user->setStdString(kSealedToken, *sealed);
    }
    copy->toString(text);
    return true;
}
