#pragma once

#include <memory>

namespace cocos2d {
class CCObject;
}
class vqJson;

// One open content-item editor of a control, which the control polls every frame until it ends.
class vqItemEditRun {
public:
    vqItemEditRun() = default;
    ~vqItemEditRun();
    vqItemEditRun(const vqItemEditRun&) = delete;
    vqItemEditRun& operator=(const vqItemEditRun&) = delete;

    // Opens the editor on a copy of the item, or on a new item of newType for null; an earlier run is let
    // go once this one opened. False when nothing opened.
    bool Open(vqJson* item, int newType, float clipRatio);
    // True once the editor ended, with its result in result (null when the user gave up); the run is let
    // go then. False while it runs or when none is open.
    bool Finished(std::unique_ptr<vqJson>* result);
    void Drop();
    bool IsOpen() const { return run != nullptr; }

private:
    cocos2d::CCObject* run = nullptr;  // retained
};
