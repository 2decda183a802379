#include "app/common/vqAppNameTable.h"

#include <strings.h>

namespace {

struct Row {
    const char* name;
    int id;
    bool fee;
};

// Id 1040 is another maker's app that the client starts as an outside program.
constexpr Row kRows[] = {
    {"classschedule", 1002, false},
    {"lobby", 11, false},
    {"notice", 1005, false},
    {"survey", 1026, false},
    {"feedback", 1030, false},
    {"wronglist", 1032, false},
    {"campusinfo2", 1065, false},
    {"campusstyle", 1104, false},
    {"ClassMoments", 1054, false},
    {"LiveVideo", 1068, true},
    {"kadro", 1072, false},
    {"ywkj", 1118, false},
    {"zhoubian", 1073, false},
    {"chengji", 1074, false},
    {"help", 1042, false},
    {"microclass", 1034, false},
    {"blog", 1093, false},
    {"recite", 1333, false},
    {"bookreader", 1334, false},
    {"mooc", 1155, true},
    {"training", 1187, false},
    {"classtool", 1171, false},
    {"classtool_phone", 1197, false},
    {"ClickReader", 1175, false},
    {"ebook", 1209, false},
    {"chant", 1096, false},
    {"gongwen", 1071, false},
    {"beike", 1069, false},
    {"rsccenter", 1062, false},
    {"hwnotice", 1044, false},
    {"huodong", 1036, false},
    {"artshow", 1033, false},
    {"school", 1031, false},
    {"opendatareport", 1058, false},
    {"SafeSchool", 1244, false},
    {"TeacherRegister", 1056, false},
    {"qrlogin", 1015, false},
    {"group", 1009, false},
    {"login", 1010, false},
    {"userinfo", 1011, false},
    {"zbQuery", 1063, false},
    {"vqPay", 1048, false},
    {"moment", 1013, false},
    {"mission", 1083, false},
    {"password", 1012, false},
    {"vqauth", 1014, false},
    {"qwxt", 1003, false},
    {"poetrymatch", 1037, false},
    {"hitmouse", 1050, false},
    {"han", 1066, false},
    {"calc", 1007, false},
    {"vexmall", 1049, true},
    {"partnerapp", 1040, false},
    {"classmgr", 1121, false},
    {"lottery", 1122, false},
    {"saoyisao", 1125, false},
    {"TourStudy", 1128, false},
    {"vqprogram", 1126, true},
    {"ForeignTeacher", 1131, true},
    {"DemoShow", 1132, false},
    {"Reader", 1133, true},
    {"callService", 1141, false},
    {"qinZi", 1142, false},
    {"HomeWork", 1146, false},
    {"vqmall", 1154, false},
    {"schoolmanage", 1130, false},
    {"edumanage", 1138, false},
    {"weixinbind", 1147, false},
    {"mysetup", 14, false},
    {"tongbuzhuxue", 1110, true},
    {"xiangting", 1134, true},
    {"quxueyingyu", 1148, true},
    {"redflower", 1060, false},
    {"signin", 1057, false},
    {"szhpj", 1162, false},
    {"newszhpj", 1230, false},
    {"prtx", 1231, false},
    {"myorder", 1070, false},
    {"bookstore", 1165, true},
    {"vqshelltool", 99999, false},
    {"jiazhanghui", 1168, true},
    {"spjk", 1242, true},
};

const Row* findId(int appId) {
    for (const Row& row : kRows) {
        if (row.id == appId)
            return &row;
    }
    return nullptr;
}

}  // namespace

const char* vqAppNameTable::NameOf(int appId) {
    const Row* row = findId(appId);
    return row ? row->name : nullptr;
}

int vqAppNameTable::IdOf(const char* name) {
    if (!name)
        return 0;
    for (const Row& row : kRows) {
        if (strcasecmp(row.name, name) == 0)
            return row.id;
    }
    return 0;
}

std::string vqAppNameTable::LabelOf(int appId) {
    const char* name = NameOf(appId);
    return name ? std::string(name) : "AppID:" + std::to_string(appId);
}

bool vqAppNameTable::IsFee(int appId) {
    const Row* row = findId(appId);
    return row && row->fee;
}
