#pragma once

// The application's face for features, the text-to-speech voice. Every header of the face offers free
// functions of namespace vqApp under the names the application object has; without that object (before it
// is built and after it is gone) they answer null, empty, false or 0 and do nothing.

class vqSpeechVoice;

namespace vqApp {

// Made and started on first use; null when the client has none.
vqSpeechVoice* GetSpeechVoice();
// Null while nobody asked for the voice.
vqSpeechVoice* FindSpeechVoice();

}  // namespace vqApp
