#pragma once
// The forms text takes on its way into and out of the editor: inside, UTF-8
// with CR LF breaks; on the system clipboard, LF breaks; in a file, the
// break the file had.

#include <string>
#include <string_view>

// The text with every LF, CR LF and lone CR as CR LF; text that is not
// UTF-8 is taken as Windows-1251.
std::string ToEditorText(std::string_view text);
// CR LF breaks as another break ("\n", "\r" or "\r\n").
std::string WithLineBreak(std::string_view text, std::string_view lineBreak);
// The break that ends the text's first line; LF when it has none.
std::string_view FirstLineBreak(std::string_view text);
