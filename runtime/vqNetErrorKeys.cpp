/*
 * Maps a result code to a string literal through a single switch, so the returned pointer stays
 * valid for the whole run and must not be freed.
 */
#include "runtime/vqNetErrorKeys.h"

const char* GetNetErrorKey(int code) {
    switch (code) {
        case 200:
            return "error_ok";
        case 470:
            return "error_connectfail";
        case 471:
            return "error_timeout";
        case 472:
            return "error_sendfail";
        case 473:
            return "error_recvfail";
        case 479:
            return "error_hosttimeout";
        case 480:
            return "error_msgtokenerror";
        case 481:
            return "error_invalidusername";
        case 482:
            return "error_invalidpassword";
        case 491:
            return "error_parsednserror";
        case 900:
            return "error_outofmemory";
        // Zero, negative and unlisted codes such as 404 end here.
        default:
            return "error_unknown";
    }
}
