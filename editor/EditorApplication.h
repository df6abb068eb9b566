#pragma once

namespace kolvat {

// What the price manager sets up on the application before its window is
// made: what every program of the suite sets up (prepareApplication), and
// the user-interface font ("ＭＳ Ｐゴシック" at 12 pixels, the font Japanese
// desktop programs of this kind show their menus and labels in). A font with
// Japanese glyphs of its own also spares every label the search for a
// fallback font.
void prepareEditorApplication();

} // namespace kolvat
