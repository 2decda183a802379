#include "app/public/vqFeatureRegistration.h"

#include <algorithm>
#include <utility>

namespace {

// Registrations live on the main thread, in main's scope.
std::vector<const std::string*>& Alive() {
    static std::vector<const std::string*> alive;
    return alive;
}

}  // namespace

vqFeatureRegistration::vqFeatureRegistration(std::string folder) : m_folder(std::move(folder)) {
    Alive().push_back(&m_folder);
}

vqFeatureRegistration::~vqFeatureRegistration() {
    std::erase(Alive(), &m_folder);
}

std::vector<std::string> vqFeatureRegistration::Registered() {
    std::vector<std::string> folders;
    for (const std::string* folder : Alive())
        folders.push_back(*folder);
    return folders;
}

std::vector<std::string> vqFeatureRegistration::Missing(std::string_view folders) {
    std::vector<std::string> registered = Registered();
    std::vector<std::string> missing;
    while (!folders.empty()) {
        size_t end = std::min(folders.find(','), folders.size());
        std::string folder(folders.substr(0, end));
        folders.remove_prefix(std::min(end + 1, folders.size()));
        if (!folder.empty() && std::find(registered.begin(), registered.end(), folder) == registered.end())
            missing.push_back(folder);
    }
    return missing;
}
