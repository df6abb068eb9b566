#pragma once

namespace kolvat {

// Makes the Windows Japanese font names used by the windows ("ＭＳ ゴシック",
// "ＭＳ Ｐゴシック", their ASCII spellings and the Mincho faces) resolve to
// the installed IPA and Noto CJK faces. Call once after the QApplication
// exists and before any window is built; calling it again does no harm.
void registerJapaneseFontSubstitutes();

} // namespace kolvat
