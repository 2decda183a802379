/*
 * Gives each test a virtual display, the program's resource path and its own X connection, closed
 * again afterwards.
 */
#include "tests/features/media/ToolDisplayTest.h"

#include "engine/core/CCFileUtils.h"
#include "testing/VirtualDisplay.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

void ToolDisplayTest::SetUp() {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24"))
        GTEST_SKIP() << why;
    const char* source = std::getenv("VQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source) + "/res/");
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
}

void ToolDisplayTest::TearDown() {
    // SetUp can skip or fail before the connection opens.
    if (m_x)
        XCloseDisplay(m_x);
}
