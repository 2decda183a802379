#pragma once

// The id the person page is opened with: the user's id for a friend, minus it for anybody else.
int vqPersonPageId(int userId);
