// The store that the endpoints and the test fixtures share.
#include "server/store/store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

class StoreTest : public ::testing::Test {
protected:
  // Three accounts are made. "abc" is owned by owner and edited by editor, while other has no
  // right to it.
  void SetUp() override {
    owner = store.addAccount("dona", "d1");
    editor = store.addAccount("editora", "e1");
    other = store.addAccount("outra", "o1");
    vornsrv::Adventure adventure;
    adventure.pfx = "abc";
    adventure.name = "Minha_aventura";
    adventure.ownerId = owner.id;
    store.addAdventure(adventure);
    store.addEditor("abc", editor.id);
  }

  test_support::TempDir dir{"vornsrv-store"};
  vornsrv::Store store{dir.path()};
  vornsrv::Account owner, editor, other;
};

TEST_F(StoreTest, ScriptTextsKeepEveryByte) {
  // The text holds CR, CRLF, trailing blanks, a NUL and high bytes. The '\0' is appended
  // separately so the literal does not end the string there.
  const std::string text = std::string("linha 1\r\nlinha 2\n\n  fim \t\r") + '\0' + "\xE7\xE3o\xff";
  store.putScript("abc", "inicio", text);
  EXPECT_EQ(store.script("abc", "inicio"), text);
  store.putScript("abc", "vazio", "");
  EXPECT_EQ(store.script("abc", "vazio"), "");
  // A script never stored tests false, while the stored empty script compares equal to "".
  EXPECT_FALSE(store.script("abc", "nada"));
  // A second Store on the folder (a server beside a test) sees the same.
  vornsrv::Store again(dir.path());
  EXPECT_EQ(again.script("abc", "inicio"), text);
}

TEST_F(StoreTest, OwnerAndEditorsMayEditOthersMayNot) {
  EXPECT_TRUE(store.mayEdit(owner.id, "abc"));
  EXPECT_TRUE(store.mayEdit(editor.id, "abc"));
  EXPECT_FALSE(store.mayEdit(other.id, "abc"));
  // A prefix with no adventure gives false, even for an account that owns others.
  EXPECT_FALSE(store.mayEdit(owner.id, "zzz"));
  store.removeEditor("abc", editor.id);
  EXPECT_FALSE(store.mayEdit(editor.id, "abc"));
}

TEST_F(StoreTest, AnAdventureReadWithTheRightToChangeIt) {
  const struct {
    const char* label;
    int64_t accountId;
    bool mayEdit;
  } cases[] = {{"owner", owner.id, true}, {"editor", editor.id, true}, {"other", other.id, false}};
  for (const auto& c : cases) {
    // Any account gets the adventure back. Only mayEdit differs, and an unknown prefix gives
    // nothing.
    const auto found = store.adventureWithAccess("abc", c.accountId);
    ASSERT_TRUE(found) << c.label;
    EXPECT_EQ(found->adventure.name, "Minha_aventura") << c.label;
    EXPECT_EQ(found->mayEdit, c.mayEdit) << c.label;
  }
  EXPECT_FALSE(store.adventureWithAccess("zzz", owner.id));
}

// Reads in a snapshot see the state at its start, whoever writes
// meanwhile; once it ends, its connection reads the present again.
TEST_F(StoreTest, ASnapshotSeesOneStateUntilItEnds) {
  store.putScript("abc", "antes", "a");
  {
    vornsrv::Store::Snapshot reading(store);
    EXPECT_EQ(store.scriptNames("abc", &reading), std::vector<std::string>{"antes"});
    // Neither a write through the same store nor one from a second Store on the folder is seen
    // while the snapshot lives.
    store.putScript("abc", "depois", "d");
    vornsrv::Store beside(dir.path());
    beside.putScript("abc", "ao_lado", "l");
    EXPECT_EQ(store.scriptNames("abc", &reading), std::vector<std::string>{"antes"});
    EXPECT_FALSE(store.script("abc", "depois", &reading));
  }
  // Once the snapshot ends, the store's plain reads see both later names, listed in name order.
  const std::vector<std::string> now{"antes", "ao_lado", "depois"};
  EXPECT_EQ(store.scriptNames("abc"), now);
  vornsrv::Store::Snapshot next(store);
  EXPECT_EQ(store.scriptNames("abc", &next), now);
}

TEST_F(StoreTest, ListsByKind) {
  vornsrv::Adventure mobile;
  mobile.pfx = "mob1";
  mobile.name = "Celular";
  mobile.ownerId = other.id;
  mobile.mobile = true;
  // mob1 is owned by other and edited by editor, so only editor has a link to both adventures.
  store.addAdventure(mobile);
  store.addEditor("mob1", editor.id);
  auto names = [](const std::vector<vornsrv::Adventure>& list) {
    std::vector<std::string> out;
    for (const auto& a : list)
      out.push_back(a.pfx);
    return out;
  };
  using K = vornsrv::AdventureKind;
  EXPECT_EQ(names(store.adventures(K::Own, owner.id)), std::vector<std::string>{"abc"});
  EXPECT_EQ(names(store.adventures(K::Own, editor.id)), std::vector<std::string>{});
  EXPECT_EQ(names(store.adventures(K::Editable, editor.id)),
            (std::vector<std::string>{"mob1", "abc"})); // by name: Celular, Minha_aventura
  // Mobile lists mob1 for owner, who neither owns nor edits it.
  EXPECT_EQ(names(store.adventures(K::Mobile, owner.id)), std::vector<std::string>{"mob1"});
}

TEST_F(StoreTest, DuplicatesAndBadPrefixesAreRefused) {
  // A login already taken is refused.
  EXPECT_THROW(store.addAccount("dona", "x"), vornsrv::StoreError);
  vornsrv::Adventure adventure;
  adventure.ownerId = owner.id;
  adventure.name = "Outra";
  // "abc" is refused as a prefix already taken. The others are refused for being too short, too
  // long, or for holding '/', '.' or '-'.
  for (const char* pfx : {"abc", "ab", "abcdefg", "a/bc", "..a", "ab-c"}) {
    adventure.pfx = pfx;
    EXPECT_THROW(store.addAdventure(adventure), vornsrv::StoreError) << pfx;
  }
  adventure.pfx = "xyz";
  adventure.name = "Minha_aventura";
  // A free prefix with an adventure name already used is refused as well.
  EXPECT_THROW(store.addAdventure(adventure), vornsrv::StoreError);
}

TEST_F(StoreTest, DataLinesAreThePrefixAndTwentyParametersInOrder) {
  vornsrv::AdventureParams params;
  params.janWd = "800";
  params.bgColor = "FF8000";
  params.startScript = "comeco";
  params.typeLetter = "P";
  store.setAdventureParams("abc", params);
  const auto lines = store.adventure("abc")->dataLines();
  // Twenty lines come back, the prefix first. janWd is at 1, bgColor at 11, startScript at 15 and
  // typeLetter at 19.
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], "abc");
  EXPECT_EQ(lines[1], "800");
  EXPECT_EQ(lines[11], "FF8000");
  EXPECT_EQ(lines[15], "comeco");
  EXPECT_EQ(lines[19], "P");
}

TEST_F(StoreTest, PasswordsAreHashedAndChecked) {
  // Password checking is case-sensitive, and an unknown login gives false.
  EXPECT_TRUE(store.checkLogin("dona", "d1"));
  EXPECT_FALSE(store.checkLogin("dona", "D1"));
  EXPECT_FALSE(store.checkLogin("ninguem", "d1"));
  vornsrv::Db db(store.layout().database());
  vornsrv::Stmt stmt(db, "SELECT pwhash FROM accounts WHERE login = 'dona'");
  ASSERT_TRUE(stmt.step());
  // rfind at position 0 tests that the stored hash starts with "$argon2id$".
  EXPECT_EQ(stmt.text(0).rfind("$argon2id$", 0), 0u) << stmt.text(0);
}

} // namespace

namespace {

// Inserts through plain SQL, bypassing Store. A constraint refusal gives false, and any other
// DbError goes on to the caller.
bool insertObjectRow(vornsrv::Db& db, const std::string& pfx, const std::string& name) {
  vornsrv::Stmt insert(db, "INSERT INTO objects(pfx, name) VALUES(?1, ?2)");
  try {
    insert.bind(1, pfx).bind(2, name).run();
  } catch (const vornsrv::DbError& error) {
    if (error.isConstraint())
      return false;
    throw;
  }
  return true;
}

// The table itself refuses a name that shows like another of the same
// adventure, whatever writes the row.
TEST_F(StoreTest, TheObjectsTableRefusesANameThatShowsAlike) {
  vornsrv::Adventure second;
  second.pfx = "xyz";
  second.name = "Outra";
  second.ownerId = other.id;
  store.addAdventure(second);
  vornsrv::Db db(store.layout().database());
  const struct {
    const char* pfx;
    const char* name;
    bool accepted;
  } rows[] = {
      {"abc", "ob N", true}, {"abc", "ob_N", false}, {"abc", "ob N", false},  {"abc", "Ob N", true},
      {"xyz", "ob_N", true}, {"abc", "ob__N", true}, {"abc", "ob  N", false},
  };
  // Each row is judged against the rows already in its adventure. "ob_N" and "ob  N" clash with
  // "ob N", and the repeat of "ob N" is refused. "Ob N", "ob__N" and "ob_N" under xyz get in.
  for (const auto& row : rows)
    EXPECT_EQ(insertObjectRow(db, row.pfx, row.name), row.accepted) << row.pfx << " " << row.name;
  // addObject gives false for "Ob_N", since "Ob N" is already in.
  EXPECT_FALSE(store.addObject("abc", "Ob_N"));
  EXPECT_TRUE(store.addObject("abc", "ob N 2"));
}

// A folder from before names that show alike were one name: its objects
// table has no mark column and holds such pairs. The store opens it, every
// object stays readable, the oldest of each pair keeps the name, and no new
// alike name gets in.
TEST_F(StoreTest, AnOldFolderWithAlikeNamesOpensAndKeepsEveryObject) {
  {
    // Dropping the two indexes and the two columns makes the table look like an old folder's, so
    // the three alike names below all get in.
    vornsrv::Db db(store.layout().database());
    db.exec("DROP INDEX objects_shown_name");
    db.exec("DROP INDEX objects_shown_skeleton");
    db.exec("ALTER TABLE objects DROP COLUMN shown_skeleton");
    db.exec("ALTER TABLE objects DROP COLUMN legacy_alike");
    for (const char* name : {"a b_c", "a_b c", "a_b_c", "lanterna"})
      ASSERT_TRUE(insertObjectRow(db, "abc", name)) << name;
  }
  std::vector<std::string> expected = {"a b_c", "a_b c", "a_b_c", "lanterna"};
  // Opening twice shows that the first opening's change holds. On each opening a further
  // look-alike and a repeated name are refused, while a new name is added.
  for (int opening = 0; opening < 2; ++opening) {
    vornsrv::Store reopened(dir.path());
    EXPECT_EQ(reopened.objectNames("abc"), expected);
    EXPECT_TRUE(reopened.object("abc", "a_b c"));
    EXPECT_FALSE(reopened.addObject("abc", "a b c"));
    EXPECT_FALSE(reopened.addObject("abc", "lanterna"));
    expected.push_back("nova " + std::to_string(opening));
    EXPECT_TRUE(reopened.addObject("abc", expected.back()));
  }
  vornsrv::Db db(store.layout().database());
  // Only the two later-inserted of the alike names are marked. "a b_c", inserted first, keeps its
  // name unmarked.
  vornsrv::Stmt marked(db, "SELECT name FROM objects WHERE legacy_alike <> 0 ORDER BY name");
  std::vector<std::string> names;
  while (marked.step())
    names.push_back(marked.text(0));
  EXPECT_EQ(names, (std::vector<std::string>{"a_b c", "a_b_c"}));
}

// Skeletons stored under older look-alike rules are made anew on opening:
// a login and an object stored then keep out the names they now look like,
// and of two stored names that now look alike the earlier keeps its place.
TEST_F(StoreTest, SkeletonsOfOlderRulesAreMadeAnewOnOpening) {
  const std::string fullWidthO = "\xEF\xBD\x8F";
  ASSERT_TRUE(store.addObject("abc", "ob 1"));
  {
    vornsrv::Db db(store.layout().database());
    // The skeletons are overwritten with placeholders and the rules setting is deleted, so the
    // store must rebuild them on opening. The inserted row looks like "ob 1" but carries a stale
    // skeleton.
    db.exec("UPDATE accounts SET login_skeleton = 'old ' || id");
    db.exec("UPDATE objects SET shown_skeleton = 'old ' || rowid");
    db.exec("DELETE FROM settings WHERE key = 'skeleton_rules'");
    vornsrv::Stmt alike(db, "INSERT INTO objects(pfx, name, shown_skeleton) VALUES(?1, ?2, ?3)");
    alike.bind(1, "abc").bind(2, fullWidthO + "b 1").bind(3, "old alike").run();
  }
  for (int opening = 0; opening < 2; ++opening) {
    vornsrv::Store reopened(dir.path());
    std::string refusal;
    try {
      // A login that looks like "dona" is refused, with the message for a login that already
      // exists.
      reopened.addAccount("d" + fullWidthO + "na", "x");
    } catch (const vornsrv::StoreError& error) {
      refusal = error.what();
    }
    EXPECT_EQ(refusal, "Este login já existe!");
    EXPECT_FALSE(reopened.addObject("abc", "o\xEF\xBD\x82 1")); // a full-width b
    // The inserted look-alike stays readable after the rebuild.
    EXPECT_TRUE(reopened.object("abc", fullWidthO + "b 1"));
  }
  // Only that later row is marked, while "ob 1", stored first, keeps its place.
  vornsrv::Db db(store.layout().database());
  vornsrv::Stmt marked(db, "SELECT name FROM objects WHERE legacy_alike <> 0");
  ASSERT_TRUE(marked.step());
  EXPECT_EQ(marked.text(0), fullWidthO + "b 1");
  EXPECT_FALSE(marked.step());
}

} // namespace
