// The multi-image batch of one document: how many pictures are still to be
// made and by which mode, or, in save mode, which picture is saved next. The
// main frame's timer (or the command line's loop) makes one step at a time.
#pragma once

// The multi-image modes; 8 is the save-all run.
enum MultiMode : int {
  MM_WIZARD = 0,          // "Imaginative (totally creative, no limits)"
  MM_TICKLE = 1,          // "Variations on the theme (sequence of tickles)"
  MM_NEW_FORM = 2,        // "Experiment with form only"
  MM_NEW_SCHEME = 3,      // "Experiment with color scheme only"
  MM_NEW_INTERP = 4,      // "Experiment with interpretation only"
  MM_FORM_EXPERIMENT = 5, // "Tickle form only"
  MM_RESEED_SCHEME = 6,   // "Tickle color scheme only"
  MM_RESET_INTERP = 7,    // "Tickle interpretation only"
  MM_SAVE_ALL = 8,
};
constexpr int kNumMultiModes = 8;

// The button texts of the batch dialog, modes 0..7 in order.
extern const char* const g_MultiModeTexts[kNumMultiModes];

// The largest batch (exclusive): the capacity of a sequence.
extern const int g_iBatchMax;

class CCreateBatcher {
 public:
  CCreateBatcher() = default;

  // Nothing to do, mode 0.
  void Reset();
  // Counts below the batch limit are stored; others are refused with a
  // level-0 message and the count stays. True when stored.
  bool SetImagesToDo(int n);
  // The count; one above the limit reads as 0 with a level-0 message.
  int GetImagesToDo() const;
  void DecImagesToDo();
  // Mode 8 also clears the count.
  void SetMode(int mode);
  int GetMode() const { return m_iMode; }
  // Save mode only: the count cleared and the index stored; in other modes
  // refused with a level-0 message.
  void SetImageToSave(int index);
  int GetImageToSave() const { return m_iImageToSave; }

 private:
  int m_iImagesToDo = 0;
  int m_iMode = 0;
  int m_iImageToSave = 0;
};
