#pragma once

#include "app/public/vqClassLogServices.h"
#include "features/teachtool/bars/CTTMenuBar.h"
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "os/gtk/GtkSession.h"
#include "runtime/CVQEvent.h"
#include "runtime/vqGlobalParams.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "testing/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vqtest {

inline std::string BarPicture(const char* name) {
    return std::string("ui/teachtool/new/") + name + ".png";
}

// What a bar tells its owner, as "event:id"; as a picker event, "picker:id".
class BarEventLog : public cocos2d::CCObject, public CVQEvent {
public:
    bool OnBarEvent(int event, void* p1, void*, void*) {
        events.push_back(std::to_string(event) + ":" + std::to_string(reinterpret_cast<intptr_t>(p1)));
        if (event == CTTMenuBar::kItemClicked)
            fromResource.push_back(GetGlobalParam("from_resource") != nullptr);
        return true;
    }
    bool OnEvent(int id, void*, void*) override {
        events.push_back("picker:" + std::to_string(id));
        return true;
    }
    void listen(CVQEvent* source) {
        source->SetHandler(this, event_selector(BarEventLog::OnBarEvent), nullptr);
    }
    std::vector<std::string> events;
    std::vector<bool> fromResource;
};

// Desktop bars on a virtual display without a window manager, a teacher of class 500 signed in and a
// teaching-tool menu current (started when the test asks).
class DesktopBarFixture : public SignedInScreenFixture {
protected:
    void SetUp() override {
        std::string why;
        if (!VirtualDisplay::ensure(&why))
            GTEST_SKIP() << why;
        ASSERT_TRUE(os::GtkSession::start());
        launch(app, "{}");
        signIn(app, SessionUser::teacher(1001).inClass(500));
        menu = new CTeachToolMenu();
    }
    void TearDown() override {
        for (cocos2d::CCObject* bar : kept)
            bar->release();
        if (menu) {
            menu->Close();
            menu->release();
        }
    }
    // The test holds the bar past the frames it steps.
    template <class Bar>
    Bar* keep(Bar* bar) {
        bar->retain();
        kept.push_back(bar);
        return bar;
    }
    // A click at the centre of the item, with the press moved by (dx, dy) before the release.
    void click(CTTMenuBar* bar, int id, int dx = 0, int dy = 0) {
        CTTMenuItem* item = bar->FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        vqBarRect rect = bar->GetRect();
        const int x = rect.left + item->m_nX + item->m_nWidth / 2;
        const int y = rect.top + item->m_nY + item->m_nHeight / 2;
        bar->OnPointer(vqDesktopBar::Pointer::Press, x, y);
        if (dx || dy)
            bar->OnPointer(vqDesktopBar::Pointer::Move, x + dx, y + dy);
        bar->OnPointer(vqDesktopBar::Pointer::Release, x + dx, y + dy);
    }
    bool gtkUntil(const std::function<bool()>& done) {
        return harness.stepUntil([&] {
            os::GtkSession::step();
            return done();
        });
    }

    TestAppBase app;
    CTeachToolMenu* menu = nullptr;
    std::vector<cocos2d::CCObject*> kept;
};

// The same with the menu started: its three side bars made and shown.
class StartedMenuFixture : public DesktopBarFixture {
protected:
    void SetUp() override {
        DesktopBarFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(menu->Init());
        harness.step();
    }
};

// The class log's action types, in order.
struct ActionTypes : vqClassLogServices {
    bool AddActionLog(int64_t, int, int type, int, const char*) override {
        types.push_back(type);
        return true;
    }
    std::vector<int> types;
};

}  // namespace vqtest
