#pragma once

namespace cocos2d {
class CCLayerColor;
}

// The start-up debug console: while it is enabled (from process start until the application has finished
// launching) each line printed shows in a translucent panel at the top left of the running scene.
// UI thread only.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Removes the panel; the next line printed makes a new one.
void CloseDebugConsole();
// Launching is over: the console closes and stays off.
void DisableDebugConsole();
// The panel while it is shown, else null.
cocos2d::CCLayerColor* GetDebugConsole();
