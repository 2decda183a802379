#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace os {

// The system's colour chooser, not modal: the program goes on while it is open and the answer comes later
// on the UI thread.
class ColourDialog {
public:
    struct Rgb {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        bool operator==(const Rgb&) const = default;
    };
    struct Request {
        std::string title;
        Rgb initial;
        // Offered beside the standard colours.
        std::vector<Rgb> palette;
        // The X window the dialog belongs to and stays above; 0 for none.
        unsigned long parentWindow = 0;
    };
    // Called once: the colour chosen, or nullopt when the user cancelled or closed the dialog.
    using Answer = std::function<void(std::optional<Rgb>)>;

    virtual ~ColourDialog() = default;
    // False when no dialog can be shown; the answer then never comes.
    virtual bool open(const Request& request, Answer answer) = 0;
};

}  // namespace os
