#pragma once

class CLCBase;

// The buttons of an order's action cell ("CheckBox_cancel" left, "CheckBox_pay" right) for its page state:
// pay or cancel an unpaid order, buy a finished or cancelled one again, track a shipped one and confirm its
// receipt. Returns the action both buttons carry (1, 3, 4 or 6), 0 when the state offers none.
int vqBookMallShowOrderActions(CLCBase* cell, int state, bool buyCancelledAgain);
