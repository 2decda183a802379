#pragma once

// The person page of a resource's user, as the older centres open it: a user who is not among the
// signed-in user's friends goes with a negated id, so that the page offers to add them.
class vqRscPersonPage {
public:
    static void Open(int userId);
};
