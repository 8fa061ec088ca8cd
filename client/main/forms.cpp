/*
 * Owns the six window objects. It creates them in numeric order and destroys them in reverse.
 */
#include "client/main/forms.h"

#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/main/Unit5.h"
#include "client/mapmaker/Unit6.h"
#include "client/tools/Unit2.h"

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;

void CreateForms() {
  Form1 = new TForm1();
  Form2 = new TForm2();
  Form3 = new TForm3();
  Form4 = new TForm4();
  Form5 = new TForm5();
  Form6 = new TForm6();
}

// Deletes the window and nulls its global pointer, so the global never points at a destroyed
// window.
template <class T> static void destroy(T*& form) {
  delete form;
  form = nullptr;
}

void DestroyForms() {
  destroy(Form6);
  destroy(Form5);
  destroy(Form4);
  destroy(Form3);
  destroy(Form2);
  destroy(Form1);
}
