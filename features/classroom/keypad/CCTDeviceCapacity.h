#pragma once

#include <string>

class vqJson;

// What a receiver supports.
struct CCTDeviceCapacity {
    bool is_manual_keypad_id = false;  // keypad ids are typed in rather than taken from a key press
    bool is_single_support_float = false;
    bool is_single_support_negative = false;
    bool is_multi_support_float = false;
    bool is_multi_support_negative = false;
    bool support_number = false;
    bool support_multi_select = false;
    int max_single_length = 0;
    int max_multi_length = 0;
    int max_blank_count = 0;
    int max_option_count = 0;
    int device_generation = 0;
    std::string device_version;
    std::string keypad_version;

    void WriteJson(vqJson* out) const;
};
