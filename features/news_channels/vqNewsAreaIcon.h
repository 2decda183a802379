#pragma once

#include <string>

class CLCImage;
struct vqNewsChannelInfo;

// The default picture of a channel's level: school, county, city, province or the whole platform; empty
// when a level it decides on is unknown (-1).
std::string NewsAreaIconPath(const vqNewsChannelInfo& channel);
// Shows that picture in the image control; nothing without a control.
void NewsSetAreaIcon(CLCImage* image, const vqNewsChannelInfo& channel);
