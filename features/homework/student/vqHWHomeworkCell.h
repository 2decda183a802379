#pragma once

#include <cstdint>
#include <string>

class CLCBase;
class vqHomework;

// The look of one homework row of the student list, cloned from the layout's "Panel_87": name, owner,
// deadline line, submit and read states and the red-flower mark. Open homework (deadline not passed)
// shows the countdown and the coloured states; expired homework the deadline date and grey states.
class vqHWHomeworkCell {
public:
    // Fills a clone of the template; false when a widget is missing.
    static bool Fill(CLCBase* cell, vqHomework* homework, bool open, bool redFlower);
    // Re-texts the states of an existing row after the homework changed.
    static void Refresh(CLCBase* cell, vqHomework* homework, bool open);
    // The deadline line: the countdown of open homework, else the deadline's day and time.
    static std::string DeadlineText(vqHomework* homework, bool open, int64_t now);
};
