/*
 * Registers the popup menu class, whose base Popup does nothing.
 */
#include "platform/Menus.h"

QV_IMPLEMENT_CLASS(TPopupMenu, TComponent, nullptr)

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

void TPopupMenu::Popup(int, int) {}
