// Buttons captioned in several scripts: characters the font lacks come from installed fonts
// that have them, Arabic joins, Devanagari forms its conjuncts, right-to-left text reads right
// to left, and a Japanese caption wraps between its characters.
#include <qvbuttons/pack/QvButton.h>
#include <qvbuttons/pack/QvSpeedButton.h>
#include <qvbuttons/platform/Forms.h>

using namespace qv;

class TScriptsForm : public TForm {
 public:
  explicit TScriptsForm(TComponent* owner) : TForm(owner) {
    SetCaption("Captions in every script");
    SetClientWidth(360);
    SetClientHeight(130);
    const char* captions[] = {
        "مرحبا بالعالم",   // Arabic, joined, right to left
        "שלום 2024",       // Hebrew with a number
        "नमस्ते दुनिया",    // Devanagari
        "สวัสดีครับ",       // Thai
        "日本語のボタン",   // Japanese
        "Ünïcödé ñ̃ 👍",    // Latin with combining marks, and an emoji
    };
    int i = 0;
    for (const char* caption : captions) {
      auto* b = new TQvSpeedButton(this);
      b->SetParent(this);
      b->SetBounds(10 + (i % 3) * 115, 10 + (i / 3) * 30, 110, 24);
      b->SetCaption(caption);
      ++i;
    }
    auto* ok = new TQvButton(this);
    ok->SetParent(this);
    ok->SetBounds(130, 85, 100, 32);
    ok->SetWordWrap(true);
    ok->SetCaption("&OK  閉じる");  // wraps between the Japanese characters if it must
    ok->SetModalResult(mrOk);
    ok->OnClick = [this](TObject*) { Close(); };
  }
};

int main() {
  Application->Initialize();
  TScriptsForm* form = nullptr;
  Application->CreateForm(form);
  Application->Run();
  DoneApplication();
}
