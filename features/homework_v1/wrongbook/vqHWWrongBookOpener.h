#pragma once

class CHWWrongExtraInfo;

// Opens the book a context names above the running screen, handing it over as "HWExtraInfo" while the
// list scene is made; a context that names no book (a class without a user) opens nothing. True when a
// screen was pushed.
bool OpenWrongBook(const CHWWrongExtraInfo& context);
