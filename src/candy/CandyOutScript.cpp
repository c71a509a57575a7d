/*
 * Pops a candy piece off by starting its move and scale tweens together, with isBreak blocking
 * repeats.
 */
#include "src/candy/CandyOutScript.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

bool CandyOutScript::DoBreak() {
  if (isBreak) return false;
  engine::TweenLocalMove(transform(), BreakPos, kBreakSeconds);
  engine::TweenScale(transform(), BreakScale, kBreakSeconds);
  isBreak = true;
  return true;
}
