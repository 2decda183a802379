#include "base/vqJson.h"
#include "features/notices/officialdoc/vqOfficialDocInfo.h"
#include "tests/features/notices/officialdoc/OfficialDocFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::OfficialDocFixture;

vqOfficialDocScope Scope(int id, int mode, int signer = 0) {
    vqOfficialDocScope scope;
    scope.scopeId = id;
    scope.scopeMode = mode;
    scope.signer = signer;
    return scope;
}

vqOfficialDocInfo FromServer(const std::string& text, bool* accepted = nullptr) {
    vqJson json;
    EXPECT_TRUE(json.parse(text.c_str())) << text;
    vqOfficialDocInfo doc;
    const bool ok = doc.fromServerJson(json);
    if (accepted)
        *accepted = ok;
    return doc;
}

using OfficialDocRecords = OfficialDocFixture;

TEST_F(OfficialDocRecords, ResetGivesTheDefaultsButKeepsTheSenderKindAndCopiesAreDeep) {
    vqOfficialDocInfo doc;
    doc.listKind = 0;
    doc.inTime = 99;
    doc.boxId = doc.docId = doc.standAreaId = doc.refDocId = 5;
    doc.signer = 3;
    doc.relType = 3;
    doc.scopeMode = 2;
    doc.prefix = doc.title = doc.tag = doc.cont = doc.attach = "x";
    doc.scope = {Scope(10, 1)};

    vqOfficialDocInfo copy = doc;
    copy.scope.push_back(Scope(11, 2));
    copy.scope[0].signer = 9;
    EXPECT_EQ(doc.scope.size(), 1u);
    EXPECT_EQ(doc.scope[0].signer, 0);

    doc.reset();
    EXPECT_EQ(doc.listKind, 2);
    EXPECT_EQ(doc.inTime, 0);
    EXPECT_EQ(doc.boxId, -1);
    EXPECT_EQ(doc.docId, -1);
    EXPECT_EQ(doc.standAreaId, -1);
    EXPECT_EQ(doc.refDocId, -1);
    EXPECT_EQ(doc.signer, 0);
    EXPECT_EQ(doc.relType, 0);
    EXPECT_EQ(doc.scopeMode, 2);
    EXPECT_TRUE(doc.prefix.empty() && doc.title.empty() && doc.tag.empty() && doc.cont.empty() &&
                doc.attach.empty() && doc.scope.empty());
}

TEST_F(OfficialDocRecords, ServerElementsOfBothForms) {
    struct Case {
        const char* name;
        std::string json;
        int docId;
        int64_t inTime;
        int relType;
        int signer;
        int scopeMode;
        int standAreaId;
        std::string prefix;
        std::string cont;
        size_t receivers;
    };
    const Case cases[] = {
        {"doc_info received",
         R"({"rel_type":0,"doc_check":{"check_user":77},"doc_info":{"doc_id":12,"create_time":1700000000,)"
         R"("title":"T","content":"{\"prefix\":\"P \",\"cont\":\"{}\",\"tag\":\"t\"}",)"
         R"("src_inst":{"type":1,"id":500},"dest_insts":[{"id":600,"signer":0,"type":2},7,)"
         R"({"id":601,"signer":3,"type":2}]}})",
         12, 1700000000, 1, 77, 1, 500, "P ", "{}", 2},
        {"transferred",
         R"({"rel_type":2,"doc_info":{"doc_id":13,"content":"{\"prefix\":\"P \"}"}})", 13, 0, 3, 0, 0, -1,
         "[Passed on] ", "", 0},
        {"flat keeps the signer",
         R"({"doc_id":14,"create_time":9223372036854775807,"title":"T","content":"not json",)"
         R"("src_inst":{"type":4,"id":1001},"doc_check":{"check_user":5}})",
         14, INT64_MAX, 0, 0, 4, 1001, "", "", 0},
        {"content of another kind", R"({"doc_info":{"doc_id":15,"content":5,"dest_insts":{"id":1}}})", 15, 0,
         1, 0, 0, -1, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool accepted = false;
        const vqOfficialDocInfo doc = FromServer(c.json, &accepted);
        EXPECT_TRUE(accepted);
        EXPECT_EQ(doc.docId, c.docId);
        EXPECT_EQ(doc.inTime, c.inTime);
        EXPECT_EQ(doc.relType, c.relType);
        EXPECT_EQ(doc.signer, c.signer);
        EXPECT_EQ(doc.scopeMode, c.scopeMode);
        EXPECT_EQ(doc.standAreaId, c.standAreaId);
        EXPECT_EQ(doc.prefix, c.prefix);
        EXPECT_EQ(doc.cont, c.cont);
        EXPECT_EQ(doc.scope.size(), c.receivers);
    }
}

TEST_F(OfficialDocRecords, ElementsWithoutAUsableDocumentIdAreRefused) {
    for (const char* text : {R"({"doc_info":{"doc_id":-3}})", R"({"doc_info":{"doc_id":"12"}})", R"({})",
                             R"({"doc_info":7})"}) {
        SCOPED_TRACE(text);
        bool accepted = true;
        FromServer(text, &accepted);
        EXPECT_FALSE(accepted);
    }
}

TEST_F(OfficialDocRecords, CountsAndIdsSplitInstitutionsFromUsers) {
    vqOfficialDocInfo doc;
    EXPECT_EQ(doc.joinScopeIds(true), "");
    int done = -1, notDone = -1;
    EXPECT_EQ(doc.countInstitutionSigns(done, notDone), 0);
    EXPECT_EQ(done + notDone, 0);

    doc.scope = {Scope(10, 1, 1), Scope(20, 4, 0), Scope(11, 2, 0), Scope(21, 4, 7), Scope(12, 3, 0)};
    EXPECT_EQ(doc.countInstitutionSigns(done, notDone), 5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(notDone, 2);
    EXPECT_EQ(doc.countUserReads(done, notDone), 5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(notDone, 1);
    EXPECT_EQ(doc.joinScopeIds(true), "10,11,12");
    EXPECT_EQ(doc.joinScopeIds(false), "20,21");
    EXPECT_EQ(doc.scopeIds(false), (std::vector<int>{20, 21}));

    doc.scope = {Scope(10, 1), Scope(11, 2)};
    EXPECT_EQ(doc.joinScopeIds(false), "") << "a draft for institutions only has no readers";
}

}  // namespace
