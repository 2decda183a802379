#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJsonNode;
struct vqBookMallCouponInfo;

// A price in cents as the user reads it.
std::string vqBookMallPriceText(int64_t cents);
// What a coupon gives from which order amount; empty for a type this client does not know.
std::string vqBookMallCouponValueText(const vqBookMallCouponInfo& coupon);
// The apps a coupon is valid in, from its "applyApp" array (null: empty).
std::string vqBookMallCouponNameText(const std::vector<vqJsonNode*>* applyApp);
// Today, yesterday or the month and day of a footprint, against now.
std::string vqBookMallFootmarkDayText(int64_t time, int64_t now);
// The payment kinds of an order's flags (1 coins, 2 and 4 the two money services), joined by "+".
std::string vqBookMallPayKindsText(int flags);
// A caption cut by its last whole character, never inside one.
std::string vqBookMallDropLastCharacter(const std::string& text);
