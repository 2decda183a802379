#pragma once

#include <string>

class vqLiveData;
class vqLiveItemInfo;

// A first-design lesson without a cover gets the shared default picture (the resource given, else one
// drawn at random); false when it cannot be copied.
bool GiveLegacyDefaultCover(vqLiveItemInfo* record, const std::string& resource = "");

// The new-lesson screen's and the preview's draft button: this design's checks (the first failure told),
// a default cover, the draft saved and an OK box saying so. False when a check failed or the drafts could
// not be written (said instead).
bool SaveLegacyLiveDraft(vqLiveData* hub, vqLiveItemInfo* record, const std::string& shownCover = "");

// Replaces the screens of the create flow by the user's created meetings or courses (first tab): pops
// `popped` screens and replaces the one under them. False when the home could not be made.
bool ShowLegacyCreatedLessons(vqLiveData* hub, bool meetings, int popped);
