#pragma once

// The application's face for features, the usage reports. Every header of the face offers free functions
// of namespace vqApp under the names the application object has; without that object (before it is built
// and after it is gone) they answer null, empty, false or 0 and do nothing.

class vqJson;

namespace vqApp {

// A single client action of the signed-in user for the usage statistics; data stays the caller's.
bool ReportClientAction(const char* action, vqJson* data);

}  // namespace vqApp
