#pragma once

// The screen-copy tool window of the media tools. Its result comes back as a return buffer with the
// request id it was started with.
class CCopyFromScreen {
public:
    virtual ~CCopyFromScreen() = default;

    virtual void SetSetting(float setting) = 0;
    // owner: the window it stays above, null for none. False when the tool could not open.
    virtual bool Start(int requestId, void* owner) = 0;
};
