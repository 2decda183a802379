#pragma once

// The application's face for features, the return buffers: answers of the platform that come back to the
// UI thread later. Every header of the face offers free functions of namespace vqApp under the names the
// application object has; without that object (before it is built and after it is gone) they answer null,
// empty, false or 0 and do nothing.

namespace vqApp {

// Asks for the camera; the answer comes back as a return buffer of type 8 with the id returned. 0 while
// a request is pending or was answered in this frame.
int RequestCameraPermission();

}  // namespace vqApp
