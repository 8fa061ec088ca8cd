// What the adventures and scripts pages do when their components are used.
#include "client/tools/Unit2.h"

// Each component runs the TForm2 handler named after it. The members are read when this runs, so
// every component must already exist.
void TForm2::wireAdventuresAndScriptsPages() {
  Lbx1->onDblClick = [this] { Lbx1DblClick(); };
  btAvn->onClick = [this] { btAvnClick(); };
  Label21->onClick = [this] { Label21Click(); };
  Label26->onClick = [this] { Label26Click(); };
  Label29->onClick = [this] { Label29Click(); };
  Lbx2->onClick = [this] { Lbx2Click(); };
  Image4->onClick = [this] { Image4Click(); };
  Image3->onClick = [this] { Image3Click(); };
  Image2->onClick = [this] { Image2Click(); };
  Image6->onClick = [this] { Image6Click(); };
  Image8->onClick = [this] { Image8Click(); };
  Image9->onClick = [this] { Image9Click(); };
  Image7->onClick = [this] { Image7Click(); };
  // Stc and Stw share one handler, each label getting its own lambda.
  for (platform::Label* status : {Stc, Stw})
    status->onClick = [this] { StcClick(); };
}
