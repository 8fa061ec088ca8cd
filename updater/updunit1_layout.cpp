// The updater window's components: places, captions, colours and faces.
#include "updater/updunit1.h"

#include "resources/pictures.h"
#include "updater/core/updater_arguments.h"

#include <QFont>

namespace {

constexpr platform::Color clNavy = 0x800000;
constexpr platform::Color clTeal = 0x808000;

struct Style {
  int pixels;
  bool bold, italic, underline;
};

// Builds a transparent label and starts from its current font, so only the pixel size and the
// three flags in Style change; the family and other attributes stay as they were.
platform::Label* label(QWidget* parent, const char* caption, QRect box, platform::Color color,
                       Style style) {
  auto* l = new platform::Label(parent, caption);
  l->setGeometry(box);
  l->setFontColor(color);
  l->setTransparent(true);
  QFont font = l->font();
  font.setPixelSize(style.pixels);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  l->setFont(font);
  return l;
}

// Images are visible unless shown is false; autoSize is set before the picture is loaded.
platform::Image* picture(QWidget* parent, const char* name, QPoint at, bool shown = true) {
  auto* image = new platform::Image(parent);
  image->autoSize = true;
  image->move(at);
  image->setPicture(resourcePicture(name));
  image->setVisible(shown);
  return image;
}

} // namespace

// Imp is created first because Qt stacks later siblings above earlier ones, which keeps the frame
// picture beneath every label and button.
void TForm1::createComponents() {
  Imp = picture(this, "updater_frame", {0, 0});
  Label4 = label(this, kDefaultTitle, {12, 5, 270, 16}, clNavy, {13, true, true, false});
  Stk = label(this, "Pronto para baixar a nova versão do programa!", {12, 24, 294, 16},
              platform::clMaroon, {11, true, false, true});
  // Unlike the widgets, WDown gets no parent.
  WDown = new platform::HttpClient;
  Led = new platform::Shape(this);
  Led->setGeometry(12, 47, 10, 5);
  Led->setBrushColor(platform::clMaroon);
  G1 = new platform::Gauge(this);
  G1->setGeometry(28, 47, 50, 5);
  // With the text hidden, the style sheet draws the gauge as a borderless maroon track filled with
  // orange.
  G1->setTextVisible(false);
  G1->setStyleSheet("QProgressBar { background: #800000; border: none; }"
                    "QProgressBar::chunk { background: #FF9000; }");
  // These four images stay hidden at the origin, while the visible buttons reuse the same picture
  // names at their own positions.
  btUp = picture(this, "btUp", {0, 0}, false);
  btDw = picture(this, "btDw", {0, 0}, false);
  btFim = picture(this, "btUp", {374, 5});
  btFim->setHint("Fechar");
  btStp = picture(this, "btUp2", {308, 14});
  btStp->setHint("Parar");
  btIni = picture(this, "btUp2", {330, 14});
  btIni->setHint("Iniciar");
  Label1 = label(this, "Iniciar...", {352, 38, 47, 13}, clTeal, {10, true, false, false});
  btUp2 = picture(this, "btUp2", {0, 0}, false);
  btDw2 = picture(this, "btDw2", {0, 0}, false);
}
