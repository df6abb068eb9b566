#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QtGlobal>

namespace kolvat {

// Colour numbers as stored in forms and settings: 0x00BBGGRR, red in the
// lowest byte. A number whose top byte is 0xFF names a system colour by index
// (the low byte); those follow the application palette.
namespace sysColor {
inline constexpr quint32 ScrollBar = 0xFF000000;
inline constexpr quint32 Background = 0xFF000001;
inline constexpr quint32 ActiveCaption = 0xFF000002;
inline constexpr quint32 InactiveCaption = 0xFF000003;
inline constexpr quint32 Menu = 0xFF000004;
inline constexpr quint32 Window = 0xFF000005;
inline constexpr quint32 WindowFrame = 0xFF000006;
inline constexpr quint32 MenuText = 0xFF000007;
inline constexpr quint32 WindowText = 0xFF000008;
inline constexpr quint32 CaptionText = 0xFF000009;
inline constexpr quint32 ActiveBorder = 0xFF00000A;
inline constexpr quint32 InactiveBorder = 0xFF00000B;
inline constexpr quint32 AppWorkSpace = 0xFF00000C;
inline constexpr quint32 Highlight = 0xFF00000D;
inline constexpr quint32 HighlightText = 0xFF00000E;
inline constexpr quint32 BtnFace = 0xFF00000F;
inline constexpr quint32 BtnShadow = 0xFF000010;
inline constexpr quint32 GrayText = 0xFF000011;
inline constexpr quint32 BtnText = 0xFF000012;
inline constexpr quint32 InactiveCaptionText = 0xFF000013;
inline constexpr quint32 BtnHighlight = 0xFF000014;
inline constexpr quint32 DkShadow3D = 0xFF000015;
inline constexpr quint32 Light3D = 0xFF000016;
inline constexpr quint32 InfoText = 0xFF000017;
inline constexpr quint32 InfoBk = 0xFF000018;
} // namespace sysColor

// The blue-grey of the bands of the price manager's windows: the end of the
// caption band's gradient, the top bar of the editor, the heading bands of
// its dialogs.
inline constexpr quint32 BandColor = 7099731;

// The palette role that stands for a system colour index; Base for unknown ones.
inline QPalette::ColorRole paletteRoleOfSystemColor(quint32 index)
{
    switch (index) {
    case 0: return QPalette::Button;          // scroll bar
    case 1: return QPalette::Dark;            // desktop
    case 2: return QPalette::Highlight;       // active caption
    case 3: return QPalette::Mid;             // inactive caption
    case 4: return QPalette::Window;          // menu
    case 5: return QPalette::Base;            // window
    case 6: return QPalette::Shadow;          // window frame
    case 7: return QPalette::WindowText;      // menu text
    case 8: return QPalette::Text;            // window text
    case 9: return QPalette::HighlightedText; // caption text
    case 10: return QPalette::Window;         // active border
    case 11: return QPalette::Window;         // inactive border
    case 12: return QPalette::Dark;           // application workspace
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;          // button face
    case 16: return QPalette::Dark;            // button shadow
    case 17: return QPalette::PlaceholderText; // grey text
    case 18: return QPalette::ButtonText;
    case 19: return QPalette::WindowText; // inactive caption text
    case 20: return QPalette::Light;      // button highlight
    case 21: return QPalette::Shadow;     // 3-D dark shadow
    case 22: return QPalette::Midlight;   // 3-D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    case 26: return QPalette::Link;      // hot-tracked item
    case 27: return QPalette::Highlight; // gradient of the active caption
    case 28: return QPalette::Mid;       // gradient of the inactive caption
    case 29: return QPalette::Highlight; // menu highlight
    case 30: return QPalette::Window;    // menu bar
    default: return QPalette::Base;
    }
}

// The colour of a colour number (see above). System colours are taken from
// `palette`, by default the application palette.
inline QColor colorFromColorRef(quint32 ref, const QPalette &palette = QGuiApplication::palette())
{
    if ((ref >> 24) == 0xFF)
        return palette.color(QPalette::Active, paletteRoleOfSystemColor(ref & 0xFF));
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

// The colour number of an RGB colour (alpha is dropped).
inline quint32 colorRefFromColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

} // namespace kolvat
