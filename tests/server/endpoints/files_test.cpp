// Picture uploads into an adventure's folder and plain file downloads.
#include "tests/server/server_client.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace server_test;

namespace {

// The fixture has three accounts. dona owns the adventure abc, editora is made its editor, and
// outra has no tie to it, so uploads can be tried at each level of right.
class FilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    server.addAccount("dona", "d1");
    server.addAccount("editora", "e1");
    server.addAccount("outra", "o1");
    server.addAdventure("abc", "Minha_aventura", "dona");
    server.addEditor("abc", "editora");
  }

  // Posts the bytes as a multipart part named "Img" to mobPtImg.php. The login, password, prefix
  // and file name (Arq) go in the query, and the server's text reply comes back.
  Reply upload(const std::string& login, const std::string& password, const std::string& pfx,
               const std::string& name, const std::string& bytes) {
    return postFile(
        server,
        scriptPath("mobPtImg.php",
                   {{"Login", login}, {"Senha", password}, {"Pfx", pfx}, {"Arq", name}}),
        "Img", bytes);
  }
  // Reads what the store's layout places under abc for that name. This checks the disk directly,
  // not a download.
  std::string stored(const std::string& name) {
    return test_support::readFile(server.store().layout().adventureFile("abc", name));
  }

  test_support::VornsrvProcess server;
};

// Each char is i*7 wrapped modulo 256. For example, i=38 gives 266-256=10 and i=75 gives
// 525-512=13, while i=0 gives 0.
std::string binaryBytes() {
  std::string bytes;
  for (int i = 0; i < 3000; ++i)
    bytes += static_cast<char>(i * 7);
  return bytes; // NUL, CR, LF and bytes above 127 among them
}

// Uploads by owner and editor are compared byte for byte with what lands on disk. The same name is
// then uploaded again, and one file is downloaded back through its prefixed path.
TEST_F(FilesTest, OwnerAndEditorStoreExactBytesUnderThePrefixedName) {
  const std::string bytes = binaryBytes();
  EXPECT_EQ(upload("dona", "d1", "abc", "mapa.png", bytes).body, "Ok");
  EXPECT_EQ(stored("mapa.png"), bytes);
  EXPECT_EQ(upload("editora", "e1", "abc", "som.mp3", "ID3").body, "Ok");
  EXPECT_EQ(stored("som.mp3"), "ID3");
  // A second upload replaces the file.
  EXPECT_EQ(upload("dona", "d1", "abc", "mapa.png", "novo").body, "Ok");
  EXPECT_EQ(stored("mapa.png"), "novo");
  // And it is served back as a plain file.
  const Reply back = get(server, "/html/brenvo/abc/abc-som.mp3");
  EXPECT_EQ(back.status, 200);
  EXPECT_EQ(back.body, "ID3");
}

// One refused upload: who asks, under which prefix and file name, and the error text expected as
// the whole body.
struct RefusedUpload {
  const char* label;
  const char* login;
  const char* password;
  const char* pfx;
  const char* name;
  const char* reply;
};

// Refusals cover rights, a bad password, an unknown or path-like prefix, and names that could
// leave the folder or are empty. Afterwards the data folder is walked to show none of them wrote a
// file.
TEST_F(FilesTest, RefusedUploadsWriteNothing) {
  const RefusedUpload cases[] = {
      {"not an editor", "outra", "o1", "abc", "x.png", "Você não pode editar esta aventura!"},
      {"wrong password", "dona", "xx", "abc", "x.png", "Login ou senha inválidos!"},
      {"unknown adventure", "dona", "d1", "zzz", "x.png", "Aventura não encontrada!"},
      {"prefix with a folder", "dona", "d1", "../abc", "x.png", "Aventura não encontrada!"},
      {"folder in the name", "dona", "d1", "abc", "sub/x.png", "Nome de arquivo inválido!"},
      {"parent folder", "dona", "d1", "abc", "../../x.png", "Nome de arquivo inválido!"},
      {"dot dot alone", "dona", "d1", "abc", "..", "Nome de arquivo inválido!"},
      {"backslash", "dona", "d1", "abc", "..\\x.png", "Nome de arquivo inválido!"},
      {"empty name", "dona", "d1", "abc", "", "Nome de arquivo inválido!"},
  };
  // Each refused case sends the same five bytes. Only the reply text tells the cases apart here,
  // and the walk below checks the disk.
  for (const auto& c : cases) {
    const Reply reply = upload(c.login, c.password, c.pfx, c.name, "bytes");
    EXPECT_EQ(reply.body, c.reply) << c.label;
  }
  // A NUL can only come as an escape.
  const Reply nul = postFile(
      server, "/vornnc/fkolm/mobPtImg.php?Login=dona&Senha=d1&Pfx=abc&Arq=x%00y", "Img", "bytes");
  // The %00 in Arq decodes to a NUL byte inside the name, which is refused like the other bad
  // names.
  EXPECT_EQ(nul.body, "Nome de arquivo inválido!");
  // Nothing landed anywhere in the data folder but the database.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(server.dataDir())) {
    // rfind with position 0 tests for a prefix. So vornsrv.db and any file whose name starts with
    // it pass, and every other regular file fails.
    if (entry.is_regular_file()) {
      EXPECT_EQ(entry.path().filename().string().rfind("vornsrv.db", 0), 0u) << entry.path();
    }
  }
}

// The file is sent under the part name "Outro" instead of "Img". The reply is still a 200, but
// with an error text, and no x.png is created.
TEST_F(FilesTest, UploadWithoutTheImgPartIsAnErrorText) {
  const Reply reply =
      postFile(server,
               scriptPath("mobPtImg.php",
                          {{"Login", "dona"}, {"Senha", "d1"}, {"Pfx", "abc"}, {"Arq", "x.png"}}),
               "Outro", "bytes");
  EXPECT_EQ(reply.status, 200);
  EXPECT_NE(reply.body, "Ok");
  EXPECT_FALSE(std::filesystem::exists(server.store().layout().adventureFile("abc", "x.png")));
}

// Each of the four trees is fed one file and then read back through its own URL prefix.
TEST_F(FilesTest, FoldersServeTheirFiles) {
  server.putFile("abc", "fundo.jpg", "JPEG");
  server.putLibrarySound("agua.ogg", "OGG");
  server.putLibraryPicture("porta.gif", "GIF");
  server.putProgramFile("vornupd", "ELF");
  const std::pair<const char*, const char*> cases[] = {
      {"/html/brenvo/abc/abc-fundo.jpg", "JPEG"},
      {"/html/brenvo/pags/sons/agua.ogg", "OGG"},
      {"/vornnc/arqs/porta.gif", "GIF"},
      {"/vornnc/vornupd", "ELF"},
  };
  for (const auto& [path, body] : cases) {
    const Reply reply = get(server, path);
    EXPECT_EQ(reply.status, 200) << path;
    EXPECT_EQ(reply.body, body) << path;
  }
  // The type is expected from the .jpg ending of the served name.
  EXPECT_EQ(get(server, "/html/brenvo/abc/abc-fundo.jpg").contentType, "image/jpeg");
  EXPECT_EQ(get(server, "/html/brenvo/abc/abc-nada.jpg").status, 404);
  EXPECT_EQ(get(server, "/html/brenvo/abc").status, 404); // a folder is no file
}

// A symbolic link that points inside the adventure's own folder is followed and served. A named
// pipe in the same folder gets a 404.
TEST_F(FilesTest, ALinkInsideItsTreeIsServedAndAPipeIsNot) {
  server.putFile("abc", "fundo.jpg", "JPEG");
  const std::string folder = server.store().layout().adventureDir("abc");
  std::filesystem::create_symlink(folder + "/abc-fundo.jpg", folder + "/abc-atalho.jpg");
  // mkfifo returns 0 on success. The test stops here if the pipe could not be made.
  ASSERT_EQ(::mkfifo((folder + "/abc-cano.ogg").c_str(), 0600), 0);
  const Reply linked = get(server, "/html/brenvo/abc/abc-atalho.jpg");
  EXPECT_EQ(linked.status, 200);
  EXPECT_EQ(linked.body, "JPEG");
  // Opening a pipe for reading would wait for a writer that never comes.
  EXPECT_EQ(get(server, "/html/brenvo/abc/abc-cano.ogg").status, 404);
}

// Every target here reaches outside the served trees. This includes percent-encoded dot-dot
// (%2e%2e, %2E%2E), an encoded slash (%2f), encoded backslashes (%5c), and a link from inside the
// adventure folder to a file outside it.
TEST_F(FilesTest, PathsOutOfTheTreesAreNotServed) {
  test_support::writeFile(server.dataDir() + "/segredo.txt", "secret");
  std::filesystem::create_symlink(server.dataDir() + "/segredo.txt",
                                  server.store().layout().adventureDir("abc") + "/abc-link.txt");
  const char* targets[] = {
      "/vornsrv.db",
      "/segredo.txt",
      "/html/../vornsrv.db",
      "/html/brenvo/../../vornsrv.db",
      "/html/%2e%2e/vornsrv.db",
      "/html/%2E%2E/segredo.txt",
      "/vornnc/..%2fvornsrv.db",
      "/html/brenvo/abc/..%5c..%5c..%5csegredo.txt",
      "/html/brenvo/abc/abc-link.txt",
      "/html/./brenvo/abc/abc-link.txt",
      "/html//brenvo",
      "/etc/passwd",
  };
  for (const char* target : targets) {
    const int status = rawStatus(server, target);
    // Either a 404 or a 400 counts as refusal; no other status is accepted.
    EXPECT_TRUE(status == 404 || status == 400) << target << " gave " << status;
  }
}

} // namespace
