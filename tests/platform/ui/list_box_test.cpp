/*
 * Covers ListBox sorting, indexing, selection, input handling and column layout, and FileListBox,
 * which fills itself from a folder through a file mask. The sorting rules are checked through a
 * table of cases, where each case adds items in order to a sorted list and compares the list that
 * results. The tests that need real item geometry or input show the form first and let the view
 * lay out before they click or measure. The FileList fixture writes its files into a temporary
 * folder before it sets the directory, so every mask test starts from the same seven names.
 */
#include "platform/core/string_list.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace platform;
using Items = std::vector<std::string>;

namespace {

struct SortCase {
  const char* name;
  Items added;
  Items expected;
};

// Google Test calls this to print a parameter, so failure output shows the case name instead of a
// byte dump.
void PrintTo(const SortCase& c, std::ostream* os) {
  *os << c.name;
}

class SortedList : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortedList, KeepsPortugueseOrderBlindToCase) {
  Form f;
  ListBox l(&f);
  l.setSorted(true);
  for (const auto& item : GetParam().added)
    l.add(item);
  EXPECT_EQ(l.itemList(), GetParam().expected);
}

// The expected lists fix the rules: case is ignored, and items with equal keys keep their
// insertion order ("Som", "som", "SOM"). Digits compare as characters, so "10" comes before "2". A
// blank and an underscore come before letters, and the empty string comes first. Accented letters
// sort beside their base letter, but after the plain form when the words are otherwise equal. "("
// comes before ".".
INSTANTIATE_TEST_SUITE_P(
    Cases, SortedList,
    ::testing::Values(
        SortCase{"plain", {"porta", "agua", "monstro"}, {"agua", "monstro", "porta"}},
        SortCase{"case", {"beta", "Alfa", "alfa2", "ALFA1"}, {"Alfa", "ALFA1", "alfa2", "beta"}},
        SortCase{"equalKeepOrder", {"Som", "som", "SOM"}, {"Som", "som", "SOM"}},
        SortCase{"digitsAndBlanks", {"b", "10", "2", "a b", "ab"}, {"10", "2", "a b", "ab", "b"}},
        SortCase{"underscoreBeforeLetters", {"ab", "a_b"}, {"a_b", "ab"}},
        SortCase{"empty", {"x", ""}, {"", "x"}},
        SortCase{"accentsAmongTheirLetters",
                 {"zebra", "Éden", "água", "ema", "abelha"},
                 {"abelha", "água", "Éden", "ema", "zebra"}},
        SortCase{"cedillaAndTilde",
                 {"mapa", "macaco", "maçã", "maca"},
                 {"maca", "maçã", "macaco", "mapa"}},
        SortCase{"plainBeforeAccented",
                 {"Água", "agua", "é", "e", "E"},
                 {"agua", "Água", "e", "E", "é"}},
        SortCase{"signsInCharacterOrder", {"sala.scp", "sala(1).scp"}, {"sala(1).scp", "sala.scp"}},
        SortCase{"accentedCapitals",
                 {"ovo", "Ônibus", "onda", "Órgão"},
                 {"onda", "Ônibus", "Órgão", "ovo"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListBox, UnsortedKeepsOrderAndSortingLaterSorts) {
  Form f;
  ListBox l(&f);
  for (const char* s : {"c", "B", "a"})
    l.add(s);
  EXPECT_EQ(l.itemList(), (Items{"c", "B", "a"}));
  l.setSorted(true);
  // Turning sorting on later reorders the items that are already in the list.
  EXPECT_EQ(l.itemList(), (Items{"a", "B", "c"}));
}

TEST(ListBox, IndexErrorsAndSelection) {
  Form f;
  ListBox l(&f);
  l.add("um");
  l.add("dois");
  EXPECT_EQ(l.itemText(1), "dois");
  EXPECT_THROW(l.itemText(2), ListIndexError);
  EXPECT_THROW(l.itemText(-1), ListIndexError);
  EXPECT_THROW(l.deleteItem(5), ListIndexError);
  EXPECT_EQ(l.itemIndex(), -1);
  l.setItemIndex(1);
  EXPECT_EQ(l.itemIndex(), 1);
  EXPECT_TRUE(l.selected(1));
  l.setItemIndex(-1);
  EXPECT_EQ(l.itemIndex(), -1);
  // An index out of range clears the selection instead of throwing, unlike itemText and
  // deleteItem.
  l.setItemIndex(7);
  EXPECT_EQ(l.itemIndex(), -1);
  l.deleteItem(0);
  EXPECT_EQ(l.itemList(), (Items{"dois"}));
  l.clearItems();
  EXPECT_EQ(l.itemCount(), 0);
}

TEST(ListBox, MultiSelectKeepsSeveralItems) {
  Form f;
  ListBox l(&f);
  l.setMultiSelect(true);
  for (const char* s : {"a.png", "b.png", "c.png"})
    l.add(s);
  l.setSelected(0, true);
  l.setSelected(2, true);
  EXPECT_TRUE(l.selected(0));
  EXPECT_FALSE(l.selected(1));
  EXPECT_TRUE(l.selected(2));
}

// Two items in a shown list that fills its window.
struct ShownTwoItems {
  Form f;
  ListBox l{&f};
  ShownTwoItems() {
    f.setBounds(0, 0, 200, 200);
    // The list fills the 200x200 window, so both item rectangles are on screen and can be clicked.
    l.setBounds(0, 0, 200, 200);
    l.add("first");
    l.add("second");
    f.setVisible(true);
  }
};

TEST(ListBox, ClicksReachTheHandlers) {
  ShownTwoItems shown;
  ListBox& l = shown.l;
  std::string log;
  l.onClick = [&] { log += "click " + std::to_string(l.itemIndex()) + ";"; };
  l.onDblClick = [&] { log += "dbl;"; };
  // The item rectangle is in viewport coordinates, which is why the events go to viewport() and
  // not to the list.
  const QPoint second = l.visualItemRect(l.item(1)).center();
  QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, second);
  QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, second);
  // Only the start of the log is compared, since the double click may add further clicks before
  // its "dbl;".
  EXPECT_EQ(log.substr(0, 8), "click 1;");
  EXPECT_NE(log.find("dbl;"), std::string::npos);
}

TEST(ListBox, KeysPickItemsAsClicksDo) {
  ShownTwoItems shown;
  ListBox& l = shown.l;
  l.setFocus();
  l.setItemIndex(0);
  std::vector<int> picked;
  l.onClick = [&] { picked.push_back(l.itemIndex()); };
  QTest::keyClick(&l, Qt::Key_Down);
  // On the last item a Down key moves nothing, so onClick must not fire a second time.
  QTest::keyClick(&l, Qt::Key_Down); // at the end already: nothing picked
  EXPECT_EQ(picked, std::vector<int>{1});
}

// Whichever item the user picked and deleted, first, middle or last, no
// item is selected afterwards, also once the view has caught up.
TEST(ListBox, ADeletionLeavesNoItemSelected) {
  for (const char* picked : {"a", "b", "c"}) {
    SCOPED_TRACE(picked);
    Form f;
    f.setBounds(0, 0, 200, 200);
    ListBox l(&f);
    l.setBounds(0, 0, 200, 200);
    l.setSorted(true);
    for (const char* s : {"a", "b", "c"})
      l.add(s);
    f.setVisible(true);
    // The row comes from the letter: "b" gives 'b' - 'a' = 1.
    const int row = int(std::string(picked)[0] - 'a');
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(l.item(row)).center());
    ASSERT_EQ(l.itemIndex(), row);
    l.deleteItem(l.itemIndex());
    // The view applies its selection changes through pending events, so these run before the
    // selection is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(l.itemIndex(), -1);
    EXPECT_TRUE(l.selectedItems().isEmpty());
    EXPECT_EQ(l.itemCount(), 2);
  }
}

// The windows set the columns before the list has its size; each column
// then takes a third of the width, also after the list is resized, so a
// name such as "chave velha" shows whole.
TEST(ListBox, ColumnsFollowTheListsSize) {
  Form f;
  f.setBounds(0, 0, 420, 400);
  ListBox l(&f);
  l.setColumns(3);
  for (const char* s : {"chave velha", "lanterna", "corda", "mapa", "faca", "livro"})
    l.add(s);
  f.setVisible(true);
  const int nameWidth = l.fontMetrics().horizontalAdvance("chave velha");
  for (const QSize size : {QSize(390, 200), QSize(190, 300), QSize(390, 300)}) {
    l.setBounds(10, 30, size.width(), size.height());
    QCoreApplication::processEvents();
    // The column is expected to be exactly a third of the viewport width, whatever size the list
    // was given.
    const int column = l.viewport()->width() / 3;
    EXPECT_EQ(l.gridSize().width(), column) << size.width();
    EXPECT_EQ(l.visualItemRect(l.item(0)).width(), column) << size.width();
    // Only the wider sizes are expected to leave room for the whole name.
    if (size.width() > 300) {
      EXPECT_GE(column, nameWidth);
    }
  }
  // More items than one column holds: they go on in the next columns, each
  // one column's width to the right of the one before, once laid out.
  for (int i = 0; i < 40; ++i)
    l.add("objeto " + std::to_string(i));
  const int column = l.viewport()->width() / 3;
  // Collects each distinct left edge in item order, so each new column adds one entry.
  const auto columnLefts = [&] {
    std::vector<int> lefts;
    for (int i = 0; i < l.count(); ++i) {
      const int x = l.visualItemRect(l.item(i)).left();
      if (lefts.empty() || lefts.back() != x)
        lefts.push_back(x);
    }
    return lefts;
  };
  // The layout of the forty new items is delayed, so this waits until three columns exist.
  EXPECT_TRUE(test_support::waitFor([&] { return columnLefts().size() >= 3; }, 2000));
  const std::vector<int> lefts = columnLefts();
  ASSERT_GE(lefts.size(), 3u);
  EXPECT_EQ(lefts[1] - lefts[0], column);
  EXPECT_EQ(lefts[2] - lefts[1], column);
}

class FileList : public ::testing::Test {
protected:
  // The files mix the letter case of the extension, add a file with no dot and add other media
  // types, so the masks have something to exclude.
  FileList() : list(&form) {
    for (const char* name :
         {"2.scp", "10.scp", "Velho.SCP", "mapa.txt", "voo.mp3", "fundo.ogg", "semponto"})
      test_support::writeFile(dir.file(name), "x");
    list.setDirectory(dir.path());
  }
  test_support::TempDir dir;
  Form form;
  FileListBox list;
};

TEST_F(FileList, MaskPicksTheNames) {
  list.setFileMask("*.scp");
  // Matching ignores case, so "Velho.SCP" is listed, and the items are sorted, so "10" comes
  // before "2".
  EXPECT_EQ(list.itemList(), (Items{"10.scp", "2.scp", "Velho.SCP"}));
  // Masks are separated by ';', and "*ogg" with no dot still matches "fundo.ogg".
  list.setFileMask("*.mp3;*ogg");
  EXPECT_EQ(list.itemList(), (Items{"fundo.ogg", "voo.mp3"}));
  list.setFileMask("*.*");
  // "*.*" matches every file, including "semponto", which has no dot.
  EXPECT_EQ(list.itemCount(), 7);
}

TEST_F(FileList, UpdateReadsTheFolderAgain) {
  list.setFileMask("*.scp");
  test_support::writeFile(dir.file("1.scp"), "x");
  // The new file is not listed until reread() reads the folder again.
  EXPECT_EQ(list.itemCount(), 3);
  list.reread();
  EXPECT_EQ(list.itemText(0), "1.scp");
}

TEST_F(FileList, FileNameIsTheSelectedPath) {
  list.setFileMask("*.mp3");
  EXPECT_EQ(list.fileName(), "");
  list.setItemIndex(0);
  EXPECT_EQ(list.fileName(), dir.path() + "/voo.mp3");
  // A trailing slash on the directory must not double the separator in the path.
  list.setDirectory(dir.path() + "/");
  list.setItemIndex(0);
  EXPECT_EQ(list.fileName(), dir.path() + "/voo.mp3");
}

TEST(FileListBox, MissingFolderListsNothing) {
  Form f;
  FileListBox l(&f);
  // A folder that does not exist gives an empty list and an empty file name, not an error.
  l.setDirectory("/nonexistent/vorn");
  EXPECT_EQ(l.itemCount(), 0);
  EXPECT_EQ(l.fileName(), "");
}

} // namespace
