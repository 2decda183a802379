#pragma once

#include <string>
#include <string_view>
#include <vector>

// The base of each feature's one registration: while it lives, the feature's providers, app entries and
// edit screens are registered. It also names the feature's folder, so that a program can tell which of
// the features it was built with it forgot to register.
class vqFeatureRegistration {
public:
    explicit vqFeatureRegistration(std::string folder);
    virtual ~vqFeatureRegistration();
    vqFeatureRegistration(const vqFeatureRegistration&) = delete;
    vqFeatureRegistration& operator=(const vqFeatureRegistration&) = delete;

    // The folders of the registrations alive, in the order they were made.
    static std::vector<std::string> Registered();
    // The names of the comma-separated list that no registration alive has.
    static std::vector<std::string> Missing(std::string_view folders);

private:
    std::string m_folder;
};
