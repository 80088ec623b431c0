#pragma once
// The showcase window: a navigation column of speed buttons on the left, a header over a stack
// of six pages on the right. Everything it shows comes from its stored description (resource
// TFORM2); the class adds the references to its named controls and its handlers.
#include "qvbuttons/pack/QvButton.h"
#include "qvbuttons/pack/QvSpeedButton.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/controls/Buttons.h"
#include "qvbuttons/platform/controls/ExtCtrls.h"
#include "qvbuttons/platform/controls/StdCtrls.h"

using namespace qv;

class TForm2 : public TForm {
  QV_DECLARE_CLASS(TForm2, TForm)

 public:
  explicit TForm2(TComponent* owner) : TForm(owner) {}

  // The window and its frame.
  TQvSpeedButton* QvSpeedButton47 = nullptr;
  TQvSpeedButton* QvSpeedButton48 = nullptr;
  TQvSpeedButton* QvSpeedButton49 = nullptr;
  TQvSpeedButton* QvSpeedButton50 = nullptr;
  TPanel* Panel1 = nullptr;
  TQvSpeedButton* QvSpeedButton1 = nullptr;
  TQvSpeedButton* QvSpeedButton2 = nullptr;
  TQvSpeedButton* QvSpeedButton3 = nullptr;
  TQvSpeedButton* QvSpeedButton4 = nullptr;
  TQvSpeedButton* QvSpeedButton5 = nullptr;
  TQvSpeedButton* QvSpeedButton6 = nullptr;
  TQvSpeedButton* QvSpeedButton32 = nullptr;
  TQvSpeedButton* QvSpeedButton63 = nullptr;
  TPanel* Panel2 = nullptr;
  TPanel* Panel3 = nullptr;
  TNotebook* Notebook1 = nullptr;

  // Page "Whymade".
  TPanel* Panel8 = nullptr;
  TMemo* Memo1 = nullptr;
  TPanel* Panel4 = nullptr;
  TPanel* Panel5 = nullptr;
  TQvSpeedButton* QvSpeedButton7 = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  TSpeedButton* SpeedButton2 = nullptr;
  TSpeedButton* SpeedButton3 = nullptr;
  TSpeedButton* SpeedButton4 = nullptr;
  TSpeedButton* SpeedButton5 = nullptr;
  TSpeedButton* SpeedButton6 = nullptr;
  TSpeedButton* SpeedButton7 = nullptr;
  TSpeedButton* SpeedButton8 = nullptr;
  TSpeedButton* SpeedButton9 = nullptr;
  TSpeedButton* SpeedButton10 = nullptr;
  TPanel* Panel6 = nullptr;
  TPanel* Panel7 = nullptr;
  TQvSpeedButton* QvSpeedButton8 = nullptr;
  TQvSpeedButton* QvSpeedButton13 = nullptr;
  TQvSpeedButton* QvSpeedButton12 = nullptr;
  TQvSpeedButton* QvSpeedButton11 = nullptr;
  TQvSpeedButton* QvSpeedButton10 = nullptr;
  TQvSpeedButton* QvSpeedButton9 = nullptr;
  TQvSpeedButton* QvSpeedButton24 = nullptr;
  TQvSpeedButton* QvSpeedButton25 = nullptr;
  TQvSpeedButton* QvSpeedButton26 = nullptr;
  TQvSpeedButton* QvSpeedButton27 = nullptr;
  TQvSpeedButton* QvSpeedButton28 = nullptr;

  // Page "Stanfeat".
  TGroupBox* GroupBox5 = nullptr;
  TQvSpeedButton* QvSpeedButton35 = nullptr;
  TQvSpeedButton* QvSpeedButton36 = nullptr;
  TQvSpeedButton* QvSpeedButton38 = nullptr;
  TQvSpeedButton* QvSpeedButton37 = nullptr;
  TGroupBox* GroupBox4 = nullptr;
  TQvSpeedButton* QvSpeedButton22 = nullptr;
  TQvSpeedButton* QvSpeedButton23 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TQvSpeedButton* QvSpeedButton14 = nullptr;
  TQvSpeedButton* QvSpeedButton15 = nullptr;
  TQvSpeedButton* QvSpeedButton16 = nullptr;
  TGroupBox* GroupBox6 = nullptr;
  TImage* Image2 = nullptr;
  TQvSpeedButton* QvSpeedButton29 = nullptr;
  TQvSpeedButton* QvSpeedButton30 = nullptr;
  TGroupBox* GroupBox2 = nullptr;
  TQvSpeedButton* QvSpeedButton17 = nullptr;
  TQvSpeedButton* QvSpeedButton18 = nullptr;
  TQvSpeedButton* QvSpeedButton19 = nullptr;
  TQvSpeedButton* QvSpeedButton61 = nullptr;
  TQvSpeedButton* QvSpeedButton62 = nullptr;
  TLabel* Label8 = nullptr;
  TLabel* Label9 = nullptr;
  TGroupBox* GroupBox7 = nullptr;
  TQvSpeedButton* QvSpeedButton31 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TGroupBox* GroupBox8 = nullptr;
  TQvSpeedButton* QvSpeedButton59 = nullptr;
  TQvSpeedButton* QvSpeedButton60 = nullptr;

  // Page "Colgam".
  TGroupBox* GroupBox3 = nullptr;
  TQvSpeedButton* QvSpeedButton34 = nullptr;
  TQvSpeedButton* QvSpeedButton39 = nullptr;
  TQvSpeedButton* QvSpeedButton42 = nullptr;
  TQvSpeedButton* QvSpeedButton40 = nullptr;
  TQvSpeedButton* QvSpeedButton43 = nullptr;
  TQvSpeedButton* QvSpeedButton20 = nullptr;
  TQvSpeedButton* QvSpeedButton21 = nullptr;
  TQvSpeedButton* QvSpeedButton41 = nullptr;

  // Page "Wordwrap".
  TMemo* Memo4 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label7 = nullptr;
  TQvSpeedButton* QvSpeedButton46 = nullptr;
  TQvSpeedButton* QvSpeedButton45 = nullptr;
  TQvSpeedButton* QvSpeedButton44 = nullptr;
  TQvSpeedButton* QvSpeedButton33 = nullptr;
  TQvSpeedButton* QvSpeedButton51 = nullptr;
  TQvSpeedButton* QvSpeedButton52 = nullptr;
  TQvSpeedButton* QvSpeedButton53 = nullptr;
  TQvSpeedButton* QvSpeedButton54 = nullptr;
  TQvSpeedButton* QvSpeedButton55 = nullptr;
  TQvSpeedButton* QvSpeedButton56 = nullptr;
  TQvSpeedButton* QvSpeedButton57 = nullptr;
  TQvSpeedButton* QvSpeedButton58 = nullptr;

  // Page "Intro".
  TQvButton* QvButton1 = nullptr;
  TQvButton* QvButton6 = nullptr;
  TMemo* Memo3 = nullptr;
  TButton* Button1 = nullptr;
  TQvButton* QvButton3 = nullptr;
  TQvButton* QvButton2 = nullptr;

  // Page "Shapes". QvButton4 and QvButton5 are speed buttons despite their names.
  TImage* Image1 = nullptr;
  TQvSpeedButton* QvSpeedButton64 = nullptr;
  TQvSpeedButton* QvSpeedButton65 = nullptr;
  TQvSpeedButton* QvSpeedButton66 = nullptr;
  TQvSpeedButton* QvSpeedButton67 = nullptr;
  TLabel* Label10 = nullptr;
  TLabel* Label11 = nullptr;
  TLabel* Label12 = nullptr;
  TQvSpeedButton* QvButton4 = nullptr;
  TQvSpeedButton* QvButton5 = nullptr;

  // The navigation buttons' click: shows the page numbered by the sender's Tag and retitles
  // the header. A tag that names no page raises "Whoops..." and leaves the header alone.
  void BtnClick(TObject* Sender);
  // The navigation buttons' release. A press dragged off its button and released outside
  // gives no click, yet it has already put its button down and raised the one of the page on
  // show; that one goes down again, so the column, the page and the header agree as before.
  void NavigationMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // The "Close" button on page "Intro": closes the window, which ends the program.
  void QvButton2Click(TObject* Sender);
  // Gives the six shape buttons of page "Shapes" the oval strip of Image1, four cells wide.
  void FormShow(TObject* Sender);
};

extern TForm2* Form2;

// Makes the window's classes known to the description reader: the pack's and TForm2.
void RegisterSample();
