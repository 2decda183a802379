#pragma once

// The class space's short notices: a "MsgStrings" key shown as a toast at the bottom for three seconds.
void ShowClassSpaceToast(const char* key);
// A message box with the exclamation icon.
void ShowClassSpaceMessage(const char* key);
