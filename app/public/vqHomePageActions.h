#pragma once

// What the application object asks of the home page's root layer (home tab 0), which implements it.
class vqHomePageActions {
public:
    virtual ~vqHomePageActions() = default;
    // The panel where the user changes their picture.
    virtual void OpenChangeLogoPanel() = 0;
    // An app tapped on the page has been started (or could not be): the page takes taps again.
    virtual void ClearStartingFlag() = 0;
    // The user's data was refreshed: the page asks for the user's recommendations; false when nothing was
    // sent.
    virtual bool RequestRecommendations() = 0;
};
