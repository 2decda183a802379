#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The base of each feature's one registration: while it lives, the feature's providers, app entries and
// edit screens are registered. It also names the feature's folder, so that a program can tell which of
// the features it was built with it forgot to register, and the screen factory slots the feature opens
// other screens through, so that a program can tell which of them its registrations leave empty.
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
    // "folder: slot" for each screen slot of the registrations alive that holds no factory although its
    // screen is in this client: a screen that only tests would put in place.
    static std::vector<std::string> UnfilledScreens();

protected:
    // A factory slot of the feature; isSet says whether it holds a factory now. A slot whose screen this
    // client does not have names that screen in notInClient and may stay empty.
    void AddScreenSlot(std::string name, std::function<bool()> isSet, std::string notInClient = {});

private:
    struct ScreenSlot {
        std::string name;
        std::function<bool()> isSet;
        std::string notInClient;
    };

    std::string m_folder;
    std::vector<ScreenSlot> m_screenSlots;
};
