/*
 * Turns an X key symbol into a virtual key: runs of consecutive symbols are computed by offset,
 * and the rest are looked up in a fixed table, with no state kept between calls.
 */
#include "qvbuttons/platform/backend/KeySymbols.h"

#include <xkbcommon/xkbcommon-keysyms.h>  // the symbols' names only: nothing is linked

#include "qvbuttons/platform/Types.h"

namespace qv {

namespace {

struct TKeyName {
  std::uint32_t Symbol;
  int Key;
};
// Several symbols may share one key, so left and right modifiers, or Return and the keypad's
// Enter, can't be told apart afterwards. ISO_Left_Tab is what Shift+Tab commonly yields, hence its
// own row.
constexpr TKeyName kKeys[] = {
    {XKB_KEY_Return, VK_RETURN},     {XKB_KEY_KP_Enter, VK_RETURN},
    {XKB_KEY_Escape, VK_ESCAPE},     {XKB_KEY_Tab, VK_TAB},
    {XKB_KEY_ISO_Left_Tab, VK_TAB},  {XKB_KEY_space, VK_SPACE},
    {XKB_KEY_BackSpace, VK_BACK},    {XKB_KEY_Up, VK_UP},
    {XKB_KEY_Down, VK_DOWN},         {XKB_KEY_Left, VK_LEFT},
    {XKB_KEY_Right, VK_RIGHT},       {XKB_KEY_Home, VK_HOME},
    {XKB_KEY_End, VK_END},           {XKB_KEY_Prior, VK_PRIOR},
    {XKB_KEY_Next, VK_NEXT},         {XKB_KEY_Insert, VK_INSERT},
    {XKB_KEY_Delete, VK_DELETE},     {XKB_KEY_KP_Up, VK_UP},
    {XKB_KEY_KP_Down, VK_DOWN},      {XKB_KEY_KP_Left, VK_LEFT},
    {XKB_KEY_KP_Right, VK_RIGHT},    {XKB_KEY_KP_Home, VK_HOME},
    {XKB_KEY_KP_End, VK_END},        {XKB_KEY_KP_Prior, VK_PRIOR},
    {XKB_KEY_KP_Next, VK_NEXT},      {XKB_KEY_KP_Insert, VK_INSERT},
    {XKB_KEY_KP_Delete, VK_DELETE},  {XKB_KEY_Shift_L, VK_SHIFT},
    {XKB_KEY_Shift_R, VK_SHIFT},     {XKB_KEY_Control_L, VK_CONTROL},
    {XKB_KEY_Control_R, VK_CONTROL}, {XKB_KEY_Alt_L, VK_MENU},
    {XKB_KEY_Alt_R, VK_MENU},        {XKB_KEY_Meta_L, VK_MENU},
    {XKB_KEY_Meta_R, VK_MENU},       {XKB_KEY_Menu, VK_APPS},
};

}  // namespace

int VirtualKeyOfSymbol(std::uint32_t k) {
  // Both cases give the capital's code: XKB_KEY_c lies 2 past XKB_KEY_a, so the result is 'A' + 2,
  // 'C'.
  if (k >= XKB_KEY_a && k <= XKB_KEY_z) return 'A' + static_cast<int>(k - XKB_KEY_a);
  if (k >= XKB_KEY_A && k <= XKB_KEY_Z) return 'A' + static_cast<int>(k - XKB_KEY_A);
  if (k >= XKB_KEY_0 && k <= XKB_KEY_9) return '0' + static_cast<int>(k - XKB_KEY_0);
  // Relies on the VK_F codes being consecutive too: F5 becomes VK_F1 + 4.
  if (k >= XKB_KEY_F1 && k <= XKB_KEY_F12) return VK_F1 + static_cast<int>(k - XKB_KEY_F1);
  for (const TKeyName& n : kKeys)
    if (n.Symbol == k) return n.Key;
  return 0;
}

}  // namespace qv
