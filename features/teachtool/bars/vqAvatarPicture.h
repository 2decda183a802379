#pragma once

#include "features/teachtool/bars/vqBarPicture.h"

#include <string>

// The user item's picture: the avatar file at side x side inside the frame "logomask.png". Where the
// frame is mostly transparent the avatar shows, fading into the frame's colour as the frame's alpha rises
// towards 179; from there on the frame shows. False when either picture cannot be read.
bool vqMakeAvatarPicture(const std::string& avatarFile, int side, vqBarPicture* out);
