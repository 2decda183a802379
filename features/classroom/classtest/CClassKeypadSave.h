#pragma once

#include <functional>

class CCTClassMapping;
class CCTControllerThread;

// The keypad bindings as the key-value store keeps them: each student's "UKEYPADID<user>" entry (read
// back when a class's mapping is loaded) and the receiver's "ClassTool_ClassDevice" entry of all its
// mappings. done hears once, on the UI thread, whether every write was stored.
class CClassKeypadSave {
public:
    // The entries of the students whose keypad differs between before and after (empty for a removed one);
    // done at once when none does.
    static void StudentKeypads(CCTControllerThread& controller, const CCTClassMapping& before,
                               const CCTClassMapping& after, std::function<void(bool stored)> done);
    // The controller's mappings as the receiver's entry.
    static void ClassDevice(CCTControllerThread& controller, std::function<void(bool stored)> done);
    // Both, the device entry after the students'.
    static void Bindings(CCTControllerThread& controller, const CCTClassMapping& before,
                         const CCTClassMapping& after, std::function<void(bool stored)> done);
};
