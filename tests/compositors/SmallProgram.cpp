// A small program that the end-to-end tests drive through its standard input, one command a
// line, beside the real input they send through the compositor:
//
//   open    opens a new window ("Window N", N counting from 1) and answers "shown N"
//   close   frees the newest window it opened and answers "closed N"
//   quit    closes the main window, which ends the program
//
// The main window, "Small program", holds a panel with a popup menu (First, Second, and
// Third with two items of its own); choosing an item writes "chosen CAPTION". The end of the
// input ends the program too.
#include <qvbuttons/platform/Forms.h>
#include <qvbuttons/platform/controls/ExtCtrls.h>
#include <qvbuttons/platform/core/Thread.h>
#include <qvbuttons/platform/windows/Menus.h>

#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

using namespace qv;

namespace {

class TMainForm : public TForm {
 public:
  explicit TMainForm(TComponent* owner) : TForm(owner) {
    SetCaption("Small program");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientWidth(220);
    SetClientHeight(90);
    auto* panel = new TPanel(this);
    panel->SetBounds(8, 8, 204, 40);
    panel->SetCaption("A panel");
    panel->SetParent(this);
    auto* menu = new TPopupMenu(this);
    for (const char* caption : {"First", "Second", "Third"}) menu->Items()->Add(Item(caption));
    for (const char* caption : {"Inner one", "Inner two"})
      menu->Items()->Items(2)->Add(Item(caption));
    panel->SetPopupMenu(menu);
  }

 private:
  TMenuItem* Item(const char* caption) {
    auto* item = new TMenuItem(this);
    item->SetCaption(caption);
    item->OnClick = [caption](TObject*) { std::cout << "chosen " << caption << std::endl; };
    return item;
  }
};

// Reads the commands and has the main thread carry out each one.
class TCommandReader : public TThread {
 public:
  TCommandReader() : TThread(false) {}
  ~TCommandReader() override { StopAndWait(); }

 protected:
  // Reads with a timeout, so that a program ended otherwise (its close box) ends this thread.
  void Execute() override {
    std::string pending;
    while (!Terminated()) {
      pollfd in{0, POLLIN, 0};
      if (poll(&in, 1, 100) <= 0) continue;
      char buffer[256];
      const ssize_t n = read(0, buffer, sizeof buffer);
      if (n <= 0) break;
      pending.append(buffer, std::size_t(n));
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        Synchronize([&] { Perform(line); });
      }
    }
    if (!Terminated()) Synchronize([] { Perform("quit"); });
  }

 private:
  static void Perform(const std::string& command) {
    static std::vector<TForm*> opened;
    static int count = 0;
    if (command == "open") {
      auto* form = new TForm(nullptr);
      form->SetCaption("Window " + std::to_string(++count));
      form->SetBounds(0, 0, 160, 60);
      form->Show();
      opened.push_back(form);
      std::cout << "shown " << count << std::endl;
    } else if (command == "close" && !opened.empty()) {
      TComponent::Free(opened.back());
      opened.pop_back();
      std::cout << "closed " << count << std::endl;
    } else if (command == "quit") {
      for (TForm* form : opened) TComponent::Free(form);
      opened.clear();
      if (Application->MainForm()) Application->MainForm()->Close();
    } else {
      std::cout << "unknown command: " << command << std::endl;
    }
  }
};

}  // namespace

int main() {
  Application->Initialize();
  TMainForm* form = nullptr;
  Application->CreateForm(form);
  {
    TCommandReader reader;  // ended before the application is
    Application->Run();
  }
  DoneApplication();
}
