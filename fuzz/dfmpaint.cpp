// Reads a form description (FuzzForm.h says what it reads into), checks that what was read
// writes back as text that reads and writes again to the very same text, and then shows the
// form on the headless backend and paints the whole of it through the window system, as a
// program shows a form it read from its resources. A refusal is an Exception; anything else is
// a finding: a crash, an out-of-bounds read or write while drawing, an exception escaping a
// paint (the error box), a round trip that changes.
//
// Bounds on the work per input, so the fuzzer spends its time on variety rather than on size
// (the reader's own limits are far wider):
// - kMaxInput: longer inputs are skipped; 64 KB holds forms far larger than the showcase's
//   (about 190 KB with its bitmaps, 10 KB without).
// - kMaxFormSide: a form wider or higher than this is read and written but not painted; the
//   headless frame is the form's client area, and 2048 x 2048 is 16 MB of pixels.
// - kMaxComponents: a form holding more components than this is not painted; painting is then
//   linear in the count, and 256 controls is three times the showcase's.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzForm.h"
#include "qvbuttons/platform/backend/Headless.h"

using namespace qv;
using namespace qv::fuzz;

namespace {

constexpr std::size_t kMaxInput = 64 * 1024;
constexpr int kMaxFormSide = 2048;
constexpr int kMaxComponents = 256;

bool SmallEnoughToPaint(const TForm& form) {
  const auto within = [](int side) { return side >= 0 && side <= kMaxFormSide; };
  return within(form.Width()) && within(form.Height()) && within(form.ClientWidth()) &&
         within(form.ClientHeight()) && form.ComponentCount() <= kMaxComponents;
}

void Paint(TForm& form) {
  THeadless& d = Headless();
  d.Reset();
  d.SetReference(&form);
  form.Show();
  d.RunUntilIdle();
  (void)d.Frame();  // composes the window's frame from what was painted
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  RegisterFuzzClasses();
  FormPtr form(nullptr, TComponent::Free);
  try {
    form = ReadForm(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Exception&) {
    return 0;
  }
  CheckRoundTrip(WriteComponentToText(form.get()));
  if (!SmallEnoughToPaint(*form)) return 0;
  Paint(*form);
  // An exception that escaped painting lands in the error box, as it would before a user.
  if (!Headless().ErrorBoxes().empty()) std::abort();
  form.reset();
  Headless().RunUntilIdle();
  Headless().Reset();
  return 0;
}
