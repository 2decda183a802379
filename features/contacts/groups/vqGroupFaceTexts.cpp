/*
 * Both texts are formats from the message tables; the remark first puts another table text in
 * place of an empty comment.
 */
#include "features/contacts/groups/vqGroupFaceTexts.h"

#include "runtime/vqTextTables.h"

std::string vqGroupNumberText(int zoneId) {
    std::string text;
    FormatMsgString(&text, "@msg_friend_groupnumber_string", zoneId);
    return text;
}

std::string vqGroupRemarkText(const std::string& comment) {
    const std::string shown = comment.empty() ? GetMsgString("@msg_friend_groupname_isnull", "") : comment;
    std::string text;
    FormatMsgString(&text, "@msg_friend_groupremark_string", shown.c_str());
    return text;
}
