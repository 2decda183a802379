#pragma once

namespace engine::sdl {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The window a program asks for, made to fit the usable area of its display: a window taller or
// wider than the area shrinks whole, keeping its shape, so no edge ends up off the screen; one that
// fits keeps its size. An unknown (empty) area leaves the size as asked.
WindowSize fitWindow(WindowSize wanted, WindowSize area);

}  // namespace engine::sdl
