// The map maker's components on pages 0 to 2 and where they stand.
#include "client/mapmaker/Unit6.h"

#include "client/core/map/map_file.h"
#include "client/main/layout_table.h"
#include "resources/pictures.h"

#include <QPainter>
#include <QValidator>

namespace {

using Tile = platform::Image* TForm6::*;

// The order gives each tile its code: createTilesPage hands entry i the tag 10 + i and the picture
// "Tc" plus that code. tiles() reads exactly 24 entries, so this array must keep 24.
const Tile kTiles[] = {&TForm6::Tc10, &TForm6::Tc11, &TForm6::Tc12, &TForm6::Tc13, &TForm6::Tc14,
                       &TForm6::Tc15, &TForm6::Tc16, &TForm6::Tc17, &TForm6::Tc18, &TForm6::Tc19,
                       &TForm6::Tc20, &TForm6::Tc21, &TForm6::Tc22, &TForm6::Tc23, &TForm6::Tc24,
                       &TForm6::Tc25, &TForm6::Tc26, &TForm6::Tc27, &TForm6::Tc28, &TForm6::Tc29,
                       &TForm6::Tc30, &TForm6::Tc31, &TForm6::Tc32, &TForm6::Tc33};

// Tiles stand in one column, each 85 pixels below the one before. Tile 12, for example, is at top
// 5 + 2 × 85 = 175. A tile is 80 high, so a 5 pixel gap stays between tiles.
constexpr int kTileLeft = 5, kTileTop = 5, kTileStep = 85;

// The hidden page's pictures, by their resource names.
const std::pair<platform::Image * TForm6::*, const char*> kHolders[] = {{&TForm6::stNor, "stNor"},
                                                                        {&TForm6::stLes, "stLes"},
                                                                        {&TForm6::stSul, "stSul"},
                                                                        {&TForm6::stOes, "stOes"},
                                                                        {&TForm6::Vazio, "Vazio"}};

// This is the page that MapaMouseDown turns the notebook to before ShowPosition.
constexpr int kPositionPage = 2;

const LabelRow<TForm6> kLabels[] = {
    {&TForm6::lbCoords, kPositionPage, {10, 6, 130, 16}, "0 x 0", false},
    {&TForm6::Label6, kPositionPage, {10, 28, 130, 16}, "Script:", false},
    {&TForm6::Label7, kPositionPage, {10, 72, 130, 16}, "Norte:", false},
    {&TForm6::Label8, kPositionPage, {10, 114, 130, 16}, "Leste:", false},
    {&TForm6::Label9, kPositionPage, {10, 156, 130, 16}, "Sul:", false},
    {&TForm6::Label10, kPositionPage, {10, 198, 130, 16}, "Oeste:", false},
    {&TForm6::Label2, kPositionPage, {36, 247, 110, 16}, "Atualizar...", false},
    {&TForm6::Label3, kPositionPage, {36, 271, 110, 16}, "Apagar posição", false},
    {&TForm6::Label11, kPositionPage, {10, 296, 130, 16}, "Imagem:", false},
    {&TForm6::Label12, kPositionPage, {10, 400, 130, 16}, "Fundo:", false},
    {&TForm6::Label5, kPositionPage, {36, 451, 110, 16}, "Compilação...", false},
};

// Every field is at most 16 characters; a position's fields also refuse a
// comma, which would split the field and move the following ones on.
const EditRow<TForm6> kEdits[] = {
    {&TForm6::NoPos, kPositionPage, {10, 44, 130, 21}, mapcore::kFieldLimit, 0},
    {&TForm6::Norte, kPositionPage, {10, 88, 130, 21}, mapcore::kFieldLimit, 0},
    {&TForm6::Leste, kPositionPage, {10, 130, 130, 21}, mapcore::kFieldLimit, 0},
    {&TForm6::Sul, kPositionPage, {10, 172, 130, 21}, mapcore::kFieldLimit, 0},
    {&TForm6::Oeste, kPositionPage, {10, 214, 130, 21}, mapcore::kFieldLimit, 0},
    {&TForm6::Edit1, kPositionPage, {10, 416, 130, 21}, mapcore::kFieldLimit, 0},
};

// Each button stands at x 10 on the row of its caption label at x 36: Image2 with Label2, Image3
// with Label3, Image5 with Label5. Its size comes from faceSize(Small).
const ButtonRow<TForm6> kButtons[] = {
    {&TForm6::Image2, kPositionPage, 10, 248, ButtonFace::Small},
    {&TForm6::Image3, kPositionPage, 10, 272, ButtonFace::Small},
    {&TForm6::Image5, kPositionPage, 10, 452, ButtonFace::Small},
};

// createRows calls this to turn a row's page number into that row's parent widget.
QWidget* pageAt(const TForm6& form, int page) {
  return form.Abook->page(page);
}

// What typing may make of a position's field: no comma and at most 16
// characters. A longer text the program put in may still be shortened.
class FieldValidator : public QValidator {
public:
  // The length starts from the edit's text at the moment the validator is made.
  explicit FieldValidator(QLineEdit* edit) : QValidator(edit), mLength(edit->text().size()) {
    // The edit shows the proposed text while it is checked, so the length
    // before the change is kept here.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { mLength = t.size(); });
  }
  State validate(QString& input, int&) const override {
    // Only growth past the limit is refused. If the program set 20 characters, deleting down to 19
    // is accepted, but typing a 21st is refused.
    const bool tooLong = input.size() > mapcore::kFieldLimit && input.size() > mLength;
    // A comma is refused anywhere, including in pasted text.
    return input.contains(',') || tooLong ? Invalid : Acceptable;
  }

private:
  qsizetype mLength;
};

// The selection's mark: a red circle in a 65 x 30 frame, see-through
// elsewhere so the tile shows.
QImage selectionMark() {
  // The ellipse's 61 × 26 box, placed at 2, 2, leaves a 2 pixel margin on every side. The 3 pixel
  // pen reaches 1.5 pixels past the path, so the circle is not clipped.
  QImage mark(65, 30, QImage::Format_ARGB32);
  mark.fill(Qt::transparent);
  QPainter p(&mark);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(Qt::red, 3));
  p.drawEllipse(QRectF(2, 2, 61, 26));
  return mark;
}

} // namespace

// Until createTilesPage has run, the slots hold whatever the members held before.
std::array<platform::Image*, 24> TForm6::tiles() const {
  std::array<platform::Image*, 24> all{};
  for (std::size_t i = 0; i < all.size(); ++i)
    all[i] = this->*kTiles[i];
  return all;
}

void TForm6::createTilesPage() {
  Sb1 = new platform::ScrollBox(Abook->page(0));
  Sb1->setBounds(0, 0, 150, 620);
  Sb1->setFrameShape(QFrame::NoFrame);
  // The content is 5 + 110 + 5 = 120 wide and 5 + 24 × 85 = 2045 high. The last tile ends at 5 +
  // 23 × 85 + 80 = 2040.
  Sb1->setContentSize(kTileLeft + 110 + 5, kTileTop + 24 * kTileStep);
  int code = 10;
  for (Tile member : kTiles) {
    auto* tile = new platform::Image(Sb1->content());
    tile->setBounds(kTileLeft, kTileTop + (code - 10) * kTileStep, 110, 80);
    tile->setPicture(resourcePicture(QString("Tc%1").arg(code)));
    tile->setTransparent(true);
    tile->setCursor(Qt::PointingHandCursor);
    // Tc10Click copies this tag to Shp1 and Qdr. The stamp then writes Qdr's tag into the
    // position's line.
    tile->tag = code++;
    this->*member = tile;
  }
  // The mark shares the tiles' scrolled content, so it moves with them. Left 27 centres its 65
  // pixel width over a 110 pixel tile at x 5. Tc10Click sets its top to the tile's top plus 25.
  Shp1 = new platform::Image(Sb1->content());
  Shp1->setBounds(27, 0, 65, 30);
  Shp1->setPicture(selectionMark());
  Shp1->hide();
}

void TForm6::createHolderPictures() {
  int top = 200;
  for (const auto& [member, name] : kHolders) {
    auto* picture = new platform::Image(Abook->page(1));
    picture->autoSize = true;
    picture->setPicture(resourcePicture(name));
    picture->move(5, top);
    // With autoSize, the height is read only after the picture is set, so each picture starts 5
    // pixels below the previous one's real bottom.
    top += picture->height() + 5;
    this->*member = picture;
  }
}

void TForm6::createPositionPage() {
  createRows(*this, kLabels, pageAt, [](QWidget* parent, const LabelRow<TForm6>& row) {
    return new platform::Label(parent, row.caption);
  });
  createRows(*this, kEdits, pageAt, [](QWidget* parent, const EditRow<TForm6>& row) {
    auto* edit = new platform::Edit(parent);
    edit->setLengthLimit(row.maxLength);
    return edit;
  });
  // Only the five position fields get the comma rule; Edit1 keeps just its length limit. The new
  // validator is parented to its edit, and the old one is deleted only after it has been replaced.
  for (platform::Edit* field : {NoPos, Norte, Leste, Sul, Oeste}) {
    const QValidator* limit = field->validator();
    field->setValidator(new FieldValidator(field));
    delete limit;
  }
  for (const ButtonRow<TForm6>& row : kButtons) {
    auto* button = new platform::Image(pageAt(*this, row.where));
    button->setGeometry(QRect(QPoint(row.left, row.top), faceSize(row.face)));
    this->*row.member = button;
  }
  // The picture sits under the "Imagem:" caption at top 296. It ends at 394, above "Fundo:" at
  // 400.
  Img = new platform::Image(Abook->page(kPositionPage));
  Img->setBounds(20, 314, 110, 80);
}
