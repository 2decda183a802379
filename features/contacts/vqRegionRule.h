#pragma once

// The region rule: a pupil with a class of the rule's province, or a parent with a parents' group there,
// gets no add-friend entries. It only hides the entries; what a user may do is the server's decision.
bool vqIsAddFriendHidden();
