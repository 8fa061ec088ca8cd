// Reading a model reply into its description, script and files, and the
// script name a model becomes.
#include "client/core/model_reply.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// One reply with the lines expected in each part; the first line must be Ok, and the second line
// is skipped and goes into no part.
struct ModelCase {
  const char* what;
  const char* reply;
  Lines description, script, files;
};

// The description runs up to a line that is exactly "|-script", and the script runs up to a line
// that is exactly "|-arquiv" after it. A files marker before any script marker stays in the
// description, only the first copy of each marker splits, and later copies are kept as content. CR
// LF and LF both break lines; blank lines are kept, and a final break adds no empty last line.
const ModelCase kCases[] = {
    {"all three parts",
     "Ok\r\nnome\r\nd1\r\nd2\r\n|-script\r\ns1\r\ns2\r\ns3\r\n|-arquiv\r\na.png\r\nb.gif",
     {"d1", "d2"},
     {"s1", "s2", "s3"},
     {"a.png", "b.gif"}},
    {"no script marker: all description",
     "Ok\r\nnome\r\nd1\r\n|-arquiv\r\na.png",
     {"d1", "|-arquiv", "a.png"},
     {},
     {}},
    {"no files marker: all script",
     "Ok\r\nnome\r\nd\r\n|-script\r\ns1\r\ns2",
     {"d"},
     {"s1", "s2"},
     {}},
    {"files marker before the script marker",
     "Ok\r\nn\r\nd\r\n|-arquiv\r\nx\r\n|-script\r\ns",
     {"d", "|-arquiv", "x"},
     {"s"},
     {}},
    {"markers repeated: the first of each parts",
     "Ok\r\nn\r\nd\r\n|-script\r\n|-script\r\ns\r\n|-arquiv\r\n|-arquiv\r\nf",
     {"d"},
     {"|-script", "s"},
     {"|-arquiv", "f"}},
    {"markers must be whole lines",
     "Ok\r\nn\r\n |-script\r\n|-scripts\r\n|-script \r\nd",
     {" |-script", "|-scripts", "|-script ", "d"},
     {},
     {}},
    {"empty parts", "Ok\r\nn\r\n|-script\r\n|-arquiv", {}, {}, {}},
    {"blank lines are kept",
     "Ok\r\nn\r\n\r\n|-script\r\n\r\n  fim\r\n|-arquiv\r\n",
     {""},
     {"", "  fim"},
     {}},
    {"LF breaks", "Ok\nn\nd\n|-script\ns\n|-arquiv\nf\n", {"d"}, {"s"}, {"f"}},
    {"only the unused line", "Ok\r\nnome", {}, {}, {}},
    {"Ok alone", "Ok", {}, {}, {}},
};

TEST(ModelReply, PartsOfAnOkReply) {
  for (const ModelCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto parts = modelParts(c.reply);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->description, c.description);
    EXPECT_EQ(parts->script, c.script);
    EXPECT_EQ(parts->files, c.files);
  }
}

// Any reply whose first line is not exactly "Ok" gives no parts, the empty reply included, as do
// lower case and a blank before or after.
TEST(ModelReply, ErrorRepliesHaveNoParts) {
  for (const char* reply : {"", "Sem conexão!!!", "Tente novamente!", "Modelo não encontrado!",
                            "ok\r\nn\r\nd", " Ok\r\nn", "Ok \r\nn"})
    EXPECT_FALSE(modelParts(reply)) << reply;
}

// The name is cut after sixteen characters; shorter names, the empty one included, come back
// whole.
TEST(ModelReply, ScriptNameIsTheFirstSixteenCharacters) {
  EXPECT_EQ(modelScriptName("portaTrancadaComChave"), "portaTrancadaCom");
  EXPECT_EQ(modelScriptName("exatamente16cars"), "exatamente16cars");
  EXPECT_EQ(modelScriptName("curto"), "curto");
  EXPECT_EQ(modelScriptName(""), "");
  // Accented letters count as one character each.
  std::string accented;
  for (int i = 0; i < 20; ++i)
    accented += "ç";
  // Each "ç" is two bytes in UTF-8, so sixteen of them take 32 bytes.
  EXPECT_EQ(modelScriptName(accented), accented.substr(0, 32));
}

} // namespace
