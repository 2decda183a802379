/*
 * Writes a receiver's capacity into the caller's JSON object, each field under its own name.
 */
#include "features/classroom/keypad/CCTDeviceCapacity.h"

#include "base/vqJson.h"

// Fields at their defaults are written too, so a capacity not filled yet still gives false, 0 and
// empty strings. CCTControllerThread::SendToPhones nests the result as "capacity" in its 2006
// message.
void CCTDeviceCapacity::WriteJson(vqJson* out) const {
    out->setBool("is_manual_keypad_id", is_manual_keypad_id);
    out->setBool("is_single_support_float", is_single_support_float);
    out->setBool("is_single_support_negative", is_single_support_negative);
    out->setBool("is_multi_support_float", is_multi_support_float);
    out->setBool("is_multi_support_negative", is_multi_support_negative);
    out->setBool("support_number", support_number);
    out->setBool("support_multi_select", support_multi_select);
    out->setInt("max_single_length", max_single_length);
    out->setInt("max_multi_length", max_multi_length);
    out->setInt("max_blank_count", max_blank_count);
    out->setInt("max_option_count", max_option_count);
    out->setStdString("device_version", device_version);
    out->setInt("device_generation", device_generation);
    out->setStdString("keypad_version", keypad_version);
}
