// The instruction palette of the right panel and the Script page's
// templates: each click inserts one statement at the caret line.
#include "client/editor/Unit4.h"

#include "client/core/palette_templates.h"
#include "client/editor/checked_text.h"
#include "client/main/forms.h"
#include "client/main/layout_table.h"
#include "client/tools/Unit2.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr platform::Color kHeadingColor = platform::clMaroon;
constexpr platform::Color kCaptionColor = 0x800000; // navy
constexpr platform::Color kDescriptionColor = 0x8C765B;
// The palette leaves room for the scroll box's vertical bar.
constexpr int kGroupWidth = 230;
constexpr int kInset = 4;

const std::pair<std::string_view, platform::Panel * TForm4::*> kPanels[] = {
    {"Panel1", &TForm4::Panel1}, {"Panel2", &TForm4::Panel2}, {"Panel3", &TForm4::Panel3},
    {"Panel4", &TForm4::Panel4}, {"Panel5", &TForm4::Panel5}, {"Panel6", &TForm4::Panel6},
    {"Panel7", &TForm4::Panel7},
};

// A linear search over kPanels that returns nullptr when no name matches. createPalette
// dereferences the result without checking, so every PaletteGroup's panel name must appear in
// kPanels.
platform::Panel* TForm4::*panelNamed(std::string_view name) {
  for (const auto& [panel, member] : kPanels)
    if (panel == name)
      return member;
  return nullptr;
}

// Sizes are set in pixels, not points, so the palette's text keeps the same pixel height on any
// screen density.
QFont fontOf(const char* family, bool bold, bool italic, int pixels) {
  QFont font(family);
  font.setBold(bold);
  font.setItalic(italic);
  font.setPixelSize(pixels);
  return font;
}

// A caption drawn as plain text, whatever it holds ("<", "&").
platform::Label* addLabel(QWidget* parent, std::string_view text, const QFont& font,
                          platform::Color colour, int top) {
  auto* label = new platform::Label(parent);
  label->setTextFormat(Qt::PlainText);
  label->setCaption(std::string(text));
  label->setFont(font);
  label->setFontColor(colour);
  label->setTransparent(true);
  label->setWordWrap(true);
  // Each label spans the group width less kInset on both sides: 230 - 2 * 4 = 222 pixels.
  const int width = kGroupWidth - 2 * kInset;
  // The height is taken from heightForWidth, so a wrapped caption grows to as many lines as it
  // needs; callers stack the next label below this one's geometry().bottom().
  label->setGeometry(kInset, top, width, label->heightForWidth(width));
  return label;
}

// The Script page's template labels, where they stand in the side column
// (x 775 to 915). The rows left free above each set hold the screen-area
// editor's buttons.
struct TemplatePlace {
  platform::Label* TForm4::*member;
  Box box;
  const char* caption;
};

// Each row of short tags holds five labels 28 wide, from 775 to 915; the object row holds three of
// 46 or 47, and the last two rows hold two of 70.
const TemplatePlace kTemplates[] = {
    {&TForm4::Label3, {775, 62, 28, 16}, "lnk"},
    {&TForm4::Label4, {803, 62, 28, 16}, "fig"},
    {&TForm4::Label5, {831, 62, 28, 16}, "map"},
    {&TForm4::Label6, {859, 62, 28, 16}, "img"},
    {&TForm4::Label7, {887, 62, 28, 16}, "msg"},
    {&TForm4::Label8, {775, 78, 28, 16}, "reg"},
    {&TForm4::Label12, {803, 78, 28, 16}, "url"},
    {&TForm4::Label13, {831, 78, 28, 16}, "web"},
    {&TForm4::Label14, {859, 78, 28, 16}, "snd"},
    {&TForm4::Label16, {887, 78, 28, 16}, "btn"},
    {&TForm4::Label88, {775, 116, 46, 16}, "objjog="},
    {&TForm4::Label89, {822, 116, 46, 16}, "objloc="},
    {&TForm4::Label90, {869, 116, 46, 16}, "objdnt="},
    {&TForm4::Label204, {775, 154, 70, 16}, "mensag="},
    {&TForm4::Label215, {845, 154, 70, 16}, "tela="},
    {&TForm4::Label205, {775, 170, 70, 16}, "texto="},
    {&TForm4::Label15, {845, 170, 70, 16}, "qban="},
};

// The lookup is by the label's member name, not its caption; a name with no template yields an
// empty string.
std::string fixedLine(std::string_view label) {
  for (const FixedTemplate& t : FixedTemplates)
    if (t.label == label)
      return std::string(t.line);
  return {};
}

} // namespace

// Each group is a panel of its heading and entries, stacked in Sb1.
void TForm4::createPalette() {
  QWidget* surface = Sb1->content();
  const QFont heading = fontOf("Arial", true, false, 13);
  const QFont caption = fontOf("Courier New", true, false, 12);
  const QFont description = fontOf("Arial", false, true, 11);
  // top is the y on the scroll surface where the next group's panel starts.
  int top = 0;
  for (const PaletteGroup& group : PaletteGroups) {
    auto* panel = new platform::Panel(surface);
    this->*panelNamed(group.panel) = panel;
    // The heading sits 2 pixels from the panel's top, and the first entry starts 3 pixels below
    // it.
    int y = addLabel(panel, group.heading, heading, kHeadingColor, 2)->geometry().bottom() + 3;
    for (const PaletteEntry& entry : group.entries) {
      auto* label = addLabel(panel, entry.caption, caption, kCaptionColor, y);
      label->setCursor(Qt::DragMoveCursor);
      // The tag records the group's kind on the caption itself; wirePalette reads it later to
      // choose the handler, so it must run after createPalette has filled PaletteCaptions.
      label->tag = group.kind == PaletteKind::Element ? 1 : 0;
      PaletteCaptions.push_back(label);
      // The description sits 1 pixel under its caption, and the next entry starts 4 pixels below
      // the description.
      y = addLabel(panel, entry.description, description, kDescriptionColor,
                   label->geometry().bottom() + 1)
              ->geometry()
              .bottom() +
          4;
    }
    // Panels are 2 pixels taller than their content and are spaced 4 pixels apart. If y ends at
    // 100, the panel is 102 high and the next one starts at top + 104.
    panel->setGeometry(0, top, kGroupWidth, y + 2);
    top += y + 4;
  }
  // The content size matches the stacked groups, so the scroll box scrolls over exactly that
  // height.
  Sb1->setContentSize(kGroupWidth, top);
}

void TForm4::createTemplateLabels() {
  const QFont font = fontOf("Arial", false, false, 11);
  for (const TemplatePlace& place : kTemplates) {
    // The labels go on the Script page (page 1 of Pan1). Plain text format shows captions such as
    // "objjog=" exactly as written.
    auto* label = new platform::Label(Pan1->page(1), place.caption);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setFontColor(kCaptionColor);
    label->setTransparent(true);
    placeAt(label, place.box);
    // wirePalette hooks its handlers to these members, so this must run first.
    this->*place.member = label;
  }
}

void TForm4::wirePalette() {
  for (platform::Label* label : PaletteCaptions) {
    // Tag 1 captions build element lines; all others build statement lines.
    if (label->tag == 1)
      label->onClick = [this, label] { Label117Click(label); };
    else
      label->onClick = [this, label] { Label19Click(label); };
  }
  Label3->onClick = [this] { Label3Click(); };
  Label4->onClick = [this] { Label4Click(); };
  Label5->onClick = [this] { Label5Click(); };
  Label6->onClick = [this] { Label6Click(); };
  Label7->onClick = [this] { Label7Click(); };
  Label8->onClick = [this] { Label8Click(); };
  Label12->onClick = [this] { Label12Click(); };
  Label13->onClick = [this] { Label13Click(); };
  Label14->onClick = [this] { Label14Click(); };
  Label16->onClick = [this] { Label16Click(); };
  // Label88 and Label89 share one handler, and the clicked label's caption decides which object
  // line objectAreaLine builds.
  Label88->onClick = [this] { Label88Click(Label88); };
  Label89->onClick = [this] { Label88Click(Label89); };
  Label90->onClick = [this] { Label90Click(); };
  Label204->onClick = [this] { Label204Click(); };
  Label215->onClick = [this] { Label215Click(); };
  Label205->onClick = [this] { Label205Click(); };
  Label15->onClick = [this] { Label15Click(); };
}

void TForm4::Label19Click(platform::Label* Sender) {
  // The clicked caption is the key paletteLine uses to build the statement.
  insertTemplate(paletteLine(PaletteKind::Statement, Sender->caption()));
}

void TForm4::Label117Click(platform::Label* Sender) {
  insertTemplate(paletteLine(PaletteKind::Element, Sender->caption()));
}

void TForm4::Label3Click() {
  insertTemplate(fixedLine("Label3"));
}
void TForm4::Label4Click() {
  insertTemplate(fixedLine("Label4"));
}
void TForm4::Label5Click() {
  insertTemplate(fixedLine("Label5"));
}
void TForm4::Label6Click() {
  insertTemplate(fixedLine("Label6"));
}
void TForm4::Label7Click() {
  insertTemplate(fixedLine("Label7"));
}
void TForm4::Label8Click() {
  insertTemplate(fixedLine("Label8"));
}
void TForm4::Label12Click() {
  insertTemplate(fixedLine("Label12"));
}
void TForm4::Label13Click() {
  insertTemplate(fixedLine("Label13"));
}
void TForm4::Label14Click() {
  insertTemplate(fixedLine("Label14"));
}
void TForm4::Label16Click() {
  insertTemplate(fixedLine("Label16"));
}
void TForm4::Label90Click() {
  insertTemplate(fixedLine("Label90"));
}
void TForm4::Label205Click() {
  insertTemplate(fixedLine("Label205"));
}
void TForm4::Label15Click() {
  insertTemplate(fixedLine("Label15"));
}

void TForm4::Label88Click(platform::Label* Sender) {
  insertTemplate(objectAreaLine(Sender->caption()));
}

// The parameters page's edits are read as they stand, stored or not.
void TForm4::Label204Click() {
  insertTemplate(messageAreaLine({Form2->MsgPx->content(), Form2->MsgPy->content(),
                                  Form2->MsgWd->content(), Form2->MsgHt->content()}));
}

void TForm4::Label215Click() {
  insertTemplate(screenAreaLine({Form2->TelPx->content(), Form2->TelPy->content(),
                                 Form2->TelWd->content(), Form2->TelHt->content()}));
}

// The insertion goes through a cursor of its own, so the author's caret
// keeps its place in the text, the rest of the undo history stays, and a
// line coloured by the syntax check lends the new line no colour.
void TForm4::insertTemplate(const std::string& line) {
  QTextDocument* document = Memo3->document();
  const int count = document->blockCount();
  // A block's length counts its closing separator, so a length of 1 or less means the last line is
  // empty.
  const bool lastEmpty = document->lastBlock().length() <= 1;
  // templateInsertionLine picks the target line from the line count, the empty-last-line flag and
  // the caret line; a result at or past count means the template is appended.
  const int at = templateInsertionLine(count, lastEmpty, Unit4::CaretLine);
  const QTextCharFormat plain = plainTextFormat();
  QTextCursor cursor(document);
  const QString text = QString::fromStdString(line);
  if (at < count) {
    cursor.setPosition(document->findBlockByNumber(at).position());
    cursor.insertText(text + QChar::ParagraphSeparator, plain);
  } else {
    cursor.movePosition(QTextCursor::End);
    // The separator comes first here, so the template starts a new line after the last one instead
    // of joining it.
    cursor.insertText(QChar::ParagraphSeparator + text, plain);
  }
}
