#pragma once

#include <functional>

// The audio or video control of a content that is playing: one for the whole program. A control registers
// how to stop itself when it starts and clears itself when it stops or goes away; a voice attachment that
// starts playing stops it first, so two sounds never play together. UI thread only.
void vqSetCurrentMedia(const void* control, std::function<void()> stop);
// Forgets the control when it is the current one.
void vqClearCurrentMedia(const void* control);
// Whether the control is the current one.
bool vqIsCurrentMedia(const void* control);
// Stops and forgets the current control, if there is one.
void vqStopCurrentMedia();
