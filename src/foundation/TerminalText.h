// Texts the program says on a terminal, one line each: a message box's text
// made one line, and any text made safe to print.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line out of a box's multi-line text: each line break, with the blanks
// and carriage returns around it, becomes one blank (none at either end).
// Every other character stays: a tab or a run of blanks within a line is
// part of what the line says. The texts in `keptWhole` (the names of files
// the text holds) are kept as they are wherever they occur, a line break in
// one among them: TerminalSafe then shows it as \x0A. Each of them is said
// between single quotes, as the command line names a file, unless the text
// sets it off itself (between quotes or angle brackets) or it is part of a
// longer path.
std::string OneLine(std::string_view text, const std::vector<std::string>& keptWhole = {});

// A text as a terminal is to show it: control characters (C0, DEL and C1),
// every character that is not seen (each default-ignorable code point, such
// as the zero-width space, the joiners, the variation selectors and the
// Hangul fillers; the other format characters, such as the controls that
// reorder text shown right to left and the direction marks; every space but
// U+0020, the line and paragraph separators, and the braille blank), a blank
// U+0020 that begins or ends the text or follows another blank, and bytes
// that start no UTF-8 character as \xNN, one per byte; so that no text from
// a preset or a file name can move the cursor, retitle or clear the
// terminal, show its letters in another order, or read like another text.
// A backslash as \\, so that a name holding the four characters "\x1B" reads
// otherwise than one holding the escape character; ordinary UTF-8 text
// (accented names) as it is.
std::string TerminalSafe(std::string_view text);

// A box's text as it is shown on screen: each of `names` it holds (the names
// of files, as in OneLine) shown as TerminalSafe shows it, so that a box
// shows a name as its line on a terminal does, between quotes as OneLine
// says it; the rest of the text, its line breaks among it, as it is.
std::string WithNamesShown(std::string_view text, const std::vector<std::string>& names);

// "PREFIX: TEXT" and a line break on stderr, in one piece, the whole made
// terminal-safe. The text is to be one line already (see OneLine).
void PrintTerminalLine(std::string_view prefix, std::string_view text);
