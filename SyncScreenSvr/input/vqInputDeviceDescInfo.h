#pragma once

#include <memory>
#include <string>
#include <vector>

// One capture target a device offers: a monitor, a window, the desktop, a sound output.
struct vqInputDeviceDescInfo {
    std::string name;   // "monitor", "window", "desktop", or a sound output's description
    std::string desc;   // the monitor's output name, a sentence, or the sound output's name
    std::string usage;  // the option syntax for this target, in double quotes
    int index = 0;      // the value for "monitor="; 0 where it has no meaning
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The targets enumDevices lists.
class vqInputDeviceDescList {
public:
    int count() const { return static_cast<int>(items_.size()); }
    // Null when index is out of range.
    const vqInputDeviceDescInfo* itemAt(int index) const {
        return index >= 0 && index < count() ? items_[static_cast<size_t>(index)].get() : nullptr;
    }
    void append(vqInputDeviceDescInfo item) { items_.push_back(std::make_unique<vqInputDeviceDescInfo>(std::move(item))); }
    void clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<vqInputDeviceDescInfo>> items_;
};
