#include "app/public/vqLaunchTypes.h"

#include <array>

namespace {

std::array<vqLaunchType, vqLaunchTypes::kLast + 1>& registered() {
    static std::array<vqLaunchType, vqLaunchTypes::kLast + 1> types{};
    return types;
}

bool isModeType(int launchType) {
    return launchType >= vqLaunchTypes::kFirst && launchType <= vqLaunchTypes::kLast;
}

}  // namespace

void vqLaunchTypes::Register(int launchType, const vqLaunchType& type) {
    if (isModeType(launchType))
        registered()[launchType] = type;
}

vqLaunchType vqLaunchTypes::Find(int launchType) {
    return isModeType(launchType) ? registered()[launchType] : vqLaunchType();
}

vqLaunchTypeRegistration::vqLaunchTypeRegistration(int launchType, const vqLaunchType& type)
    : m_nLaunchType(launchType), m_previous(vqLaunchTypes::Find(launchType)) {
    vqLaunchTypes::Register(launchType, type);
}

vqLaunchTypeRegistration::~vqLaunchTypeRegistration() {
    vqLaunchTypes::Register(m_nLaunchType, m_previous);
}
