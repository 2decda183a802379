#pragma once

// Runs function(argument) on a new detached thread; false when the thread cannot start.
bool StartDetachedThread(void* (*function)(void*), void* argument);
