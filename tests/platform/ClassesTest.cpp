/*
 * Checks ownership, naming and runtime class checks of TComponent, using a small component that
 * writes a line to a shared log when it is destroyed. The order of the log lines shows the order
 * of destruction.
 */
#include <gtest/gtest.h>

#include "qvbuttons/platform/core/Classes.h"

using namespace qv;

namespace {

struct Recorder : TComponent {
  QV_DECLARE_CLASS(Recorder, TComponent)
 public:
  // The log is borrowed and must outlive each recorder, so the tests declare it first.
  Recorder(TComponent* owner, std::vector<std::string>* log) : TComponent(owner), log_(log) {}
  ~Recorder() override {
    // This body runs before the base destructor, so the name can still be read; " ?" marks a
    // component destroyed without csDestroying set.
    log_->push_back(Name() + (InState(TComponentStateElem::csDestroying) ? " destroying" : " ?"));
  }

 private:
  std::vector<std::string>* log_;
};
QV_IMPLEMENT_ABSTRACT(Recorder, TComponent, nullptr)

TEST(ComponentTest, OwnerDestroysLastCreatedFirstWithDestroyingSet) {
  std::vector<std::string> log;
  auto* root = new Recorder(nullptr, &log);
  root->SetName("Root");
  auto* a = new Recorder(root, &log);
  a->SetName("A");
  auto* b = new Recorder(root, &log);
  b->SetName("B");
  EXPECT_EQ(root->ComponentCount(), 2);
  // The lookup ignores case: "b" finds "B".
  EXPECT_EQ(root->FindComponent("b"), b);
  TComponent::Free(root);
  EXPECT_EQ(log, (std::vector<std::string>{"Root destroying", "B destroying", "A destroying"}));
}

TEST(ComponentTest, NamesAreValidatedAndUniquePerOwner) {
  std::vector<std::string> log;
  Recorder root(nullptr, &log);
  auto* a = new Recorder(&root, &log);
  a->SetName("Button1");
  auto* b = new Recorder(&root, &log);
  // Differs from "Button1" in case alone, which still counts as a duplicate.
  EXPECT_THROW(b->SetName("button1"), EComponentError);
  EXPECT_THROW(b->SetName("1abc"), EComponentError);
  b->SetName("Button2");
  EXPECT_EQ(b->Name(), "Button2");
}

TEST(ComponentTest, CheckedCastRefusesOtherClasses) {
  std::vector<std::string> log;
  Recorder r(nullptr, &log);
  TComponent c(nullptr);
  // Going through TObject* hides the static type, so the cast must look at the object's real
  // class.
  EXPECT_EQ(As<Recorder>(static_cast<TObject*>(&r)), &r);
  EXPECT_THROW(As<Recorder>(static_cast<TObject*>(&c)), EInvalidCast);
  EXPECT_EQ(r.ClassName(), "Recorder");
  EXPECT_TRUE(r.Is<TComponent>());
}

}  // namespace
