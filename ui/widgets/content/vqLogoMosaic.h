#pragma once

#include "engine/core/CCGeometry.h"

#include <vector>

// The cells of a group's member mosaic in a W x H box with gap g: square cells placed by their bottom-left
// corner, in reading order (top row first, left to right). Up to nine members; none for n < 1.
std::vector<cocos2d::CCRect> LogoMosaicCells(int n, float width, float height, float gap);
