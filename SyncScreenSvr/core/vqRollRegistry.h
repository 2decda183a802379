#pragma once

class vqRefObject;

// The process-wide lists behind the roll: objects stepped by every roll step, references released at the
// next step, and objects due one stop call. One recursive lock guards all three; it is never held while an
// object's operation runs, so an object's step, release or destructor may change the lists.
class vqRollRegistry {
public:
    static void addAutorelease(vqRefObject* object);
    static void addRoll(vqRefObject* object);
    static void removeRoll(vqRefObject* object);
    static void addStop(vqRefObject* object);

    // One roll step: releases the autorelease list, steps the roll list, runs the stop list. Returns the
    // smallest wait any object asked for, starting from 100.
    static int step();
    // True when no list holds anything: nothing is left to step or release.
    static bool empty();
    // Forgets the lists' storage once they are empty; lists that still hold objects are kept, so nothing a
    // late object touches is ever freed under it.
    static void teardown();
};
