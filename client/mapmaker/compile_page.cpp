// The compile page's controls, their captions and initial values.
#include "client/mapmaker/Unit6.h"

#include "client/main/layout_table.h"

namespace {

// A setting's caption stands left of its edit; "Não achei..." is too long
// for that and stands above its edit.
struct SettingEdit {
  // Pointer to the TForm6 field that gets the new edit; createCompilePage assigns it with
  // this->*member.
  platform::Edit* TForm6::*member;
  const char* caption;
  // Text the edit starts with; empty leaves it blank.
  const char* initial;
  Box captionBox;
  Box editBox;
};

struct SettingBox {
  // Same for check boxes, which carry their caption themselves and need one box.
  platform::CheckBox* TForm6::*member;
  const char* caption;
  Box box;
};

// Caption box of a row whose edit starts at top: three lower than the 21-high edit and ending at x
// 60, before the edit at 62; top 56 gives (5, 59), 55 by 16.
constexpr Box captionAt(int top) {
  return {5, top + 3, 55, 16};
}
constexpr Box editAt(int top) {
  return {62, top, 60, 21};
}

// Top to bottom in ScrollBox2: sobrepor, the screen picture, the text area
// and the command phrase, each check box above the values it writes.
const SettingBox kBoxes[] = {
    {&TForm6::Cb1, "sobrepor", {5, 4, 115, 20}},
    {&TForm6::Cb3, "Tela posic:", {5, 32, 115, 20}},
    {&TForm6::Cb4, "Área texto:", {5, 108, 115, 20}},
    {&TForm6::Cb5, "bold", {5, 324, 55, 20}},
    {&TForm6::Cb6, "italic", {62, 324, 60, 20}},
    {&TForm6::Cb2, "Frase cmdo:", {5, 352, 115, 20}},
};

// Rows step down by 24; the order here is only creation order, each row's place comes from its own
// boxes.
const SettingEdit kEdits[] = {
    {&TForm6::Ed16, "Prefixo:", "tela", captionAt(56), editAt(56)},
    {&TForm6::Ed17, "Ext:", ".png", captionAt(80), editAt(80)},
    {&TForm6::Ed1, "Px:", "10", captionAt(132), editAt(132)},
    {&TForm6::Ed2, "Py:", "10", captionAt(156), editAt(156)},
    {&TForm6::Ed3, "Wd:", "880", captionAt(180), editAt(180)},
    {&TForm6::Ed4, "Ht:", "360", captionAt(204), editAt(204)},
    {&TForm6::Ed5, "Fonte:", "Arial", captionAt(228), editAt(228)},
    {&TForm6::Ed6, "Sz:", "6", captionAt(252), editAt(252)},
    {&TForm6::Ed7, "Cor fnd:", "FFFFFF", captionAt(276), editAt(276)},
    {&TForm6::Ed8, "Cor txt:", "000000", captionAt(300), editAt(300)},
    {&TForm6::Ed10, "Px:", "10", captionAt(376), editAt(376)},
    {&TForm6::Ed11, "Py:", "370", captionAt(400), editAt(400)},
    {&TForm6::Ed12, "Wd:", "400", captionAt(424), editAt(424)},
    {&TForm6::Ed13, "Ht:", "25", captionAt(448), editAt(448)},
    {&TForm6::Ed14, "Cmdos:", "frases", captionAt(472), editAt(472)},
    {&TForm6::Ed15, "Reg:", "10", captionAt(496), editAt(496)},
    {&TForm6::Ed9, "Não achei...", "", {5, 523, 115, 16}, {5, 541, 117, 21}},
};

// Content height of ScrollBox2: the last edit ends at 541 + 21 = 562, so 570 leaves a margin, and
// the content scrolls within the 508-high view.
constexpr int kSettingsHeight = 570;
// The gauge counts the positions 0 to 399.
constexpr int kGaugeMaximum = 399;

void styleGauge(platform::Gauge& gauge) {
  gauge.setRange(0, kGaugeMaximum);
  // Starts empty; Image4Click resets it to 0 again before and after each compile.
  gauge.setProgress(0);
  gauge.setTextVisible(false);
  // Navy on silver, whatever the desktop's style.
  gauge.setStyleSheet("QProgressBar { background: #C0C0C0; border: none; }"
                      "QProgressBar::chunk { background: #000080; }");
}

} // namespace

// Builds page 3 of Abook, so Abook must exist first, as the constructor ensures: the compile
// button, gauge and status, then Notebook1, whose page 3 holds the settings.
void TForm6::createCompilePage() {
  QWidget* page = Abook->page(3);
  Image4 = new platform::Image(page);
  Image4->setGeometry(10, 8, 20, 38);
  setButtonFaces(*Image4, ButtonFace::Tall);
  Image4->onClick = [this] { Image4Click(); };
  placeAt(new platform::Label(page, "Compilar..."), {36, 19, 100, 16});
  g1 = new platform::Gauge(page);
  g1->setBounds(10, 52, 130, 10);
  styleGauge(*g1);
  Stk = new platform::Label(page, "...");
  Stk->setBounds(10, 66, 130, 44);
  Stk->setWordWrap(true);
  Stk->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Notebook1 = new platform::Notebook(page, 4);
  Notebook1->setBounds(0, 112, 150, 508);
  // Only page 3 of Notebook1 gets content, so that page is shown.
  Notebook1->setPageIndex(3);
  ScrollBox2 = new platform::ScrollBox(Notebook1->page(3));
  ScrollBox2->setBounds(0, 0, 150, 508);
  ScrollBox2->setContentSize(130, kSettingsHeight);
  for (const SettingBox& row : kBoxes) {
    auto* box = new platform::CheckBox(ScrollBox2->content(), row.caption);
    placeAt(box, row.box);
    // Stores the box in its TForm6 field, where compileSettings reads it.
    this->*row.member = box;
  }
  for (const SettingEdit& row : kEdits) {
    placeAt(new platform::Label(ScrollBox2->content(), row.caption), row.captionBox);
    auto* edit = new platform::Edit(ScrollBox2->content());
    placeAt(edit, row.editBox);
    edit->setLengthLimit(16);
    edit->setContent(row.initial);
    this->*row.member = edit;
  }
}
