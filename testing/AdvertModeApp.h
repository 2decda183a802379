#pragma once

#include "app/public/AppLaunchDelegate.h"
#include "testing/TestAppBase.h"

namespace vqtest {

// An application object whose launch mode shows adverts while the test says so.
class AdvertModeApp : public TestAppBase {
public:
    AppLaunchDelegate* CreateLaunchDelegate(vqJson* options) override {
        AppLaunchDelegate* mode = new Mode(&showsAdverts);
        mode->Init(options);
        mode->autorelease();
        return mode;
    }
    bool showsAdverts = false;

private:
    class Mode : public AppLaunchDelegate {
    public:
        explicit Mode(const bool* shows) : m_shows(shows) {}
        bool UsesLaunchAd() override { return *m_shows; }

    private:
        const bool* m_shows;
    };
};

}  // namespace vqtest
