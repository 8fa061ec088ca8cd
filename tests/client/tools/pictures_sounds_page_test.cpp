// Pages 4, 7 and 8 against the real server: the preview's sizes, uploads
// with their gauge, deletions, the library of sounds and TocaWave.
#include "client/core/server_roots.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/tools/Unit2.h"
#include "platform/ui/application.h"
#include "tests/client/client_fixture.h"
#include "tests/client/editor/recording_proxy.h"
#include "tests/support/reply_texts.h"
#include "tests/support/vornsrv_process.h"
#include "tests/support/wait.h"
#include "tests/support/wave.h"
#include "tests/support/widgets.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using test_support::indexOfItem;

using test_support::ClientWindows;
using test_support::readFile;
using test_support::VornsrvProcess;
using test_support::writeFile;
using Items = std::vector<std::string>;
namespace fs = std::filesystem;

using test_support::kNotEditor;

// A twentieth of a second of 8 kHz mono sound; the player tells a file by
// its bytes, so it plays under an ".mp3" name.
std::string smallWave(std::uint16_t level = 3000) {
  return test_support::squareWave(400, level);
}

void writePicture(const std::string& path, int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG")) << path;
}

void selectOnly(platform::FileListBox& files, const Items& names) {
  files.reread();
  files.clearSelection();
  for (const std::string& name : names) {
    const int at = indexOfItem(files, name);
    ASSERT_GE(at, 0) << name;
    files.setSelected(at, true);
  }
}

// Ana owns "abc"; Rui edits nothing. The adventure is open as the
// adventures page leaves it, its folder holding the local files.
class MediaPagesTest : public ::testing::Test {
protected:
  MediaPagesTest() : windows(server.root(), server.root()) {
    idx = server.addAccount("ana", "segredo");
    server.addAccount("rui", "outra");
    server.addAdventure("abc", "Casa_Velha", "ana");
    Form4->Cbx->setChecked(false);
    Form2->File1->setMultiSelect(true);
    Form2->File2->setMultiSelect(true);
    // The machine the tests run on may have no sound output.
    soundOutput(true);
    openAs("ana", "segredo");
  }

  void soundOutput(bool present) {
    Form2->Deck->hasSoundOutput = [present] { return present; };
  }

  void openAs(const std::string& login, const std::string& password) {
    windows.openAdventure(login, password, idx, "abc");
    Form2->File1->setDirectory(Form1->AdvDir);
    Form2->File2->setDirectory(Form1->AdvDir);
  }
  std::string local(const std::string& name) const { return Form1->AdvDir + name; }
  bool onServer(const std::string& name) {
    return fs::exists(server.store().layout().adventureFile("abc", name));
  }

  VornsrvProcess server;
  ClientWindows windows;
  std::string idx;
};

// --- Page 4: the preview

// Only the width is limited; the height follows by integer division.
TEST_F(MediaPagesTest, ThePreviewIsAtMostTheListsWidth) {
  const struct {
    const char* file;
    int width, height;
    int shownWidth, shownHeight;
    bool stretched;
  } cases[] = {
      {"exata.png", 221, 50, 221, 50, false},  {"larga.png", 222, 100, 221, 99, true},
      {"alta.png", 100, 300, 100, 300, false}, {"dobro.png", 442, 11, 221, 5, true},
      {"exata.png", 221, 50, 221, 50, false},
  };
  for (const auto& c : cases)
    writePicture(local(c.file), c.width, c.height);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    selectOnly(*Form2->File1, {c.file});
    Form2->File1->setCurrentRow(indexOfItem(*Form2->File1, c.file), QItemSelectionModel::Current);
    Form2->File1Click();
    EXPECT_EQ(Form2->Img1->width(), c.shownWidth);
    EXPECT_EQ(Form2->Img1->height(), c.shownHeight);
    EXPECT_EQ(Form2->Img1->stretch, c.stretched);
    EXPECT_EQ(Form2->Img1->autoSize, !c.stretched);
  }
  EXPECT_TRUE(windows.reports.empty());
}

// An item marked "[x] " previews the file the rest of it names; an item
// that is not selected previews nothing.
TEST_F(MediaPagesTest, AMarkedItemPreviewsTheFileItNames) {
  writePicture(local("foto.png"), 40, 30);
  writePicture(local("[x] foto.png"), 90, 80);
  selectOnly(*Form2->File1, {"[x] foto.png"});
  Form2->File1->setCurrentRow(indexOfItem(*Form2->File1, "[x] foto.png"),
                              QItemSelectionModel::Current);
  Form2->File1Click();
  EXPECT_EQ(Form2->Img1->picture().size(), QSize(40, 30));
  Form2->File1->clearSelection();
  Form2->File1Click();
  EXPECT_TRUE(Form2->Img1->picture().isNull());
}

// --- Pages 4 and 8: uploads

struct GaugeStep {
  int position, maximum;
  int sent; // files on the server when the gauge moved
  bool operator==(const GaugeStep&) const = default;
};

int filesOnServer(VornsrvProcess& server) {
  return static_cast<int>(server.store().adventureFiles("abc").size());
}

// With one file the gauge is full before the upload starts; with three it
// counts 1/3, 2/3, 3/3 and stays there. A file left unselected stays home.
TEST_F(MediaPagesTest, UploadsTheSelectedPicturesWithTheGauge) {
  const struct {
    Items selected;
    std::vector<GaugeStep> steps;
  } cases[] = {
      {{"um.png"}, {{1, 1, 0}}},
      {{"a.png", "b.jpg", "c.gif"}, {{1, 3, 0}, {2, 3, 1}, {3, 3, 2}}},
  };
  for (const char* name : {"um.png", "a.png", "b.jpg", "c.gif", "fica.png"})
    writeFile(local(name), std::string("bytes of ") + name);
  for (const auto& c : cases) {
    std::vector<GaugeStep> steps;
    const int before = filesOnServer(server);
    Form2->G1->setRange(0, 100);
    Form2->G1->setProgress(0);
    QObject::connect(Form2->G1, &QProgressBar::valueChanged, Form2->G1, [&](int value) {
      steps.push_back({value, Form2->G1->maximum(), filesOnServer(server) - before});
    });
    selectOnly(*Form2->File1, c.selected);
    Form2->Image12Click();
    QObject::disconnect(Form2->G1, &QProgressBar::valueChanged, nullptr, nullptr);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(filesOnServer(server) - before, int(c.selected.size()));
    EXPECT_EQ(Form2->G1->progress(), Form2->G1->maximum());
    EXPECT_TRUE(Form2->G1->isHidden());
    EXPECT_EQ(Form2->Stg->caption(), "Ok");
    EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  }
  for (const char* name : {"um.png", "a.png", "b.jpg", "c.gif"})
    EXPECT_EQ(readFile(server.store().layout().adventureFile("abc", name)),
              std::string("bytes of ") + name);
  EXPECT_FALSE(onServer("fica.png"));
  EXPECT_EQ(Form2->Lbx3->itemList(), (Items{"a.png", "b.jpg", "c.gif", "um.png"}));
  EXPECT_TRUE(windows.reports.empty());
}

// Nothing selected sends nothing, yet the list is read again and the
// preview runs the current script when the editor asks for it.
TEST_F(MediaPagesTest, AnEmptySelectionStillReadsTheListAgain) {
  server.putFile("abc", "antiga.png", "png");
  server.putFile("abc", "porta.mp3", "mp3");
  Form1->Scp = "sala";
  Form4->Cbx->setChecked(true);
  Form2->Image12Click();
  EXPECT_TRUE(Form2->G1->isHidden());
  EXPECT_EQ(Form2->Lbx3->itemList(), Items{"antiga.png"});
  test_support::waitFor([&] { return !(Form3->Web->currentUrl().empty()); });
  EXPECT_NE(Form3->Web->currentUrl().find("exescp.php?Idx=" + idx + "&Pfx=abc&Scp=sala"),
            std::string::npos)
      << Form3->Web->currentUrl();
  Form2->Image20Click();
  EXPECT_TRUE(Form2->G2->isHidden());
  EXPECT_EQ(Form2->Lbx8->itemList(), Items{"porta.mp3"});
}

// The sounds page reports in its own label alone and lists only sounds.
TEST_F(MediaPagesTest, UploadsTheSelectedSounds) {
  writeFile(local("vento.mp3"), "ID3");
  writeFile(local("chuva.ogg"), "OggS");
  selectOnly(*Form2->File2, {"chuva.ogg", "vento.mp3"});
  Form2->Stg->setCaption("Status...");
  Form2->Image20Click();
  EXPECT_EQ(Form2->Label90->caption(), "Ok");
  EXPECT_EQ(Form2->Stg->caption(), "Status...");
  EXPECT_TRUE(Form2->G2->isHidden());
  EXPECT_TRUE(onServer("vento.mp3") && onServer("chuva.ogg"));
  EXPECT_EQ(Form2->Lbx8->itemList(), (Items{"chuva.ogg", "vento.mp3"}));
}

TEST_F(MediaPagesTest, AnAccountWithoutTheRightUploadsNothing) {
  writeFile(local("a.png"), "png");
  openAs("rui", "outra");
  selectOnly(*Form2->File1, {"a.png"});
  Form2->Image12Click();
  EXPECT_EQ(Form2->Stg->caption(), kNotEditor);
  EXPECT_FALSE(onServer("a.png"));
  EXPECT_TRUE(Form2->G1->isHidden());
  EXPECT_EQ(Form2->Lbx3->itemCount(), 0);
}

// The run stops at the file that cannot be read; the gauge and the lamp
// are reset, the file sent before it is listed and the error reported.
TEST_F(MediaPagesTest, AFailedUploadResetsTheGaugeAndListsWhatWasSent) {
  for (const char* name : {"a.png", "b.png", "c.png"})
    writeFile(local(name), "png");
  selectOnly(*Form2->File1, {"a.png", "b.png", "c.png"});
  fs::remove(local("b.png"));
  platform::Application::guard([] { Form2->Image12Click(); });
  EXPECT_EQ(windows.reports.size(), 1u);
  EXPECT_TRUE(Form2->G1->isHidden());
  EXPECT_EQ(Form1->Led->brushColor(), platform::clMaroon);
  EXPECT_EQ(Form2->Lbx3->itemList(), Items{"a.png"});
  EXPECT_FALSE(onServer("c.png"));
}

// With no adventure open there is no folder to send from.
TEST_F(MediaPagesTest, NothingIsUploadedWhileNoAdventureIsOpen) {
  writeFile(local("a.png"), "png");
  selectOnly(*Form2->File1, {"a.png"});
  Form1->Pfx.clear();
  Form2->Image12Click();
  EXPECT_EQ(Form2->Stg->caption(), "Não tem aventura em edição!!!");
  EXPECT_TRUE(Form2->G1->isHidden());
  EXPECT_FALSE(onServer("a.png"));
}

// --- Pages 4 and 8: deletions

struct DeletionPage {
  const char* label;
  platform::ListBox* TForm2::*list;
  platform::Label* TForm2::*status;
  void (TForm2::*click)();
  const char* file;
};

const DeletionPage kDeletionPages[] = {
    {"pictures", &TForm2::Lbx3, &TForm2::St1, &TForm2::Image13Click, "sala.png"},
    {"sounds", &TForm2::Lbx8, &TForm2::St2, &TForm2::Image18Click, "porta.mp3"},
};

// The item goes with an "Ok" only; a refusal is shown and the item stays.
// Without a selection nothing is sent.
TEST_F(MediaPagesTest, DeletionsAcceptedAndRefused) {
  for (const DeletionPage& page : kDeletionPages) {
    SCOPED_TRACE(page.label);
    platform::ListBox* list = Form2->*page.list;
    platform::Label* status = Form2->*page.status;
    server.putFile("abc", page.file, "bytes");
    server.putFile("abc", std::string("outro-") + page.file, "bytes");
    Form1->ListImages(0);
    Form1->ListSounds();
    const Items before = list->itemList();
    ASSERT_EQ(before.size(), 2u);
    list->setItemIndex(-1);
    (Form2->*page.click)();
    EXPECT_EQ(status->caption(), "Status...");

    openAs("rui", "outra");
    list->setItemIndex(indexOfItem(*list, page.file));
    (Form2->*page.click)();
    EXPECT_EQ(status->caption(), kNotEditor);
    EXPECT_EQ(list->itemList(), before);
    EXPECT_TRUE(onServer(page.file));

    openAs("ana", "segredo");
    (Form2->*page.click)();
    EXPECT_EQ(status->caption(), "Ok");
    EXPECT_EQ(list->itemList(), Items{std::string("outro-") + page.file});
    EXPECT_FALSE(onServer(page.file));

    list->add(page.file);
    list->setItemIndex(indexOfItem(*list, page.file));
    (Form2->*page.click)();
    EXPECT_EQ(status->caption(), "Arquivo não encontrado!");
    EXPECT_EQ(list->itemCount(), 2);
  }
  EXPECT_TRUE(windows.reports.empty());
}

void pressItemWithTheMouse(platform::ListBox& list, int row) {
  const QPointF at = list.visualItemRect(list.item(row)).center();
  const QPointF global = list.viewport()->mapToGlobal(at);
  QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &up);
}

// The author picks the middle file with the mouse and presses the button
// twice: the first press deletes that file, and then no file is selected,
// so the second press sends nothing and its neighbours stay.
TEST_F(MediaPagesTest, ASecondPressDeletesNothingTheAuthorDidNotChoose) {
  const struct {
    const char* label;
    int page;
    platform::ListBox* TForm2::*list;
    platform::Image* TForm2::*button;
    Items files;
  } pages[] = {
      {"pictures", 4, &TForm2::Lbx3, &TForm2::Image13, {"a.png", "b.png", "c.png"}},
      {"sounds", 8, &TForm2::Lbx8, &TForm2::Image18, {"a.mp3", "b.mp3", "c.mp3"}},
  };
  test_support::RecordingProxy proxy(server);
  Form1->BaseUrl2 = scriptBase(proxy.root());
  Form2->show();
  for (const auto& page : pages) {
    SCOPED_TRACE(page.label);
    platform::ListBox* list = Form2->*page.list;
    for (const std::string& file : page.files)
      server.putFile("abc", file, "bytes");
    Form2->Abook->setPageIndex(page.page);
    Form1->ListImages(0);
    Form1->ListSounds();
    ASSERT_EQ(list->itemList(), page.files);
    pressItemWithTheMouse(*list, 1);
    ASSERT_EQ(list->itemIndex(), 1);
    test_support::click(Form2->*page.button);
    EXPECT_EQ(list->itemList(), (Items{page.files[0], page.files[2]}));
    EXPECT_FALSE(onServer(page.files[1]));
    platform::Application::processMessages();
    EXPECT_EQ(list->itemIndex(), -1);
    const size_t mark = proxy.count();
    test_support::click(Form2->*page.button);
    EXPECT_EQ(proxy.requestsFrom(mark), Items{});
    EXPECT_TRUE(onServer(page.files[0]));
    EXPECT_TRUE(onServer(page.files[2]));
  }
  EXPECT_TRUE(windows.reports.empty());
}

// --- Pages 7 and 8: playing

// voo plays voo.mp3; voo.ogg asks for voo.ogg.mp3, which is missing, and
// leaves the sound that plays alone. ".mp3" anywhere in a name, not only
// at its end, keeps the name as it is.
TEST_F(MediaPagesTest, TocaWavePlaysAdventureSounds) {
  writeFile(local("voo.mp3"), smallWave());
  writeFile(local("voo.ogg"), smallWave());
  writeFile(local("a.mp3.ogg"), smallWave());
  Form2->TocaWave("a.mp3.ogg");
  EXPECT_EQ(Form2->Deck->fileName(), local("a.mp3.ogg"));
  Form2->TocaWave("voo");
  EXPECT_EQ(Form2->Deck->fileName(), local("voo.mp3"));
  Form2->TocaWave("voo.ogg");
  EXPECT_EQ(Form2->Deck->fileName(), local("voo.mp3"));
  Form2->TocaWave("");
  EXPECT_EQ(Form2->Deck->fileName(), local("voo.mp3"));
  Form2->File2->reread();
  selectOnly(*Form2->File2, {"voo.ogg"});
  Form2->File2->setCurrentRow(indexOfItem(*Form2->File2, "voo.ogg"), QItemSelectionModel::Current);
  Form2->File2Click();
  EXPECT_EQ(Form2->Deck->fileName(), local("voo.mp3"));
  EXPECT_TRUE(windows.reports.empty());
}

// A sound that does not play says why in its page's label: the
// adventure's sounds in Label90, the library's in Sts.
TEST_F(MediaPagesTest, ASoundThatCannotBePlayedSaysWhyInItsPage) {
  writeFile(local("mudo.mp3"), "this is no sound");
  writeFile(local("voo.mp3"), smallWave());
  server.putLibrarySound("agua-chuva.mp3", smallWave());
  Form2->TocaWave("mudo");
  EXPECT_EQ(Form2->Label90->caption(), "O arquivo mudo.mp3 não pôde ser aberto como som!");
  EXPECT_FALSE(Form2->Deck->isOpen());
  soundOutput(false);
  const std::string noOutput = " não pode ser tocado: este computador não tem saída de som!";
  Form2->TocaWave("voo");
  EXPECT_EQ(Form2->Label90->caption(), "O som voo.mp3" + noOutput);
  Form2->TocaWave("$agua-chuva");
  EXPECT_EQ(Form2->Sts->caption(), "O som agua-chuva.mp3" + noOutput);
  EXPECT_TRUE(windows.reports.empty());
}

// The library sound is fetched the first time and played from the
// adventure's folder afterwards, even when the library's copy changed.
TEST_F(MediaPagesTest, ALibrarySoundIsFetchedOnce) {
  server.putLibrarySound("agua-chuva.mp3", smallWave(3000));
  server.putLibrarySound("porta-rangido.mp3", smallWave());
  Form2->Label75->onClick();
  EXPECT_EQ(Form2->Lbx7->itemList(), Items{"agua-chuva.mp3"});
  Form2->Lbx7->setItemIndex(0);
  Form2->Lbx7Click();
  EXPECT_EQ(Form2->Deck->fileName(), local("agua-chuva.mp3"));
  EXPECT_EQ(readFile(local("agua-chuva.mp3")), smallWave(3000));
  server.putLibrarySound("agua-chuva.mp3", smallWave(1000));
  Form2->TocaWave("$agua-chuva");
  EXPECT_EQ(readFile(local("agua-chuva.mp3")), smallWave(3000));
  EXPECT_EQ(Form2->Deck->fileName(), local("agua-chuva.mp3"));
  Form2->TocaWave("$agua-nenhuma");
  EXPECT_FALSE(fs::exists(local("agua-nenhuma.mp3")));
  EXPECT_EQ(Form2->Deck->fileName(), local("agua-chuva.mp3"));
  EXPECT_TRUE(windows.reports.empty());
}

// Without an open adventure a library sound would land in the working
// folder: nothing is fetched or played.
TEST_F(MediaPagesTest, NothingPlaysWhileNoAdventureIsOpen) {
  server.putLibrarySound("agua-chuva.mp3", smallWave());
  Form1->Pfx.clear();
  Form1->AdvDir.clear();
  Form2->TocaWave("$agua-chuva");
  EXPECT_FALSE(fs::exists("agua-chuva.mp3"));
  fs::remove("agua-chuva.mp3");
  EXPECT_FALSE(Form2->Deck->isOpen());
}

TEST_F(MediaPagesTest, TheLibraryPageLeadsBackToTheScripts) {
  Form2->Abook->setPageIndex(8);
  Form2->Label91->onClick();
  EXPECT_EQ(Form2->Abook->pageIndex(), 7);
  Form2->Image15Click();
  EXPECT_EQ(Form2->Abook->pageIndex(), 3);
  const Items hints = {Form2->Label75->hint(), Form2->Label80->hint(), Form2->Label81->hint(),
                       Form2->Label82->hint(), Form2->Label83->hint(), Form2->Label84->hint(),
                       Form2->Label85->hint()};
  EXPECT_EQ(hints, (Items{"agua", "beep", "bicho", "arma", "amb", "porta", "monstro"}));
}

} // namespace
