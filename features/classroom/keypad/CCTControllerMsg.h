#pragma once

#include <string>

class vqJson;

// One message of the keypad controller: a keypad press, a state change or the quick-answer winner.
class CCTControllerMsg {
public:
    void CopyFrom(const CCTControllerMsg& other) { *this = other; }
    // "param" only when set.
    void WriteJson(vqJson* out) const;

    int m_nMsgCode = 0;
    int m_nType = 0;
    int m_nUserId = 0;
    std::string m_strKeypadId;
    std::string m_strData;
    int m_nParam = 0;
};
