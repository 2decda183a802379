/*
 * Checks how fitWindow shrinks a window that is larger than the usable area while keeping its
 * shape, leaves one that fits as it is, and does nothing when the area is unknown.
 */
#include "engine/sdl/WindowFit.h"

#include <gtest/gtest.h>

#include <string>

using engine::sdl::fitWindow;
using engine::sdl::WindowSize;

TEST(WindowFit, ATooLargeWindowShrinksWholeIntoTheUsableArea) {
    // The tighter side sets the scale and the other is rounded down: 720x1280 on a height of 1080
    // gives 720 * 1080 / 1280 = 607.5, so 607. An area of 0x0 stands for an unknown one.
    struct Case {
        std::string what;
        WindowSize wanted;
        WindowSize area;
        WindowSize fitted;
    } cases[] = {
        {"portrait on a 1080p screen", {720, 1280}, {1920, 1080}, {607, 1080}},
        {"portrait on 1080p above a panel", {720, 1280}, {1920, 1040}, {585, 1040}},
        {"portrait on a 1280x1024 screen", {720, 1280}, {1280, 1024}, {576, 1024}},
        {"landscape wider than the screen", {1920, 1080}, {1280, 1024}, {1280, 720}},
        {"too wide and too tall, height limits", {3000, 3000}, {1280, 1024}, {1024, 1024}},
        {"fits on a portrait screen", {720, 1280}, {1080, 1920}, {720, 1280}},
        {"exactly the area", {1280, 1024}, {1280, 1024}, {1280, 1024}},
        {"unknown area", {720, 1280}, {0, 0}, {720, 1280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowSize fitted = fitWindow(c.wanted, c.area);
        EXPECT_EQ(fitted, c.fitted) << fitted.width << "x" << fitted.height;
    }
}
