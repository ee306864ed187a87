#pragma once
// The document the report opener makes: an RTF document on a landscape
// Letter page (as Print Screen prints the picture), blank or holding one
// picture, centred and scaled to fit inside the margins. RTF because every
// word processor reads it and it carries a PNG picture inline, so that the
// document stands alone once the picture file is gone.

#include <string>

namespace pallex {

// A blank document.
std::string blankDocument();

// The document with the picture read from path (any format Qt reads: BMP,
// PNG, ...). Raises AutomationError when the file is missing or is no picture.
std::string pictureDocument(const std::string& picturePath);

// The displayed size of a picture of width x height pixels in twips: 15
// twips a pixel (96 pixels an inch), shrunk to fit the page inside its
// margins, keeping its proportions.
struct PictureGoal {
    int width;
    int height;
};
PictureGoal pictureGoal(int widthPixels, int heightPixels);

// The page: landscape Letter (11 in x 8.5 in) with half-inch margins, in twips.
inline constexpr int kPageWidth = 15840;
inline constexpr int kPageHeight = 12240;
inline constexpr int kMargin = 720;

} // namespace pallex
