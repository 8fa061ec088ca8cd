#pragma once

// The client's six windows, created once at start-up in this order and
// reached by every other window through these objects.

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

extern TForm1* Form1;
extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;
extern TForm5* Form5;
extern TForm6* Form6;

// Creates the windows in their fixed order, each running its creation
// handler as it is made.
void CreateForms();
// Destroys them, the main window last, so its destruction handler (the
// logout) still finds the others alive.
void DestroyForms();
