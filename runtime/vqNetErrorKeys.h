#pragma once

// The MsgStrings key that explains a network or login result code; "error_unknown" for codes without one.
// Never null.
const char* GetNetErrorKey(int code);
