#pragma once

// The user is in the signed-in user's friend list.
bool IsFriend(int userId);
