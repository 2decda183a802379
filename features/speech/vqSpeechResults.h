#pragma once

#include <string>

class vqJson;

// The vendors behind the speech-evaluation providers, by their provider kind.
enum class vqSpeechVendor { XunFei = 0, Chisheng = 1, Tencent = 2, Xiansheng = 3, Unisong = 4 };

// One vendor's answer as the common result: "total_score", "time_len", "integrity_score",
// "fluency_score", "pronunciation_score" and "words", each only where the vendor supplies it. Numbers
// may come as numbers or as texts (XML attributes); missing or unreadable ones count as 0. A new
// object, never null.
vqJson* ConvertSpeechResult(vqSpeechVendor vendor, vqJson* answer, const std::string& language);
