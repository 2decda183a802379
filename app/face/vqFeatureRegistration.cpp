/*
 * Keeps a list of the feature registrations that currently exist, so that start-up checks can ask
 * which folders are registered, which expected ones are missing and which screen slots are still
 * unfilled. Constructors add to the list and destructors remove from it, so answers cover only
 * objects alive at that moment.
 */
#include "app/public/vqFeatureRegistration.h"

#include <algorithm>
#include <utility>

namespace {

// Registrations live on the main thread, in main's scope.
std::vector<const vqFeatureRegistration*>& Alive() {
    static std::vector<const vqFeatureRegistration*> alive;
    return alive;
}

}  // namespace

vqFeatureRegistration::vqFeatureRegistration(std::string folder) : m_folder(std::move(folder)) {
    // The list holds the bare address, so the object must stay where it was built until its
    // destructor removes it.
    Alive().push_back(this);
}

vqFeatureRegistration::~vqFeatureRegistration() {
    std::erase(Alive(), this);
}

std::vector<std::string> vqFeatureRegistration::Registered() {
    std::vector<std::string> folders;
    for (const vqFeatureRegistration* registration : Alive())
        folders.push_back(registration->m_folder);
    return folders;
}

std::vector<std::string> vqFeatureRegistration::Missing(std::string_view folders) {
    std::vector<std::string> registered = Registered();
    std::vector<std::string> missing;
    while (!folders.empty()) {
        // Without a comma, find returns npos and min turns it into the remaining length. With
        // "a,,b" and only "a" registered, the pieces are "a", "" and "b"; the empty one is skipped
        // and the result is {"b"}. Spaces are not trimmed, so " b" would not match "b".
        size_t end = std::min(folders.find(','), folders.size());
        std::string folder(folders.substr(0, end));
        folders.remove_prefix(std::min(end + 1, folders.size()));
        if (!folder.empty() && std::find(registered.begin(), registered.end(), folder) == registered.end())
            missing.push_back(folder);
    }
    return missing;
}

std::vector<std::string> vqFeatureRegistration::UnfilledScreens() {
    std::vector<std::string> unfilled;
    for (const vqFeatureRegistration* registration : Alive()) {
        for (const ScreenSlot& slot : registration->m_screenSlots) {
            // A slot with a notInClient text is excused. Otherwise an empty isSet counts as
            // unfilled, and testing it first avoids the exception that calling an empty
            // std::function throws.
            if (slot.notInClient.empty() && !(slot.isSet && slot.isSet()))
                unfilled.push_back(registration->m_folder + ": " + slot.name);
        }
    }
    return unfilled;
}

void vqFeatureRegistration::AddScreenSlot(std::string name, std::function<bool()> isSet,
                                          std::string notInClient) {
    m_screenSlots.push_back({std::move(name), std::move(isSet), std::move(notInClient)});
}
