/*
 * Keeps one flag: Hold sets it and Held reports it.
 */
#include "HeldEvents.h"

void HeldEvents::Hold() { held_ = true; }

bool HeldEvents::Held() const { return held_; }
