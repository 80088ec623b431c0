#include "platform/PublishedPlatform.h"

#include "platform/Published.h"
#include "platform/Streaming.h"
#include "platform/Strings.h"

void RegisterPlatformClasses() {}

void PublishComponent(TClassInfo& c) {
  using T = TComponent;
  Publisher<T> p(c);
  // The object line of a description holds the name ("object Panel1: TPanel").
  p.String("Name", &T::Name, &T::SetName).NotStored();
  p.Int("Tag", &T::Tag, &T::SetTag, 0);
}

void PublishStrings(TClassInfo& c) {
  using T = TStrings;
  Publisher<T> p(c);
  p.StringList("Strings", &T::Items, &T::SetItems);
}
