#pragma once
// The passes a painter draws an object in.

enum PaintPass : int {
  kPassNormal = 0,
  kPassGhost = 2,  // exclusive-or in slot 15: drawing twice removes it
  kPassErase = 4,  // background pen and brush: objects vanish
};
