#pragma once

// The keys a phone may press on the classroom PC: those of a presentation remote (arrows, Page Up and
// Down, Home, End, F5, Escape, Space, volume mute, down and up), named by their Windows virtual-key
// codes. Any other key is refused, so that no phone can type into the teacher's programs.
class vqPresentationKeys {
public:
    // The X keysym of an allowed key; 0 for any other.
    static unsigned long KeysymOf(int virtualKey);
    // Presses and releases an allowed key; false for another key or when no key could be pressed.
    static bool Press(int virtualKey);
};
