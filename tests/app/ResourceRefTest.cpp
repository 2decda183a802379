/*
 * Checks how a resource reference written as text is turned into a remote path, a storage bucket
 * and key, and a path in the local cache. The text may begin with a type word and a colon, and
 * that word decides the rest. The origin given with the text matters too: a reference made by the
 * program may name a local file, while one from outside is held to the cache folders or refused.
 * Cache paths are built on the folders of CDirMng, so the fixture sets these up before a reference
 * is made.
 */
#include "app/start/CDirMng.h"
#include "app/public/CResourceRef.h"
#include "base/vqDigest.h"
#include "base/vqText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ResourceRef : public ::testing::Test {
protected:
    ResourceRef() { dirs.Init(); }

    // The expected cache subfolder, worked out apart from the class under test: the hash of the
    // name, modulo 255, as a decimal folder name. The same name therefore always leads to the same
    // folder.
    std::string bucket(const std::string& name) {
        return std::to_string(vq_string_hash(name.c_str(), 0) % 255) + "/";
    }
    std::string md5(const std::string& text) {
        // An MD5 digest takes 32 hex digits, and the last place is for the terminating null.
        char out[33];
        return vq_md5_hex(text.data(), static_cast<int>(text.size()), out);
    }

    CDirMng dirs{"/home/u/data", "vqstudent"};
    // Spelled out instead of asked from dirs, so that the tests also pin down where the download
    // folder lies.
    const std::string download = "/home/u/data/vqstudent/share/download/";
};

TEST_F(ResourceRef, TypeWordsSelectPathsBucketsAndKinds) {
    // Text without a type word is an image, and its name is lower-cased, as is that of "file:";
    // "X1" and "Q9" keep their case. In a web address "https" acts as the type word, which is why
    // the key begins with "//host".
    struct {
        const char* text;
        const char* remotePath;
        bool download;
        const char* bucket;
        const char* key;
        const char* fileKind;
        int serverKind;
    } cases[] = {
        {"userlogo:1234", "/userlogo/1234_99.jpg", false, "zo-image", "userlogo/1234_99.jpg", "image", 3},
        {"grouplogo:X1", "/userlogo/X1_99.jpg", false, "zo-image", "userlogo/X1_99.jpg", "image", 3},
        {"userviplogo:7", "/applogo/7_vip.png", false, "zo-image", "applogo/7_vip.png", "image", 13},
        {"arealogo:44", "/arealogo/44/1", false, "zo-image", "arealogo/44_v16.png", "image", 3},
        {"emote:smile", "/emote/smile/99", false, "file-im", "smile", "image", 3},
        {"AbC.PNG", "/rest/dl/abc.png", true, "file-im", "rest/dl/abc.png", "image", 6},
        {"file:Doc.PDF", "/rest/dl/doc.pdf", true, "file-im", "rest/dl/doc.pdf", "doc", 4},
        {"video:v1.mp4", "/v1.mp4", false, "file-video", "rest/dl/v1.mp4", "doc", 6},
        {"https://host/a.png", "https://host/a.png", false, "file-im", "//host/a.png", "doc", 8},
        {"reactapp:pkg.zip", "/pkg.zip", false, "file-im", "pkg.zip", "doc", 14},
        {"tiku:Q9", "/Q9", false, "file-im", "Q9", "doc", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CResourceRef ref(c.text);
        // Starts as the opposite of what is expected, so the check passes only if the call really
        // sets it.
        bool download = !c.download;
        EXPECT_EQ(ref.GetRemotePath(0, &download), c.remotePath);
        EXPECT_EQ(download, c.download);
        std::string key;
        EXPECT_EQ(ref.GetStorageLocation(&key, 0), c.bucket);
        EXPECT_EQ(key, c.key);
        EXPECT_STREQ(ref.GetFileKind(), c.fileKind);
        EXPECT_EQ(ref.GetServerKind(), c.serverKind);
    }
}

TEST_F(ResourceRef, ImagesAreLowerCasedSizedAndCachedInBuckets) {
    CResourceRef ref("AbC.PNG");
    EXPECT_EQ(ref.GetType(), "image");
    EXPECT_EQ(ref.ToString(), "abc.png");
    // The size goes in front of the extension. A name without one gets it at the end, as "noext_1"
    // below, though its extension is still reported as "png".
    EXPECT_EQ(ref.GetRemotePath(2, nullptr), "/rest/dl/abc_2.png");
    std::string key;
    ref.GetStorageLocation(&key, 2);
    EXPECT_EQ(key, "rest/dl/abc_2.png");
    // The bucket is taken from the name with its size, so two sizes of one picture can lie in
    // different folders.
    EXPECT_EQ(ref.GetCachePath(2), download + "image/" + bucket("abc_2.png") + "abc_2.png");
    EXPECT_EQ(CResourceRef("noext").GetRemotePath(1, nullptr), "/rest/dl/noext_1");
    EXPECT_EQ(CResourceRef("noext").GetExtension(), "png");
    EXPECT_EQ(CResourceRef("userlogo:Ab").ToString(), "userlogo:Ab");
}

TEST_F(ResourceRef, WebResourcesAreCachedUnderTheirDigest) {
    // Bucket and digest cover the whole address without its scheme. If the address ends in a
    // usable file name, the digest becomes a folder around that name; "get?id=3" is not one, so
    // there the digest itself is the file name, with ".dat".
    std::string plain = "//host/dir/pic.jpg";
    EXPECT_EQ(CResourceRef(("https:" + plain).c_str()).GetCachePath(0),
              download + "imfile/" + bucket(plain) + md5(plain) + "/pic.jpg");
    std::string query = "//host/get?id=3";
    EXPECT_EQ(CResourceRef(("https:" + query).c_str()).GetCachePath(0),
              download + "imfile/" + bucket(query) + md5(query) + ".dat");
}

TEST_F(ResourceRef, ProgramReferencesMayNameLocalFiles) {
    CResourceRef local("/tmp/pic.png");
    EXPECT_EQ(local.GetType(), "local");
    EXPECT_EQ(local.GetLocalPath(), "/tmp/pic.png");
    // The "local" part is cut from the id and becomes the local path, which the program may choose
    // freely.
    CResourceRef withLocal("imfile:abc?local=/tmp/x.doc");
    EXPECT_EQ(withLocal.GetType(), "imfile");
    EXPECT_EQ(withLocal.GetId(), "abc");
    EXPECT_EQ(withLocal.GetLocalPath(), "/tmp/x.doc");
}

TEST_F(ResourceRef, OutsideReferencesNeverReachOtherFiles) {
    using Origin = CResourceRef::Origin;
    // These are absolute paths, steps to a parent folder, slashes in an id, and drive letters. A
    // web-app package may contain slashes, but no empty, "." or ".." part, no backslash and no
    // colon. A refused text must also leave the reference empty.
    for (const char* text : {"/etc/passwd", "image:../../x.png", "imfile:a/b", "file:..\\x", "c:evil",
                             "C:\\x.png", "userlogo:../../../.ssh/id", "reactapp:../x.dat", "reactapp:app/../../x.dat",
                             "reactapp:/etc/x.dat", "reactapp:app//x.dat", "reactapp:app/./x.dat",
                             "reactapp:app\\..\\..\\x.dat", "reactapp:c:/x.dat"}) {
        CResourceRef ref;
        EXPECT_FALSE(ref.Parse(text, Origin::Outside)) << text;
        EXPECT_TRUE(ref.IsEmpty()) << text;
    }
    CResourceRef withLocal;
    // The text is accepted but its "local" part is ignored: the local path is the ordinary cache
    // path of "abc".
    ASSERT_TRUE(withLocal.Parse("imfile:abc?local=/home/u/.ssh/id_rsa", Origin::Outside));
    EXPECT_EQ(withLocal.GetLocalPath(), download + "imfile/" + bucket("abc") + "abc");

    // A web resource may carry slashes, but its cached copy still stays in the cache.
    CResourceRef web;
    // The last part of this address is "..", which must not become a file name, so the digest
    // takes its place.
    ASSERT_TRUE(web.Parse("https://host/..", Origin::Outside));
    EXPECT_EQ(web.GetCachePath(0), download + "imfile/" + bucket("//host/..") + md5("//host/..") + ".dat");
    // The file layer splits at '\' as well: a tail that climbs that way has no cache path.
    CResourceRef climbing;
    ASSERT_TRUE(climbing.Parse("https://host/..\\..\\..\\..\\..\\..\\x.png", Origin::Outside));
    // Parsing succeeds here and only the cache path is empty, so a caller has to expect an empty
    // path from a valid reference.
    EXPECT_EQ(climbing.GetCachePath(0), "");
    CResourceRef folder;
    ASSERT_TRUE(folder.Parse("imfile:abc", Origin::Outside));
    // A folder set by hand replaces the download folder, the type folder and the bucket together.
    folder.SetCacheFolder("/home/u/cache");
    EXPECT_EQ(folder.GetCachePath(0), "/home/u/cache/abc");
}

// The package of a web app from the app list is named by the app's path: that reference, coming from the
// server, is still fetched from the web-app server and cached in the package folder.
TEST_F(ResourceRef, AnOutsideWebAppPackageIsCachedUnderItsPath) {
    CResourceRef ref;
    ASSERT_TRUE(ref.Parse("reactapp:app/react/1166/f03e.dat", CResourceRef::Origin::Outside));
    EXPECT_EQ(ref.GetServerKind(), 14);
    EXPECT_EQ(ref.GetRemotePath(0, nullptr), "/app/react/1166/f03e.dat");
    // No bucket and no digest here: the path of the app is kept whole below "react/".
    EXPECT_EQ(ref.GetCachePath(0), download + "react/app/react/1166/f03e.dat");
}

TEST(ResourceRefWithoutFolders, OutsideReferencesHaveNoCachePathBeforeTheFoldersAreKnown) {
    // The test means something only while no CDirMng exists, so it uses none of the fixture above
    // and checks this first.
    ASSERT_EQ(CDirMng::Get(), nullptr);
    CResourceRef outside("imfile:abc", CResourceRef::Origin::Outside);
    EXPECT_EQ(outside.GetCachePath(0), "");  // not relative to whatever the working folder is
}

}  // namespace
