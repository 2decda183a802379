#pragma once

class CLCBase;
class CVQHttpClient;

// Small steps the official-document scenes share.
namespace vqOfficialDocSceneTools {

// The API server's client, or null before the session has one.
CVQHttpClient* ApiClient();
void ShowWaiting();
void HideWaiting();
// A message box with an OK button and the exclamation icon.
void ShowNotice(const char* key);
CLCBase* Named(CLCBase* root, const char* name);
void Hide(CLCBase* root, const char* name);
// An int carried as an event's user value.
void* AsData(int value);
int AsInt(void* data);

}  // namespace vqOfficialDocSceneTools
