// The compile: every named position of the map becomes a script of its
// own on the server.
#include "client/mapmaker/Unit6.h"

#include "client/core/map/map_compile.h"
#include "client/core/map/map_grid.h"
#include "client/core/protocol.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "platform/core/multipart.h"

#include <algorithm>

namespace {

mapcore::CompileSettings compileSettings(const TForm6& f) {
  mapcore::CompileSettings s;
  s.overwrite = f.Cb1->checked();
  s.screenPicture = f.Cb3->checked();
  s.screenPrefix = f.Ed16->content();
  s.screenExtension = f.Ed17->content();
  s.textArea = f.Cb4->checked();
  s.textX = f.Ed1->content();
  s.textY = f.Ed2->content();
  s.textWidth = f.Ed3->content();
  s.textHeight = f.Ed4->content();
  s.fontName = f.Ed5->content();
  s.fontSize = f.Ed6->content();
  s.backColour = f.Ed7->content();
  s.textColour = f.Ed8->content();
  s.bold = f.Cb5->checked();
  s.italic = f.Cb6->checked();
  s.commandPhrase = f.Cb2->checked();
  s.phraseX = f.Ed10->content();
  s.phraseY = f.Ed11->content();
  s.phraseWidth = f.Ed12->content();
  s.phraseHeight = f.Ed13->content();
  s.commands = f.Ed14->content();
  s.phraseRegister = f.Ed15->content();
  s.notFound = f.Ed9->content();
  return s;
}

std::string scriptUrl(const char* script, const std::string& name) {
  return Form1->loginRequest(Form1->BaseUrl2, script, {{"Pfx", Form1->Pfx}, {"Scp", name}});
}

std::string memoText(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i)
    text += (i ? "\n" : "") + lines[i];
  return text;
}

void showStatus(platform::Label& label, const std::string& status) {
  label.setCaption(status);
  label.repaint();
}

void advance(platform::Gauge& gauge) {
  // The gauge repaints at once by itself whenever its bar grows.
  gauge.setProgress(std::min(gauge.progress() + 1, gauge.maximum()));
}

} // namespace

bool TForm6::UploadPositionScript(const std::string& Name) {
  if (!Cb1->checked()) {
    const mapcore::NameTest test =
        mapcore::readNameTest(Form1->Http->get(scriptUrl("scpTmScp", Name)));
    if (test != mapcore::NameTest::Free)
      return test == mapcore::NameTest::Taken;
  }
  platform::MultipartBody body;
  body.addFormField("texto", mapcore::scriptText(Memo2->lines()));
  if (!mapcore::isOkReply(Form1->Http->post(scriptUrl("scpNkScp", Name), body)))
    return false;
  // The server no longer holds the editor's text of this script.
  if (Form4->TextOwner == Form1->ScriptPlaceOf(Name))
    Form4->markSaved(false);
  return true;
}

// A request that fails ends the compile at its position: the status names
// the script, and the failure goes on to the exception report.
void TForm6::Image4Click() {
  showStatus(*Stk, mapcore::kCompilingStatus);
  g1->setProgress(0);
  const mapcore::CompileSettings settings = compileSettings(*this);
  const std::vector<std::string> lines = Memo1->lines();
  mapcore::CompileReport report;
  for (int i = 0; i < mapcore::kPositionCount; ++i) {
    advance(*g1);
    const std::string line = i < int(lines.size()) ? lines[i] : std::string();
    mapcore::PositionPlan plan = mapcore::planPosition(i, line, settings);
    if (plan.step == mapcore::PositionStep::BadName)
      report.badName(i, plan.name);
    if (plan.step != mapcore::PositionStep::Store)
      continue;
    // Straight into the memo's text: the editor's own setting would lay the
    // hidden memo out again for every position.
    Memo2->document()->setPlainText(QString::fromStdString(memoText(plan.lines)));
    try {
      if (!UploadPositionScript(plan.name))
        report.storeFailed(plan.name);
    } catch (...) {
      report.storeFailed(plan.name);
      showStatus(*Stk, mapcore::compileStatus(report));
      g1->setProgress(0);
      throw;
    }
  }
  showStatus(*Stk, mapcore::compileStatus(report));
  g1->setProgress(0);
  Form1->ListScripts();
}
