#pragma once

// Standard-alphabet Base64 with "=" padding and no line breaks. Both return a malloc'd, NUL-terminated
// buffer the caller frees, and set *inoutSize to the text length (encode) or the decoded byte count
// (decode); null and *inoutSize unchanged for a bad length.
char* vq_base64_encode(const unsigned char* data, int* inoutSize);
// Characters outside the alphabet count as zero bits; the text is not validated.
char* vq_base64_decode(const char* text, int* inoutSize);
