#pragma once

#include <functional>

// Whether one of the full-screen phone screens shows (the flower animation, the quick-answer screen, the
// projected view). Phone threads wait for it to go before a message that opens another such screen.
class vqPhoneScreenFlag {
public:
    static void Set(bool on);
    static bool IsSet();
    // Clears the flag; whether it was set.
    static bool Take();
    // Until the flag is clear or giveUp says so; woken by Set and Wake.
    static void WaitUntilClear(const std::function<bool()>& giveUp);
    // Wakes every waiter to look at its giveUp again.
    static void Wake();
};
