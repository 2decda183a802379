#pragma once

#include <string>

class vqInputBaseDeviceObject;

// One registered device kind: the name a URL uses and the maker of a new device (one reference).
struct vqInputDeviceEntry {
    int id;
    int kind;
    const char* name;
    const char* description;
    vqInputBaseDeviceObject* (*create)();
    const vqInputDeviceEntry* next;
};

namespace vqInputDeviceRegistry {
constexpr const char kScheme[] = "vqinput://";
constexpr size_t kMaxNameLength = 127;

// "dxgi_capture", then "gdi_capture", then "SoundLoopBack_Device".
const vqInputDeviceEntry* head();
// The first entry of exactly this name, or null.
const vqInputDeviceEntry* find(const std::string& name);
// Splits "vqinput://<name>[?<options>]": false when the scheme is missing or, with a "?", the name is not
// 1 to 127 characters. Without "?" the whole rest is the name and the options are empty.
bool splitUrl(const std::string& url, std::string* name, std::string* options);
}  // namespace vqInputDeviceRegistry
