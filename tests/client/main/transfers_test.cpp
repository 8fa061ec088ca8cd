/*
 * Exercises the client's file transfers: downloads of adventure files, library sounds, program
 * files and pictures, multipart uploads, and importing library pictures. Some tests use a
 * CaptureServer, which records every request and answers through the given handler, or a
 * LoopbackServer with a scripted raw reply. The others use a VornsrvProcess set up with accounts
 * and an adventure. Each test builds ClientWindows on a server root and then sets Form1's login,
 * password, prefix and adventure folder, which the transfer methods read. The checks look at files
 * on disk, the recorded requests, Form2's status caption, Form1's Led colour and windows.reports.
 */
#include "client/main/Unit1.h"
#include "client/tools/Unit2.h"
#include "platform/ui/color.h"
#include "tests/client/client_fixture.h"
#include "tests/platform/core/loopback_server.h"
#include "tests/support/capture_server.h"
#include "tests/support/release_key.h"
#include "tests/support/vornsrv_process.h"

#include <QBuffer>
#include <QImage>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

// The fixtures, servers and file helpers of tests/support throughout.
using namespace test_support;

namespace {

namespace fs = std::filesystem;

// An open adventure ABC in the program folder, as opening it leaves things.
void openAdventure(const ClientWindows& windows, const std::string& pfx = "ABC") {
  // The transfer methods read these fields for the query string and the local paths, so they must
  // be set before any fetch or upload.
  Form1->Login = "ana";
  Form1->Senha = "pw";
  Form1->Pfx = pfx;
  // AdvDir ends in a slash so that callers can append a bare file name; the prefix "ABC" gives
  // exeDir() + "ABC/".
  Form1->AdvDir = windows.exeDir() + pfx + "/";
  // The folder starts out existing and empty; tests that need it missing remove it afterwards.
  fs::create_directories(Form1->AdvDir);
}

// Before the first download the client has no time-outs (0); after it, both are 5000 ms, and
// credentials set beforehand are cleared so that nothing is sent as Basic authentication.
TEST(DownloadTest, FirstDownloadSetsTheTimeOutsAndDropsTheCredentials) {
  test_support::TestReleaseKey key;
  CaptureServer capture([&key](const httplib::Request& req, httplib::Response& res) {
    // The ".sig" request gets a signature over "Ok", the exact body of the file request, so the
    // program file verifies and is written.
    res.set_content(req.path.ends_with(".sig") ? key.sign("Ok") : "Ok", "text/plain");
  });
  ClientWindows windows(capture.root());
  EXPECT_EQ(Form1->Http->connectTimeoutMs, 0);
  EXPECT_EQ(Form1->Http->readTimeoutMs, 0);
  Form1->Http->request.username = "ana";
  Form1->Http->request.password = "pw";
  Form1->Http->request.basicAuthentication = true;
  EXPECT_TRUE(Form1->FetchProgramFile("vornupd"));
  EXPECT_EQ(Form1->Http->connectTimeoutMs, 5000);
  EXPECT_EQ(Form1->Http->readTimeoutMs, 5000);
  EXPECT_EQ(Form1->Http->request.username, "");
  EXPECT_EQ(Form1->Http->request.password, "");
  EXPECT_FALSE(Form1->Http->request.basicAuthentication);
  const auto requests = capture.requests();
  // Two requests are expected: the file itself first, then its signature.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].target, "/vornnc/vornupd");
  EXPECT_EQ(requests[1].target, "/vornnc/vornupd.sig");
  EXPECT_EQ(requests[0].headers.count("Authorization"), 0u);
  EXPECT_EQ(readFile(windows.exeDir() + "vornupd"), "Ok");
}

// The download's time-outs hold for the requests after it: a server that
// keeps silent for two minutes before it answers is given up after five
// seconds, which the reply tells, as the late answer never comes.
TEST(DownloadTest, ASilentServerIsGivenUpAfterFiveSecondsOnceADownloadRan) {
  CaptureServer capture;
  // This reply is held for 120000 ms before a 200 is sent, far beyond the 5000 ms read time-out
  // that the earlier download sets.
  core_test::LoopbackServer late([](const core_test::RawRequest&) {
    return core_test::Reply{{{120000, core_test::httpResponse(200, "OK", "Ok\r\nlate")}}};
  });
  ClientWindows windows(capture.root());
  openAdventure(windows);
  // The result is ignored; this call is made only so that the time-outs get set.
  Form1->FetchAdventureFile("fundo.png");
  const auto start = std::chrono::steady_clock::now();
  // On failure HttpGetText returns the retry text rather than throwing.
  EXPECT_EQ(Form1->HttpGetText(late.url("/vornnc/fkolm/qncLsScp.php")), "Tente novamente!");
  // Not before the time-out, however quick the machine.
  EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4.5);
}

// A 500 with a body must not be taken as content: neither fetch writes "partial", and the failure
// comes back as false rather than as a report.
TEST(DownloadTest, AnHttpErrorLeavesTheOldFileAlone) {
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("partial", "text/plain");
  });
  ClientWindows windows(capture.root());
  openAdventure(windows);
  writeFile(Form1->AdvDir + "chuva.mp3", "old sound");
  EXPECT_FALSE(Form1->FetchLibrarySound("chuva.mp3"));
  EXPECT_EQ(readFile(Form1->AdvDir + "chuva.mp3"), "old sound");
  EXPECT_FALSE(Form1->FetchProgramFile("vornupd"));
  EXPECT_FALSE(fs::exists(windows.exeDir() + "vornupd"));
  EXPECT_TRUE(windows.reports.empty());
}

// UploadImage takes any file, a sound included, and sends it as one multipart part.
TEST(UploadTest, ASoundGoesAsAJpegPartNamedByItsFullPath) {
  // The server hands multipart bodies over already split into their parts.
  std::vector<httplib::MultipartFormData> parts;
  CaptureServer capture([&parts](const httplib::Request& req, httplib::Response& res) {
    for (const auto& [name, part] : req.files)
      parts.push_back(part);
    res.set_content("Arquivo gravado", "text/plain");
  });
  ClientWindows windows(capture.root());
  openAdventure(windows);
  // The length is passed explicitly so that the bytes after the embedded NUL stay in: 3 + 1 + 2 +
  // 5 = 11. The content check therefore proves the body goes through as raw binary.
  const std::string bytes("ID3\0\x01\x02sound", 11);
  writeFile(Form1->AdvDir + "passos.mp3", bytes);
  Form1->UploadImage("passos.mp3");
  const auto requests = capture.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  // The query carries the login, the password, the prefix and the bare name, while the part's
  // filename carries the full local path.
  EXPECT_EQ(requests[0].target,
            "/vornnc/fkolm/mobPtImg.php?Login=ana&Senha=pw&Pfx=ABC&Arq=passos.mp3");
  // rfind with position 0 only matches at the start, so a result of 0 means the header begins with
  // the multipart prefix.
  EXPECT_EQ(
      requests[0].headers.find("Content-Type")->second.rfind("multipart/form-data; boundary=", 0),
      0u);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].name, "Img");
  EXPECT_EQ(parts[0].filename, Form1->AdvDir + "passos.mp3");
  // The part type is image/jpg whatever the file's extension is.
  EXPECT_EQ(parts[0].content_type, "image/jpg");
  EXPECT_EQ(parts[0].content, bytes);
  // After a reply the caption shows the server's text and the Led turns maroon. The failing cases
  // below stay red with the waiting text, so both of those are set before the POST.
  EXPECT_EQ(Form2->Stg->caption(), "Arquivo gravado");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
}

// The file is read before anything is sent, so a missing file throws with no request made.
TEST(UploadTest, AMissingFileRaisesBeforeAnythingIsSent) {
  CaptureServer capture;
  ClientWindows windows(capture.root());
  openAdventure(windows);
  EXPECT_ANY_THROW(Form1->UploadImage("nada.png"));
  EXPECT_TRUE(capture.requests().empty());
  EXPECT_EQ(Form1->Led->brushColor(), platform::clRed);
  EXPECT_EQ(Form2->Stg->caption(), "Fazendo upload, aguarde...");
}

// A 500 reply makes UploadImage throw and leaves the Led and the caption as they were set before
// the POST.
TEST(UploadTest, AFailedPostRaisesAndKeepsTheWaitingText) {
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  ClientWindows windows(capture.root());
  openAdventure(windows);
  writeFile(Form1->AdvDir + "a.png", "png");
  EXPECT_ANY_THROW(Form1->UploadImage("a.png"));
  EXPECT_EQ(Form1->Led->brushColor(), platform::clRed);
  EXPECT_EQ(Form2->Stg->caption(), "Fazendo upload, aguarde...");
}

// The real server with adventure ABC owned by "ana", who is logged in.
class ServerTransferTest : public ::testing::Test {
protected:
  // Only "ana" owns ABC; "bia" exists so that an upload by a user who is not the owner can be
  // refused.
  ServerTransferTest() {
    server.addAccount("ana", "pw");
    server.addAccount("bia", "pw2");
    server.addAdventure("ABC", "A casa", "ana");
    openAdventure(windows);
  }
  // The server keeps adventure files as <prefix>/<prefix>-<name>, so "porta.png" is found at
  // html/brenvo/ABC/ABC-porta.png.
  std::string serverFile(const std::string& name) const {
    return server.dataDir() + "/html/brenvo/ABC/ABC-" + name;
  }
  VornsrvProcess server;
  ClientWindows windows{server.root()};
  // The explicit length keeps the bytes after the NULs, giving binary data that a text-based path
  // would corrupt.
  const std::string picture{"\x89PNG\r\n\x1a\n\0\0\xff bytes", 16};
};

// FetchAdventureFile returns true only when it actually downloads. A file already present is left
// as it is and the call returns false.
TEST_F(ServerTransferTest, AMissingAdventureFileIsFetchedWhole) {
  server.putFile("ABC", "fundo.png", picture);
  EXPECT_TRUE(Form1->FetchAdventureFile("fundo.png"));
  EXPECT_EQ(readFile(Form1->AdvDir + "fundo.png"), picture);
  // Now present: kept, and not fetched again.
  writeFile(Form1->AdvDir + "fundo.png", "local copy");
  EXPECT_FALSE(Form1->FetchAdventureFile("fundo.png"));
  EXPECT_EQ(readFile(Form1->AdvDir + "fundo.png"), "local copy");
}

// A name the server lacks gives false, creates nothing, and is not reported.
TEST_F(ServerTransferTest, AFileTheServerLacksWritesNothing) {
  EXPECT_FALSE(Form1->FetchAdventureFile("nada.png"));
  EXPECT_FALSE(fs::exists(Form1->AdvDir + "nada.png"));
  EXPECT_TRUE(fs::is_empty(Form1->AdvDir));
  EXPECT_TRUE(windows.reports.empty());
}

// The fetches do not create a missing adventure folder; they fail and leave the folder absent.
TEST_F(ServerTransferTest, AMissingAdventureFolderFailsWithoutAPartialFile) {
  server.putFile("ABC", "fundo.png", picture);
  fs::remove_all(Form1->AdvDir);
  EXPECT_FALSE(Form1->FetchAdventureFile("fundo.png"));
  EXPECT_FALSE(fs::exists(Form1->AdvDir));
  EXPECT_FALSE(Form1->FetchLibrarySound("fundo.png"));
  EXPECT_FALSE(fs::exists(Form1->AdvDir));
}

// Unlike adventure files, library sounds are downloaded even when present. The shorter new content
// replaces the longer old one completely, with no old tail left behind.
TEST_F(ServerTransferTest, ALibrarySoundIsFetchedAgainOverTheLocalOne) {
  server.putLibrarySound("chuva.mp3", "new rain");
  writeFile(Form1->AdvDir + "chuva.mp3", "an older and longer rain");
  EXPECT_TRUE(Form1->FetchLibrarySound("chuva.mp3"));
  EXPECT_EQ(readFile(Form1->AdvDir + "chuva.mp3"), "new rain");
  // A sound the server lacks returns false and creates no file.
  EXPECT_FALSE(Form1->FetchLibrarySound("trovao.mp3"));
  EXPECT_FALSE(fs::exists(Form1->AdvDir + "trovao.mp3"));
}

// The program file lands in the program folder, not the adventure folder, and is made executable.
TEST_F(ServerTransferTest, AProgramFileSignedByTheReleaseKeyGoesToTheProgramFolder) {
  test_support::TestReleaseKey key;
  const std::string program = "\x7f"
                              "ELF program";
  server.putProgramFile("vornupd", program);
  server.putProgramFile("vornupd.sig", key.sign(program));
  EXPECT_TRUE(Form1->FetchProgramFile("vornupd"));
  EXPECT_EQ(readFile(windows.exeDir() + "vornupd"), program);
  const auto perms = fs::status(windows.exeDir() + "vornupd").permissions();
  // 0755 is read, write and execute for the owner, and read and execute for group and others.
  EXPECT_EQ(perms, fs::perms(0755));
}

// A program that does not verify is never written, so there is nothing to
// start: no key set, no signature, another key's signature, another file's
// signature, an empty file.
TEST_F(ServerTransferTest, AProgramFileThatDoesNotVerifyIsNotWritten) {
  const std::string program = "\x7f"
                              "ELF program";
  test_support::TestReleaseKey other;
  const std::string otherSignature = other.sign(program);
  // Each case varies one thing from a valid program, signature and key.
  struct Case {
    const char* name;
    std::string program;
    std::string signature; // "" for none on the server
    // Says whether kReleaseKeySetting holds the public key, in hex, of the key that signs in these
    // cases.
    bool keySet;
  };
  test_support::TestReleaseKey key;
  // "another file" signs the program but serves it with an extra byte. "short signature" cuts the
  // valid signature to 63 characters.
  const Case kCases[] = {
      {"no key set", program, key.sign(program), false},
      {"no signature", program, "", true},
      {"another key", program, otherSignature, true},
      {"another file", program + "!", key.sign(program), true},
      {"short signature", program, key.sign(program).substr(0, 63), true},
      {"empty file", "", key.sign(""), true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.keySet)
      setenv(kReleaseKeySetting, key.publicKeyHex().c_str(), 1);
    else
      unsetenv(kReleaseKeySetting);
    // The signature from the previous case is removed first; otherwise the "no signature" case
    // would still find one on the server.
    fs::remove(server.dataDir() + "/vornnc/vornupd.sig");
    server.putProgramFile("vornupd", c.program);
    if (!c.signature.empty())
      server.putProgramFile("vornupd.sig", c.signature);
    EXPECT_FALSE(Form1->FetchProgramFile("vornupd"));
    // Nothing beside it either: the folder holds the adventure's alone.
    EXPECT_EQ(std::distance(fs::directory_iterator(windows.exeDir()), fs::directory_iterator()), 1);
  }
}

// The upload is stored under the prefixed name, and the server's "Ok" becomes the caption.
TEST_F(ServerTransferTest, AnUploadIsStoredUnderThePrefixedName) {
  writeFile(Form1->AdvDir + "porta.png", picture);
  Form1->UploadImage("porta.png");
  EXPECT_EQ(Form2->Stg->caption(), "Ok");
  EXPECT_EQ(readFile(serverFile("porta.png")), picture);
}

// "bia" does not own ABC. The refusal comes back as the server's text in the caption, not as a
// thrown error or a report, and the Led turns maroon just as after a success.
TEST_F(ServerTransferTest, RefusedUploadsShowTheServersText) {
  writeFile(Form1->AdvDir + "porta.png", picture);
  Form1->Login = "bia";
  Form1->Senha = "pw2";
  Form1->UploadImage("porta.png");
  const std::string refusal = Form2->Stg->caption();
  EXPECT_NE(refusal, "Ok");
  EXPECT_NE(refusal, "Fazendo upload, aguarde...");
  EXPECT_FALSE(refusal.empty());
  EXPECT_FALSE(fs::exists(serverFile("porta.png")));
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  EXPECT_TRUE(windows.reports.empty());
}

// A name containing a folder is refused by the server: it creates neither the folder nor the
// flattened file name.
TEST_F(ServerTransferTest, ANameWithAFolderIsRefusedByTheServer) {
  fs::create_directories(Form1->AdvDir + "sub");
  writeFile(Form1->AdvDir + "sub/porta.png", picture);
  Form1->UploadImage("sub/porta.png");
  EXPECT_NE(Form2->Stg->caption(), "Ok");
  EXPECT_FALSE(fs::exists(server.dataDir() + "/html/brenvo/ABC/ABC-sub"));
  EXPECT_FALSE(fs::exists(serverFile("porta.png")));
}

// ImportLibraryPicture does not throw on a missing picture. It leaves nothing locally or on the
// server, and the Led still ends maroon.
TEST_F(ServerTransferTest, ImportingAnUnknownLibraryPictureLeavesNoTrace) {
  Form1->ImportLibraryPicture("nada.jpg");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  EXPECT_FALSE(fs::exists(Form1->AdvDir + "nada.jpg"));
  EXPECT_FALSE(fs::exists(serverFile("nada.jpg")));
  EXPECT_TRUE(windows.reports.empty());
}

// Importing downloads the picture into the adventure folder and then uploads it, so it ends up in
// both places.
TEST_F(ServerTransferTest, ALibraryPictureIsCopiedIntoTheAdventure) {
  server.putLibraryPicture("bau.jpg", picture);
  Form1->ImportLibraryPicture("bau.jpg");
  EXPECT_EQ(readFile(Form1->AdvDir + "bau.jpg"), picture);
  EXPECT_EQ(readFile(serverFile("bau.jpg")), picture);
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
}

// With a wrong password the upload is refused, but the downloaded copy is kept locally.
TEST_F(ServerTransferTest, ALibraryPictureStaysLocalWhenTheUploadIsRefused) {
  server.putLibraryPicture("bau.jpg", picture);
  Form1->Senha = "wrong";
  Form1->ImportLibraryPicture("bau.jpg");
  EXPECT_EQ(readFile(Form1->AdvDir + "bau.jpg"), picture);
  EXPECT_FALSE(fs::exists(serverFile("bau.jpg")));
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  EXPECT_TRUE(windows.reports.empty());
}

// GET requests get picture bytes and the POST gets a 500; the call must not throw, unlike
// UploadImage on the same failure.
TEST(ImportTest, ALibraryPictureStaysLocalWhenThePostFails) {
  CaptureServer capture([](const httplib::Request& req, httplib::Response& res) {
    if (req.method == "POST")
      res.status = 500;
    else
      res.set_content("jpeg bytes", "image/jpeg");
  });
  ClientWindows windows(capture.root());
  openAdventure(windows);
  Form1->ImportLibraryPicture("bau.jpg");
  EXPECT_EQ(readFile(Form1->AdvDir + "bau.jpg"), "jpeg bytes");
  // The picture is requested from /vornnc/arqs/ and then posted to the same upload address
  // UploadImage uses.
  EXPECT_EQ(capture.requests().at(0).target, "/vornnc/arqs/bau.jpg");
  EXPECT_EQ(capture.requests().at(1).target,
            "/vornnc/fkolm/mobPtImg.php?Login=ana&Senha=pw&Pfx=ABC&Arq=bau.jpg");
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
}

// A present adventure file causes no request at all.
TEST(DownloadTest, AFilePresentIsNotAskedFor) {
  CaptureServer capture;
  ClientWindows windows(capture.root());
  openAdventure(windows);
  writeFile(Form1->AdvDir + "fundo.png", "local");
  EXPECT_FALSE(Form1->FetchAdventureFile("fundo.png"));
  EXPECT_TRUE(capture.requests().empty());
  EXPECT_EQ(readFile(Form1->AdvDir + "fundo.png"), "local");
}

// Names of downloaded files come from the server's data; one that would
// write outside its folder is never fetched, by any of the transfers.
TEST(DownloadTest, NamesThatLeaveTheirFolderAreNeverFetched) {
  CaptureServer capture([](const httplib::Request&, httplib::Response& res) {
    res.set_content("hostile bytes", "image/png");
  });
  ClientWindows windows(capture.root());
  openAdventure(windows);
  // XYZ exists so that the FetchAndLoadPicture cases below have a real folder; it must still be
  // empty at the end.
  fs::create_directories(windows.exeDir() + "XYZ");
  // The names include backslash, dot and empty forms, not only forward-slash paths.
  const char* kNames[] = {"../fora.png", "sub/fora.png", "..\\fora.png", "..", ".", ""};
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Form1->FetchAdventureFile(name));
    EXPECT_FALSE(Form1->FetchLibrarySound(name));
    EXPECT_FALSE(Form1->FetchProgramFile(name));
    // ImportLibraryPicture reports nothing through its return value, so only the Led and the disk
    // checks below can show that it refused.
    Form1->ImportLibraryPicture(name);
    EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  }
  // A picture of another folder that is missing raises, as a failed
  // download does.
  const char* kPictures[][2] = {{"../fora.png", "XYZ"},
                                {"sub/fora.png", "XYZ"},
                                {"..\\fora.png", "XYZ"},
                                {"fora.png", "../XYZ"}};
  // The last case has a clean name but a folder that climbs out, which must also be refused.
  for (const auto& [name, folder] : kPictures) {
    SCOPED_TRACE(std::string(folder) + " " + name);
    platform::Image image(Form1);
    // Bad names and folders raise std::invalid_argument before any request is made.
    EXPECT_THROW(Form1->FetchAndLoadPicture(name, folder, &image), std::invalid_argument);
  }
  // No name in either list reached the server.
  EXPECT_TRUE(capture.requests().empty());
  EXPECT_FALSE(fs::exists(windows.exeDir() + "fora.png"));
  EXPECT_FALSE(fs::exists(windows.exeDir() + "../fora.png"));
  EXPECT_FALSE(fs::exists(Form1->AdvDir + "sub"));
  EXPECT_TRUE(fs::is_empty(Form1->AdvDir));
  EXPECT_TRUE(fs::is_empty(windows.exeDir() + "XYZ"));
}

// Encodes the image into an in-memory buffer in the given format, so that tests can place real PNG
// or BMP bytes on the server or on disk.
std::string encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

// Format_RGB32 stores every pixel with an alpha byte of 0xFF.
QImage filled(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// The first call downloads the picture into the program folder under XYZ; the second finds that
// local copy and loads it.
TEST_F(ServerTransferTest, APictureOfAnotherFolderIsFetchedOnceAndShown) {
  server.putFile("XYZ", "icone.png", encoded(filled(2, 3, qRgb(200, 0, 0)), "PNG"));
  fs::create_directories(windows.exeDir() + "XYZ");
  platform::Image image(Form1);
  Form1->FetchAndLoadPicture("icone.png", "XYZ", &image);
  EXPECT_EQ(image.picture().size(), QSize(2, 3));
  // qRgb(200, 0, 0) is 0xFFC80000 in RGB32, because 200 is 0xC8; the mask drops the alpha byte.
  EXPECT_EQ(image.picture().pixel(1, 2) & 0xFFFFFF, 0xC80000u);
  EXPECT_TRUE(fs::exists(windows.exeDir() + "XYZ/icone.png"));
  // The server no longer has it; the local copy is what is shown.
  fs::remove(server.dataDir() + "/html/brenvo/XYZ/XYZ-icone.png");
  image.clearPicture();
  Form1->FetchAndLoadPicture("icone.png", "XYZ", &image);
  EXPECT_EQ(image.picture().size(), QSize(2, 3));
}

// A failed download throws, keeps the picture already shown, and leaves no file.
TEST_F(ServerTransferTest, AFailedPictureDownloadRaisesAndKeepsThePicture) {
  fs::create_directories(windows.exeDir() + "XYZ");
  platform::Image image(Form1);
  image.setPicture(filled(4, 4, qRgb(0, 0, 255)));
  EXPECT_ANY_THROW(Form1->FetchAndLoadPicture("nada.png", "XYZ", &image));
  EXPECT_EQ(image.picture().size(), QSize(4, 4));
  EXPECT_FALSE(fs::exists(windows.exeDir() + "XYZ/nada.png"));
}

// LoadPictureFile reads from the adventure folder and chooses its loader by the file extension.
TEST_F(ServerTransferTest, PicturesOfTheAdventureFolderLoadByTheirKind) {
  writeFile(Form1->AdvDir + "porta.bmp", encoded(filled(5, 2, qRgb(0, 128, 0)), "BMP"));
  platform::Image image(Form1);
  Form1->LoadPictureFile("porta.bmp", &image);
  EXPECT_EQ(image.picture().size(), QSize(5, 2));
  // qRgb(0, 128, 0) gives 0x008000 once the alpha byte is masked off.
  EXPECT_EQ(image.picture().pixel(0, 0) & 0xFFFFFF, 0x008000u);
  Form1->LoadPictureFile("porta.BMP", &image); // no kind: nothing changes
  // A missing JPEG is skipped silently, while a missing PNG, below, raises.
  Form1->LoadPictureFile("falta.jpg", &image); // unreadable: skipped
  EXPECT_EQ(image.picture().size(), QSize(5, 2));
  try {
    Form1->LoadPictureFile("falta.png", &image);
    ADD_FAILURE() << "a missing PNG must raise";
  } catch (const std::exception& error) {
    // The message carries the full path under AdvDir.
    EXPECT_EQ(std::string(error.what()), "Error Opening File " + Form1->AdvDir + "falta.png!");
  }
  EXPECT_EQ(image.picture().size(), QSize(5, 2));
  // An empty name clears the picture.
  Form1->LoadPictureFile("", &image);
  EXPECT_TRUE(image.picture().isNull());
}

} // namespace
