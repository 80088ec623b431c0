/*
 * Supplies the class implementations that go with the fixture header's control declarations.
 */
#include "QvButtonFixture.h"

namespace qvbutton {

QV_IMPLEMENT_CLASS(TEditLike, TCustomControl, nullptr)
QV_IMPLEMENT_CLASS(TToolbutton, TCustomControl, nullptr)
QV_IMPLEMENT_CLASS(TRecordingMenu, TPopupMenu, nullptr)

}  // namespace qvbutton
