#pragma once
// The picture file kinds by filter position ("WMF", "EMF", "BMP", "GIF",
// "JPG", 1-based) and the two filter indexes remembered while the program
// runs: the Save Picture dialog's (from 1) and the Open Picture dialog's
// (from 6, "All").

#include <array>
#include <string>
#include <string_view>

inline constexpr std::array<std::string_view, 5> PictureExtensions = {"WMF", "EMF", "BMP", "GIF", "JPG"};

int& SavePictureFilterIndex();
int& OpenPictureFilterIndex();

// The save filter index becomes the position of the name's extension (any
// case); unchanged for another extension or an empty name.
void RememberPictureFilter(std::string_view fileName);
// The name Save Picture proposes for a window title: its extension replaced
// by the remembered filter's; an index past "BMP" gives "WMF" and sets the
// index to 4 ("All").
std::string ProposedPictureName(std::string_view title);
// The extension of a picture file name with its dot, in capitals ("" none).
std::string PictureExtension(std::string_view fileName);
