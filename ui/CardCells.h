#pragma once

// The white cells of the card picture, in its pixels, bounds included: the
// picture is painted around them (tools/pictures) and the texts are placed
// in them, on screen and on paper. Plain numbers, so that the picture tool
// needs nothing of the window.
struct CardCell
{
    int left, top, right, bottom;
};

inline constexpr int CardPictureWidth = 249;
inline constexpr int CardPictureHeight = 163;

inline constexpr CardCell CardCodeCell{32, 73, 221, 93};
// Surname, given name and place of birth, one above the other.
inline constexpr CardCell CardRowsCell{38, 94, 197, 130};
inline constexpr CardCell CardSexCell{204, 106, 221, 122};
inline constexpr CardCell CardDateCell{157, 132, 221, 146};
inline constexpr CardCell CardProvinceCell{38, 132, 67, 146};
