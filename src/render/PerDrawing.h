// What one drawing keeps on the thread that draws it. A cause that many
// primitives meet (a shape the catalogue lacks, say) is told once per drawing,
// not once for every primitive or every tile; the next drawing tells it again.
// A generator, or a destination whose drawing budget is spent, stops the
// drawing it is part of without stopping the next one.
#pragma once

#include <string>

// Starts a new drawing on the calling thread: every message may be given
// again. The drawing of a form calls it before its first primitive.
void BeginDrawingNotices();

// Logs the text at this level unless the calling thread has logged the same
// text since its drawing began. Returns whether it was logged now.
bool LogOncePerDrawing(int level, const std::string& text);

// Says a note of the run (the log file and the command line's notes, as a
// preset value's note is said) unless the calling thread has given the same
// text since its drawing began. For a cause the drawing goes on past, leaving
// out only what needed it, so that the picture is kept. Returns whether it
// was said now.
bool NoteOncePerDrawing(const std::string& text);

// Stops the picture being drawn on this thread from inside its drawing (an
// interpretation that cannot find a shape it needs): the walk ends as after
// the Stop command, and DrawTeskLay lowers the flag again before it returns,
// so that the next, unrelated drawing is not stopped by it.
void StopPictureFromGenerator();

// Whether StopPictureFromGenerator raised the abort flag on this thread since
// the last call; asking forgets it. DrawTeskLay asks when it starts and when
// it ends.
bool TakePictureStoppedByGenerator();
