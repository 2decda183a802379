#include "runtime/vqNetErrorKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NetErrorKey, NamesTheTextOfEachKnownCode) {
    const struct {
        int code;
        const char* key;
    } cases[] = {
        {200, "error_ok"},
        {470, "error_connectfail"},
        {471, "error_timeout"},
        {472, "error_sendfail"},
        {473, "error_recvfail"},
        {479, "error_hosttimeout"},
        {480, "error_msgtokenerror"},
        {481, "error_invalidusername"},
        {482, "error_invalidpassword"},
        {491, "error_parsednserror"},
        {900, "error_outofmemory"},
        {-1, "error_unknown"},
        {0, "error_unknown"},
        {404, "error_unknown"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GetNetErrorKey(c.code), c.key) << c.code;
    for (int code = 474; code <= 478; ++code)
        EXPECT_STREQ(GetNetErrorKey(code), "error_unknown") << code;
    for (int code = 483; code <= 490; ++code)
        EXPECT_STREQ(GetNetErrorKey(code), "error_unknown") << code;
}

}  // namespace
